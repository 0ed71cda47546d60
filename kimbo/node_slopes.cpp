#include "area_analysis.h"
#include "flow_paths.h"

namespace kimbo {

void NodeSlopes(const Dataset& d, NodeArray<float>& slope) {
  slope.assign(d.NodeCount, 0.0f);
  for (int n = 1; n <= d.NodeCount; ++n) {
    const std::int32_t c = AbsCode(d.Direct(n));
    bool stop = false;
    const int m = DownstreamNode(n, c, d.kx, d.ky, stop);
    const float drop = d.Elevation(n) - d.Elevation(m);
    // Single precision, the program's own diagonal factor (not 1/sqrt(2)).
    slope(n) = c >= 5 ? drop * 0.7071f : drop;
  }
}

}  // namespace kimbo
