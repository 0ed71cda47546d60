#include <vector>

#include "area_analysis.h"
#include "flow_paths.h"
#include "recordio.h"

namespace kimbo {

void FindSources(Console& console, Dataset& d) {
  // A node is marked when it is no channel node or a channel node drains into it.
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (int n = 1; n <= d.NodeCount; ++n)
    if (d.Direct(n) < 0) marked[static_cast<std::size_t>(n)] = 1;
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (d.Direct(n) <= 0) continue;
    bool stop = false;
    const int m = DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop);
    if (m != n) marked[static_cast<std::size_t>(m)] = 1;
  }
  d.Sources.clear();
  for (int n = 1; n <= d.NodeCount; ++n)
    if (!marked[static_cast<std::size_t>(n)] && AbsCode(d.Direct(n)) != kCodeOutside) d.Sources.push_back(n);
  console.line(rio::FreeRecord().text(" -- Sources found ").i(d.SourceCount()).str());
}

}  // namespace kimbo
