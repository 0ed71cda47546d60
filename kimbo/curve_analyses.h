// The distribution statistics of ANALYSE on the current dataset: ASE, CAD, HYPSOMETRY,
// CONVERGENCE, ENERGY and WIDTH1-3. Those that write files take the name from the rest of
// the command line after pos, else from the generic name and their extension.
#pragma once

#include <string_view>

#include "kimbo_state.h"

namespace kimbo {

// ".ase": area, slope, elevation and mean upstream elevation of each node; name + "1":
// their means over groups of 20 nodes of similar area. Recomputes the areas.
void WriteAseData(KimboState& s, std::string_view line, int& pos);
// ".cad" with "1", "4", "5" and, in debug mode, "2" and "3": the cumulative area
// distribution, averaged, scaled and raw, and its log slopes.
void WriteCadData(KimboState& s, std::string_view line, int& pos);
// ".hyp": the hypsometric curve; the integral also on the console and in the log.
void HypsometryAnalysis(KimboState& s, std::string_view line, int& pos);
// Console blocks whatever ScreenOn says; the value lines also in the log.
void ConvergenceStats(KimboState& s);
void EnergyStats(KimboState& s);
// ".wth" (WIDTH1, WIDTH3) and ".wth2" (WIDTH2), with ".debug" in debug mode.
void WidthFunction1(KimboState& s, std::string_view line, int& pos);
void WidthFunction2(KimboState& s, std::string_view line, int& pos);
void WidthFunction3(KimboState& s, std::string_view line, int& pos);

}  // namespace kimbo
