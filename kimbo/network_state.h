// Tables and work storage of the network analyses (magnitudes, links, Strahler ordering),
// kept between calls and rebuilt by each run.
#pragma once

#include <cstdint>
#include <vector>

namespace kimbo {

// One link of a link table: the channel between two confluences, or between a source or a
// confluence and the end of a walk.
struct LinkRecord {
  float length = 0.0f;
  float drop = 0.0f;
  float slope = 0.0f;
  std::int32_t linkClass = 0;
};

// One stream segment of the Strahler analysis: a run of channel nodes of one order.
struct StrahlerSegment {
  std::int32_t order = 0;
  float length = 0.0f;
  float area = 0.0f;   // Area of the segment's last node
  float slope = 0.0f;
  float drop = 0.0f;
};

// Per Strahler order w (index w; 0 unused): segment count and the means of the report.
struct OrderTables {
  std::vector<std::int32_t> count;
  std::vector<float> area, slope, drop, length;

  void assign(int orders) {
    const auto size = static_cast<std::size_t>(orders) + 1;
    count.assign(size, 0);
    area.assign(size, 0.0f);
    slope.assign(size, 0.0f);
    drop.assign(size, 0.0f);
    length.assign(size, 0.0f);
  }
};

struct NetworkState {
  std::vector<LinkRecord> scalesLinks;
  std::vector<StrahlerSegment> StrahlerSegments;
  OrderTables orderTables;

  // Work arrays of the walks, per node.
  std::vector<std::int32_t> walkStamp;   // the walk that reached a node first
  std::vector<std::int32_t> pending;     // reached donors not yet passed on
  // Work arrays of the reports: the values of one table column at a time (four columns of
  // the segment table) and their classes.
  std::vector<float> values, areas, slopes, drops, lengths;
  std::vector<std::int32_t> classes;

  void reset() { *this = NetworkState{}; }
};

}  // namespace kimbo
