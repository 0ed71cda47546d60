// Work storage of the network statistics (links, Tokunaga, main stream, Hack, hillslopes,
// saturation), kept between calls and rebuilt by each run.
#pragma once

#include <cstdint>
#include <vector>

#include "network_state.h"
#include "node_array.h"

namespace kimbo {

// One row of the raw link table (the ".lnk" file).
struct LinkData {
  std::int32_t magnitude = 0;             // |Magnitude| at the link's last node
  std::int32_t downstreamMagnitude = 0;   // |Magnitude| at the node the link ends in
  std::int32_t midArea = 0;               // Area of the last node minus half the link area
  std::int32_t linkArea = 0;              // Area of the last node minus Area where the link starts
  float length = 0.0f;
  float slope = 0.0f;
  float drop = 0.0f;
  float cumulative = 0.0f;                // path length from the walk's source to the link's end
};

// Each link analysis has its own table.
struct LinkTables {
  std::vector<LinkRecord> strahler, topological, interiorExterior;
  std::vector<std::int32_t> linkAreas;    // of interiorExterior, link by link
  std::vector<LinkData> records;
};

// One point of Hack's length-area relation, at node.
struct HackPoint {
  float length = 0.0f;
  std::int32_t area = 0;
  std::int32_t node = 0;
};

struct HackWork {
  std::vector<float> longest;            // per node: the longest walked path from a source
  std::vector<std::int32_t> pending;     // per node: walked donors not yet measured, -1 done
  std::vector<float> pointExtra;         // per point: what it adds to its node's length
};

// Per node: where following the flow ends (0 unknown; see flow_ends.h), and the path of
// the walk being resolved.
struct FlowEndWork {
  std::vector<std::int32_t> end;
  std::vector<std::int32_t> path;
};

struct NetworkStatsState {
  LinkTables links;
  std::vector<HackPoint> hackPoints;
  HackWork hack;
  FlowEndWork flow;
  std::vector<std::int32_t> sourceSlot;   // main stream: a node's first place in Sources
  NodeArray<float> hillslopeValues;       // the node slopes whose statistics HILLSLOPES prints
  NodeArray<std::int32_t> hillslopeLabels;   // HILLSLOPES: channel orders, hillslope nodes negated
  std::vector<float> values;              // one column of a report at a time
  std::vector<std::int32_t> classes;      // its class numbers
  std::vector<float> wetness;             // saturation: the slope, then the index W, per node
  std::vector<float> sortedWetness;       // W in ascending order, for the counts above a threshold

  void reset() { *this = NetworkStatsState{}; }
};

}  // namespace kimbo
