// ANALYSE ASE: the area-slope-elevation file and its averaged companion.
#include <array>

#include "area_analysis.h"
#include "curve_analyses.h"
#include "curve_files.h"
#include "flow_paths.h"
#include "output_files.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

const std::string_view kOpenError = " -- Error opening output file ";
const std::string_view kColumns = " Area Slope Elevation AverageElevation";

}  // namespace

// The second file's name is the first with "1" appended. The grid size and dataset are checked and
// both files opened before any slope or area is computed.
void WriteAseData(KimboState& s, std::string_view line, int& pos) {
  const Dataset& d = s.current;
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".ase");
  if (!taken) return;
  // Both files are checked and opened before either is written.
  const std::array<std::string, 2> names = {*taken, *taken + "1"};
  // The product is taken in long long so that kx * ky cannot overflow int before it is compared
  // with MaxNodes.
  if (static_cast<long long>(d.kx) * d.ky > MaxNodes) {
    ReportNotWritten(s, " -- Grid too large: ", names);
    return;
  }
  if (RefuseNothingToHold(s, names, Needs::kDataset)) return;
  std::array<rio::TextWriter, 2> f;
  for (std::size_t k = 0; k < f.size(); ++k)
    if (!OpenOutputFile(s, f[k], names[k], kOpenError, "")) return;

  AseWork& w = s.curves.ase;
  NodeSlopes(d, w.NodeSlope);
  // The areas go into w.Area, leaving the dataset's own areas untouched. Outside nodes are
  // excluded here, so they pass no area on.
  AreaElevationAnalysis(s.console, s.areaWork, d, true, w.Area, w.MeanElevation);
  f[0].line(VersionRecord(" Output from KIMBO version "));
  f[0].line(rio::FreeRecord().text("Area-Slope-Elevation DATA for whole catchment").str());
  f[0].line(rio::FreeRecord().text(kColumns).str());
  for (int n = 1; n <= d.NodeCount; ++n) {
    // Rows follow node order and keep only nodes with a positive slope and an area of at least 1.
    if (d.Direct(n) == kCodeOutside || !(w.NodeSlope(n) > 0.0f) || w.Area(n) < 1) continue;
    f[0].line(rio::FreeRecord().i(w.Area(n)).r(w.NodeSlope(n)).r(d.Elevation(n)).r(w.MeanElevation(n)).str());
  }

  // The averaged file is built from copies sorted by area, so each group gathers nodes of similar
  // area rather than neighbouring nodes.
  SortAseLists(d, w);
  f[1].line(VersionRecord(" Output from KIMBO version "));
  f[1].line(rio::FreeRecord()
                .text("Aggregated Area-Slope-Elevation renormalisation DATA over ")
                .i(kAseGroupSize)
                .text(" nodes")
                .str());
  f[1].line(rio::FreeRecord().text(kColumns).str());
  for (const AseGroup& g : AverageAseGroups(w))
    f[1].line(rio::FreeRecord().r(g.area).r(g.slope).r(g.elevation).r(g.meanElevation).str());
  // The success messages are printed only when both files close without error.
  if (!CloseOutputFiles(s, f)) return;
  s.console.line(rio::FreeRecord().text(" -- Area-Slope-Elevation DATA written TO ").text(names[0]).str());
  s.console.line(rio::FreeRecord().text(" -- Averaged Area-Slope-Elevation DATA written TO ").text(names[1]).str());
}

}  // namespace kimbo
