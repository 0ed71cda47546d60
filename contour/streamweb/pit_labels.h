// Labels of the cells that cannot drain (pits and unresolved flats, grouped where they
// touch) and of the basins draining into each group.
#pragma once

#include <cstdint>
#include <vector>

#include "channel_grids.h"
#include "pipeline_limits.h"

namespace streamweb {

struct PitLabelWork {
  int labels = 0;   // issued, 1..labels
  // Labels found adjacent, as a forest whose roots are each class's smallest label.
  std::vector<std::int16_t> joinedTo;
  std::vector<std::int16_t> classOf;
  std::vector<std::ptrdiff_t> path;

  void reset();
};

// The label of an undrained cell from its NW, N, NE and W labels (W first, then the first
// positive of NW, N, NE; 0 when none is positive), recording every two different positive
// labels among them as equivalent.
std::int16_t MergePitLabels(std::int16_t nw, std::int16_t n, std::int16_t ne, std::int16_t w, PitLabelWork& work);

// Label grid from the directions: border and draining cells -1, cells outside the area 0,
// undrained interior cells a label per touching group, each group under its smallest
// label. Throws LimitReached (99) when a label beyond kMostPitLabels is needed.
void LabelPits(ChannelGrids& g, PitLabelWork& work);

// Every unlabelled cell takes the label that its flow path reaches (0 out of the grid or
// outside the area); cells whose path ends nowhere (a cycle, an undrained border cell)
// keep -1.
void LabelBasins(ChannelGrids& g, PitLabelWork& work);

}  // namespace streamweb
