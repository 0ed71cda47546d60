// ANALYSE ASE: the area-slope-elevation file and its averaged companion.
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

void WriteAseData(KimboState& s, std::string_view line, int& pos) {
  const Dataset& d = s.current;
  if (static_cast<long long>(d.kx) * d.ky > MaxNodes) {
    s.console.line(rio::FreeRecord().text(" -- Grid too large").str());
    ++s.FailedWrites;   // the files asked for are not written
    return;
  }
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".ase");
  if (!taken) return;
  const std::string& name = *taken;
  AseWork& w = s.curves.ase;
  NodeSlopes(d, w.NodeSlope);
  AreaElevationAnalysis(s.console, s.areaWork, d, true, w.Area, w.MeanElevation);

  {
    rio::TextWriter file;
    if (!OpenOutputFile(s, file, name, kOpenError, "")) return;
    file.line(VersionRecord(" Output from KIMBO version "));
    file.line(rio::FreeRecord().text("Area-Slope-Elevation DATA for whole catchment").str());
    file.line(rio::FreeRecord().text(kColumns).str());
    for (int n = 1; n <= d.NodeCount; ++n) {
      if (d.Direct(n) == kCodeOutside || !(w.NodeSlope(n) > 0.0f) || w.Area(n) < 1) continue;
      file.line(rio::FreeRecord().i(w.Area(n)).r(w.NodeSlope(n)).r(d.Elevation(n)).r(w.MeanElevation(n)).str());
    }
    if (!CloseOutputFile(s, file)) return;
  }
  s.console.line(rio::FreeRecord().text(" -- Area-Slope-Elevation DATA written TO ").text(name).str());

  SortAseLists(d, w);
  const std::string averaged = name + "1";
  {
    rio::TextWriter file;
    if (!OpenOutputFile(s, file, averaged, kOpenError, "")) return;
    file.line(VersionRecord(" Output from KIMBO version "));
    file.line(rio::FreeRecord()
                  .text("Aggregated Area-Slope-Elevation renormalisation DATA over ")
                  .i(kAseGroupSize)
                  .text(" nodes")
                  .str());
    file.line(rio::FreeRecord().text(kColumns).str());
    for (const AseGroup& g : AverageAseGroups(w))
      file.line(rio::FreeRecord().r(g.area).r(g.slope).r(g.elevation).r(g.meanElevation).str());
    if (!CloseOutputFile(s, file)) return;
  }
  s.console.line(rio::FreeRecord().text(" -- Averaged Area-Slope-Elevation DATA written TO ").text(averaged).str());
}

}  // namespace kimbo
