// FRACTAL: Hack's length-area points to a ".hck" file.
#include "fitted_fields.h"
#include "hack_points.h"
#include "kimbo_limits.h"
#include "network_statistics.h"
#include "output_files.h"
#include "recordio.h"

namespace kimbo {

// Takes the output name, with .hck as the default, and refuses when no dataset is held. Before
// computing the Hack points, it makes sure Magnitude and StrahlerOrder reach every node. It then
// writes one row per point.
void HackFractalAnalysis(KimboState& s, const Dataset& d, std::string_view line, int& pos) {
  s.out.banner(rio::FreeRecord().text(" -- Fractal analysis").str());
  bool defaulted = false;
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".hck", &defaulted);
  if (!taken) return;
  const std::string& name = *taken;
  if (defaulted) s.console.line(rio::FreeRecord().text(" -- Default file name used -").str());
  if (RefuseNothingToHold(s, {&name, 1}, Needs::kDataset)) return;
  // Resized only when short, so the walks can index every node.
  if (s.Magnitude.count() < d.NodeCount) s.Magnitude.resize(d.NodeCount);
  if (s.StrahlerOrder.count() < d.NodeCount) s.StrahlerOrder.resize(d.NodeCount);
  std::vector<HackPoint>& points = s.stats.hackPoints;
  HackPoints(s.console, d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);

  rio::TextWriter file;
  if (!OpenOutputFile(s, file, name, " --Error opening Hack analysis output file ")) return;
  file.line(rio::FreeRecord().text(" Fractal DATA output for Hack L-A relation from KIMBO version ").r(kVersion).str());
  file.line(rio::FreeRecord().text(" StreamLength StreamArea").str());
  std::string row;
  for (const HackPoint& p : points) {
    row.clear();
    // Length as F10.2 and area as I10. A value too wide for its field is written whole after a
    // blank instead of as asterisks.
    PutFittedF(row, p.length, 10, 2);
    PutFittedI(row, p.area, 10);
    file.line(row);
  }
  CloseOutputFile(s, file);
}

}  // namespace kimbo
