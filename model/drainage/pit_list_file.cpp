// The pit list file of pitanal_rsu: an RSU-style table of two columns, each node's region
// label and the pass height of its region.
#include <cstdlib>
#include <string>

#include "messages.h"
#include "pits.h"
#include "recordio.h"

namespace landrix {

void WritePitListFile(std::string_view path, const PitModuleState& s) {
  const std::string name(path);
  rio::TextWriter out;
  if (!out.open_whole(name)) {
    support::WriteFailure(2, "Unable to open the pit list file " + name);
    return;
  }
  const Window& w = s.window;
  out.line(rio::FreeRecord().text(" LANDRIX    8.17").str());
  for (int k = 0; k < 3; ++k) out.line("");
  out.line(rio::FreeRecord().i(w.i2).i(w.j2).text(" 2").str());
  out.line(rio::FreeRecord().text("Pit_No Pass_Hgt").str());
  // Nodes outside every region read record 0, which holds no pass: its height is 0.0.
  const PassRecord* pass = s.pass.data();
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      const std::int32_t label = s.label.data()[s.Index(i, j)];
      out.line(rio::FreeRecord().i(label).d(pass[std::abs(label)].height).str());
    }
  }
  if (!out.close()) support::WriteFailure(2, "Unable to write the pit list file " + name);
}

}  // namespace landrix
