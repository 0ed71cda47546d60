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

// One point of Hack's length-area relation.
struct HackPoint {
  float length = 0.0f;
  std::int32_t area = 0;
};

// The walks of Hack's relation link by link: a link runs from a source, or from the
// confluence where a walk went on, to the node where its point is stored.
struct HackLink {
  std::int32_t start = 0;       // its first node
  std::int32_t steps = 0;       // steps along it
  std::int32_t arrival = 0;     // the confluence it reaches, 0 for none
  bool fromSource = false;
  float length = 0.0f;          // the stream length at its end
  float longestIn = 0.0f;       // a confluence start: the longest length arriving there
  std::int32_t pending = 0;     // arrivals at its start not yet measured
};

struct HackWork {
  std::vector<HackLink> links;
  std::vector<std::int32_t> pointLink;   // per point: the link whose end length it holds
  std::vector<float> pointExtra;         // and what the point adds to it (the last step at an end)
  std::vector<std::int32_t> linkFrom;    // per node: the link that goes on from it, -1 none
  std::vector<std::int32_t> ready;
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
