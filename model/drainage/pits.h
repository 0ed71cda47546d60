// Pit analysis: one filling iteration that finds the pits of a surface, labels the region
// draining into each, raises every region to its pass and grades it down to the pass
// node; and the whole-grid form that also writes the labels and pass heights as a pit list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "growing_list.h"
#include "holders.h"
#include "model_state.h"

namespace landrix {

// The diagonal distance factor of the pass heights, held in single precision.
inline constexpr double kPitDiagonal = double(1.414f);
inline constexpr double kPitInitialSlope = 1.0e6;
inline constexpr double kPitInitialHeight = -1.0e6;

// The pass of a region: the node inside it (its index in the pit work arrays; -1 when
// the region has none), the pass height and the neighbour outside the region that gave it.
struct PassRecord {
  std::int32_t node = -1;
  double height = 0.0;
  std::int32_t toward = -1;
};

// The pit module's work arrays, kept between calls and replaced only when a call's window
// has another size. They are laid over the window widened by one ring of nodes that never
// takes part, so neighbour reads need no bounds test: node (i, j) is entry
// (i - i1 + 1) + (j - j1 + 1) * paddedWidth. Nothing in them carries over from one call
// to the next, so a run start needs no reset.
struct PitModuleState {
  Window window{};
  int paddedWidth = 0;
  grid::BoundedArray<double, 1> z;            // the elevations being filled
  grid::BoundedArray<std::int32_t, 1> label;  // Pit_Region: -n at pit n and graded nodes, n in region n
  grid::BoundedArray<std::uint8_t, 1> mark;   // per-node bits, see pit_fill.cpp
  grid::BoundedArray<std::int8_t, 1> step;    // ring position of the downstream node, 0 for none
  grid::BoundedArray<PassRecord, 1> pass;     // records 0..number of pits
  std::vector<std::int32_t> passTarget;        // per region: the pit region its flat pass leads into, or 0
  std::vector<std::uint8_t> held;              // per region: left as it is by this iteration
  std::vector<std::uint8_t> ringWalk;          // per region: the ring search's marks
  GrowingList<std::int32_t> pits, descent, path, changed;

  // Window node of a work index.
  int NodeI(std::int32_t q) const { return window.i1 + q % paddedWidth - 1; }
  int NodeJ(std::int32_t q) const { return window.j1 + q / paddedWidth - 1; }
  std::int32_t Index(int i, int j) const { return (i - window.i1 + 1) + (j - window.j1 + 1) * paddedWidth; }
};

PitModuleState& PitState();

// What one filling iteration did. The nodes it raised are listed in PitState().changed.
struct PitPassResult {
  std::int32_t pits = 0;     // pits found
  double sMin = kPitInitialSlope;
  double zMax = kPitInitialHeight;
  std::int64_t raised = 0;   // nodes whose elevation changed
  double volume = 0.0;       // sum of the rises
  bool ungraded = false;     // a region had no pass and was left ungraded
};

// One filling iteration on Z over the window, given the steepest-descent directions and
// slopes of Z over the window. With UseDomain only active nodes take part.
PitPassResult pitanal2(support::DoubleHolder2D& Z, const support::DoubleHolder2D& Slope,
                       const support::IntHolder2D& Directions, bool UseDomain, const Grid<std::int32_t>& Domain,
                       const Window& window);

// The same on whole grids over nodes 1..i2 by 1..j2; does nothing below two pits. After
// filling it writes the pit list file (named from fileName, unless that begins with a blank).
void pitanal_rsu(Grid<double>& Z, const Grid<double>& Slope, int i2, int j2, const Grid<std::int32_t>& Directions,
                 bool UseDomain, const Grid<std::int32_t>& Domain, std::string_view fileName);

// The pit list file: sizes, then each node's label and the pass height of its region, from
// the work arrays of the last filling iteration (window 1..i2 by 1..j2).
void WritePitListFile(std::string_view path, const PitModuleState& s);

}  // namespace landrix
