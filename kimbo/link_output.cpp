// LINKS OUTPUT: the raw link table as a ".lnk" file.
#include "fitted_fields.h"
#include "kimbo_limits.h"
#include "link_analysis.h"
#include "link_tables.h"
#include "output_files.h"
#include "recordio.h"

namespace kimbo {

// The banner and the rebuilt link records come before the file name is taken, so a refused name
// still leaves the records rebuilt in s.stats.links.records.
void LinkOutput(KimboState& s, const Dataset& d, std::string_view line, int& pos) {
  s.out.banner(rio::FreeRecord().text(" -- Link Output").str());
  std::vector<LinkData>& records = s.stats.links.records;
  BuildLinkRecords(s.console, records, d, s.Magnitude);

  bool defaulted = false;
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".lnk", &defaulted);
  if (!taken) return;
  const std::string& name = *taken;
  if (defaulted) s.console.line(rio::FreeRecord().text(" -- Default file name used - ").text(name).str());
  if (RefuseNothingToHold(s, {&name, 1}, Needs::kDataset)) return;
  rio::TextWriter file;
  if (!OpenOutputFile(s, file, name, " -- Error opening Links output file ")) return;
  file.line(rio::FreeRecord().text(" Link DATA from KIMBO version").r(kVersion).str());
  // The header gives the column count, 9, then one name line per column; each row below writes
  // exactly these nine fields in the same order.
  file.line(rio::FreeRecord().text(" 9").str());
  for (const char* column : {" Magnitude", " Downstream Magnitude", " Psuedo Area", " Area", " Link Area", " Link Length",
                             " Link Slope", " Link Drop", " Cumulative Length"})
    file.line(rio::FreeRecord().text(column).str());
  std::string row;
  for (const LinkData& r : records) {
    row.clear();
    PutFittedI(row, r.magnitude, 4);
    PutFittedI(row, r.downstreamMagnitude, 4);
    // Pseudo area is 2·magnitude − 1, computed in 64 bits before fitting; magnitude 3 gives 5.
    PutFittedI(row, 2LL * r.magnitude - 1, 4);
    // The column headed "Area" holds the mid-link area, not the node's own Area.
    PutFittedI(row, r.midArea, 6);
    PutFittedI(row, r.linkArea, 6);
    for (const float v : {r.length, r.slope, r.drop, r.cumulative}) PutFittedF(row, v, 10, 4);
    file.line(row);
  }
  CloseOutputFile(s, file);
}

}  // namespace kimbo
