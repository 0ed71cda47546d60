// Contributing areas, counted in nodes, accumulated along the flow directions: the area
// analysis of every stage (D8 or D-infinity weighted), the donor-count accumulation (also
// used for the bedrock surface) and the mean of a quantity over each node's direct donors.
#pragma once

#include <cstdint>
#include <vector>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The area module's state: one instance per program. Work arrays are kept between calls
// and replaced only when a call's window differs from theirs.
struct AreaModuleState {
  // 0 = not chosen yet; 1 donor count, 2 D8 accumulation, 3 weighted accumulation.
  std::int32_t AreaMode = 0;
  // A cycle in the directions is reported once per run.
  bool cycleReported = false;

  // Accumulation of modes 2 and 3 along the flow: one record per node, entry
  // (i - i1) + (j - j1) * linkStride, linkStride being the row length of Area. Mode 2
  // holds PushNode records, mode 3 LinkNode records (only the running mode's).
  struct PushNode {
    std::uint8_t step = 0;  // ring position of the receiver; 0 none in the window
    std::uint8_t wait = 0;  // donors not final yet; top bits: outside the traversal
  };
  // One word, so that a link is recorded and counted down by one add:
  //   bits 0-7    bit k-1: ring neighbour k drains here
  //   bits 8-15   bit k-1: ... through its second receiver
  //   bits 16-23  donors not final yet; bit 23: outside the traversal
  //   bits 24-27  ring position of the D8 receiver; 0 none in the window
  //   bits 28-31  ring position of a distinct second receiver; 0 none
  using LinkNode = std::uint32_t;
  Window linkWindow{};
  int linkStride = 0;
  grid::BoundedArray<PushNode, 1> pushLinks;
  grid::BoundedArray<LinkNode, 1> links;
  std::vector<std::int32_t> linkStack;

  // Depth-first accumulation of modes 2 and 3, for directions that hold a cycle: over the
  // window widened by one ring of padding so that neighbour reads need no bounds test
  // (padding holds code 0, which names no one). Allocated only when a cycle is met.
  Window window{};
  int paddedWidth = 0;
  grid::BoundedArray<std::int8_t, 1> code, codeDinf;
  grid::BoundedArray<double, 1> weight, work;
  grid::BoundedArray<std::uint8_t, 1> mark;  // 0 not visited, 1..9 next ring position, 255 done
  grid::BoundedArray<std::uint32_t, 1> stack;

  // Donor-count walks. The sums are formed in the caller's own array; the work records
  // share its row length (walkStride), so one offset per ring position steps downstream in
  // both. What a step along a path reads is kept in one small record per node, so that the
  // rows around the walks stay cached.
  struct WalkNode {
    std::int32_t stamp = 0;  // 0 waiting, -1 not taking part, > 0 the walk that passed it
    std::int8_t step = 0;    // ring position of the downstream node; 0 for none
    std::int8_t donors = 0;  // donors that have not arrived yet (0 once none is awaited)
  };
  Window walkWindow{};
  int walkStride = 0;
  grid::BoundedArray<WalkNode, 1> walk;
  grid::BoundedArray<std::int32_t, 1> sources;
  grid::BoundedArray<double, 1> walkQuantity;  // mean over donors: the quantity passed on
  grid::BoundedArray<std::int32_t, 1> walkLinks;  // mean over donors: donors arrived
  struct InflowAt {
    std::int32_t entry;  // walk index of the node
    double value;
  };
  std::vector<InflowAt> walkInflow;  // inflow points inside the window, by walk index
  // Modes 2 and 3: the inflow points inside the window and, while there are any, every
  // node's starting area (in the index space of the accumulation that runs).
  std::vector<InflowAt> flowInflow;
  grid::BoundedArray<double, 1> flowStart;

  // Start of a run: the area mode is chosen again and cycles are reported again.
  void ResetFirstCall();
};

AreaModuleState& AreaState();

// Sets the area mode to 0 (chosen again on the next call) for the next run.
void ResetAreaFirstCallFlags();

// Contributing area of every node of the window for one stage. Reads Direct, Domain and,
// for ModeDir 7 and 8, DirectDinf and DirWeights; writes Area. The first call of a run
// chooses the accumulation from ModeDir. Each inflow point in the window adds its inflow
// area to its own node's, which is carried downstream as the node's own (every mode).
void AreaAnalysis(ModelGrids& grids, std::int32_t& AreaStatus, bool UseDomain, const Window& window,
                  const InflowList& inflow, const ParameterBlock& Sim_Parameters);

// Area mode 2: each node's area is 1.0 plus the areas of the neighbours that drain into
// it, summed in ring order (plus its inflow at an inflow point). Traversal starts at active
// nodes; nodes never reached keep their Area value.
void AreaRecursive(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                   std::int32_t& AreaStatus, bool UseDomain, const Window& window,
                   const InflowList* inflow = nullptr);

// Area mode 3: as mode 2, with each donor's area split between its D8 receiver
// (1 - |weight|) and its second receiver (|weight|).
void AreaWeighted(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& DirectDinf,
                  const Grid<double>& DirWeights, const Grid<std::int32_t>& Domain, std::int32_t& AreaStatus,
                  bool UseDomain, const Window& window, const InflowList* inflow = nullptr);

// Area mode 1: areas pushed down each flow path from the sources, a node passing its
// area on once its last donor has arrived. Inflow points add to their node's area.
void AreaByDonorCount(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                      bool UseDomain, const Window& window, const InflowList& inflow);

// The donor-count accumulation on holders with bounds of their own (the bedrock surface).
void BedrockArea(grid::BoundedArray<double, 2>& area, const grid::BoundedArray<std::int32_t, 2>& directions,
                 const Grid<std::int32_t>& Domain, bool UseDomain, const Window& window, const InflowList& inflow);

// Out = (1.0 + the sum of Quantity over the direct donors) / the number of direct donors;
// 0.0 for a node without donors.
void AreaAnalysisLocal(Grid<double>& Out, const Grid<double>& Quantity, const Grid<std::int32_t>& Direct,
                       bool UseDomain, const Grid<std::int32_t>& Domain, const Window& window);

}  // namespace landrix
