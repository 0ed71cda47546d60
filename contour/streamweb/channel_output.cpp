/*
 * Writes the rows from south to north, giving each cell an init.dir direction record and a grid
 * record of upstream-count threshold flags.
 */
#include "channel_output.h"

#include "bit_directions.h"

namespace streamweb {

void AppendGridRecord(std::string& out, std::int32_t upstreamCount) {
  static constexpr int kThresholds[] = {5, 10, 20, 50, 100, 200};
  rio::put_A(out, "grid", 4);
  // A count of 50 gives the flags 1 1 1 0 0 0, because 50 is not more than 50.
  for (int t : kThresholds) rio::put_I(out, upstreamCount > t ? 1 : 0, 3);
}

void WriteChannelRows(rio::TextWriter& network, rio::TextWriter& initDir, const ChannelGrids& g) {
  std::string record;
  for (int r = g.ny; r >= 1; --r) {
    for (int c = 1; c <= g.nx; ++c)
      initDir.line(rio::FreeRecord().i(ToDirectionCode(g.Direction(c, r))).i(r).i(c).str());
    for (int c = 1; c <= g.nx; ++c) {
      record.clear();
      AppendGridRecord(record, g.Count(c, r));
      network.line(record);
    }
  }
}

}  // namespace streamweb
