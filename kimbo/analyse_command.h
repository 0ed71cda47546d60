// ANALYSE <option> [file name]: runs one statistic on the current dataset after the analyses
// it rests on; in comparison mode the comparable options open their comparison file instead.
#pragma once

#include <string_view>

#include "kimbo_state.h"

namespace kimbo {

void AnalyseCommand(KimboState& s, std::string_view line, int& pos);

// The area analysis when d has no areas yet.
void AreasIfNeeded(KimboState& s, Dataset& d);
// Areas if needed, the scales and Strahler analyses without report, when d's Strahler
// ordering is not done yet.
void StrahlerPrerequisite(KimboState& s, Dataset& d);

}  // namespace kimbo
