/*
 * Computes upstream counts by passing them downstream in dependency order. Each cell first learns
 * how many in-area neighbours drain into it, and cells with none start on the ready stack at count
 * 0. Each cell taken from the stack adds its count plus one to its receiver, which becomes ready
 * once its last donor has reported.
 */
#include "flow_counts.h"

#include "bit_directions.h"

namespace streamweb {

void FlowCountWork::reset(const ChannelGrids& g) {
  const std::size_t cells = static_cast<std::size_t>(g.stride()) * static_cast<std::size_t>(g.ny + 2);
  donorsLeft.assign(cells, 0);
  inflow.assign(cells, 0);
  ready.clear();
}

void AccumulateFlowCounts(ChannelGrids& g, FlowCountWork& work) {
  work.reset(g);
  const std::int16_t* dir = g.Direction.data();
  std::int32_t* count = g.Count.data();
  std::array<std::ptrdiff_t, kNeighbours> step{};
  for (int k = 0; k < kNeighbours; ++k) step[k] = RowStep(k) * g.stride() + ColumnStep(k);
  // The cell a cell drains into inside the area, -1 for none.
  const auto receiver = [&](std::ptrdiff_t n) -> std::ptrdiff_t {
    const int k = BitIndex(dir[n]);
    if (k < 0) return -1;
    const std::ptrdiff_t m = n + step[k];
    return dir[m] != 0 ? m : -1;   // the outside ring holds 0
  };
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      // -1 marks a count not yet known; it stays so for cells fed from a direction cycle, whose
      // donorsLeft never reaches 0.
      count[n] = dir[n] == 0 ? 0 : -1;
      if (const std::ptrdiff_t m = receiver(n); m >= 0) ++work.donorsLeft[static_cast<std::size_t>(m)];
    }
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      if (dir[n] != 0 && work.donorsLeft[static_cast<std::size_t>(n)] == 0) {
        count[n] = 0;
        work.ready.push_back(n);
      }
    }
  while (!work.ready.empty()) {
    const std::ptrdiff_t n = work.ready.back();
    work.ready.pop_back();
    const std::ptrdiff_t m = receiver(n);
    if (m < 0) continue;
    const auto to = static_cast<std::size_t>(m);
    // A donor brings itself plus its own upstream cells: two source cells draining into one cell
    // give it 1 + 1 = 2.
    work.inflow[to] += count[n] + 1;
    // The stack order does not matter, since a count is written only after every donor has
    // reported.
    if (--work.donorsLeft[to] == 0) {
      count[m] = work.inflow[to];
      work.ready.push_back(m);
    }
  }
}

}  // namespace streamweb
