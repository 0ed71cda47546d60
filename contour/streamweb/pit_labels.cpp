/*
 * Gives touching undrained cells (negative codes) one label in a single north-to-south pass.
 * Labels that meet are merged through the union-find forest in joinedTo, and each is rewritten to
 * its class root. LabelBasins needs these labels and then spreads them upstream along flow paths.
 * LabelPits resets the shared PitLabelWork.
 */
#include "pit_labels.h"

#include <array>

#include "bit_directions.h"

namespace streamweb {

namespace {

// Parents are always smaller than their children, so the walk ends. Each visited entry is pointed
// at its grandparent: for 5→4→3→3, label 5 is left pointing at 3.
std::int16_t ClassRoot(std::int16_t l, PitLabelWork& work) {
  std::vector<std::int16_t>& up = work.joinedTo;
  while (up[static_cast<std::size_t>(l)] != l) {
    std::int16_t& next = up[static_cast<std::size_t>(l)];
    next = up[static_cast<std::size_t>(next)];   // halve the path on the way
    l = next;
  }
  return l;
}

// The two labels' classes become one, under the smaller root.
void RecordEquivalence(std::int16_t a, std::int16_t b, PitLabelWork& work) {
  const std::int16_t ra = ClassRoot(a, work), rb = ClassRoot(b, work);
  // Equal roots mean the two labels are already one class.
  if (ra < rb)
    work.joinedTo[static_cast<std::size_t>(rb)] = ra;
  else if (rb < ra)
    work.joinedTo[static_cast<std::size_t>(ra)] = rb;
}

// Each group of equivalent labels under its smallest one.
void CollectClasses(PitLabelWork& work) {
  // Index 0 stays 0, so classOf is indexed directly by label.
  work.classOf.assign(static_cast<std::size_t>(work.labels) + 1, 0);
  for (int l = 1; l <= work.labels; ++l)
    work.classOf[static_cast<std::size_t>(l)] = ClassRoot(static_cast<std::int16_t>(l), work);
}

}  // namespace

void PitLabelWork::reset() {
  labels = 0;
  // Slot 0 is a placeholder, so label l lives at index l.
  joinedTo.assign(1, 0);
  classOf.clear();
  path.clear();
}

std::int16_t MergePitLabels(std::int16_t nw, std::int16_t n, std::int16_t ne, std::int16_t w, PitLabelWork& work) {
  const std::array<std::int16_t, 4> seen = {w, nw, n, ne};
  std::int16_t chosen = 0;
  for (std::int16_t l : seen)
    if (l > 0 && chosen == 0) chosen = l;
  for (std::size_t a = 0; a < seen.size(); ++a)
    for (std::size_t b = a + 1; b < seen.size(); ++b)
      if (seen[a] > 0 && seen[b] > 0 && seen[a] != seen[b]) RecordEquivalence(seen[a], seen[b], work);
  return chosen;
}

void LabelPits(ChannelGrids& g, PitLabelWork& work) {
  work.reset();
  std::int16_t* label = g.Label.data();
  const std::int16_t* dir = g.Direction.data();
  const std::ptrdiff_t s = g.stride();
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      if (!g.interior(c, r)) {
        label[n] = -1;
      } else if (dir[n] == 0) {
        label[n] = 0;
      } else if (dir[n] > 0) {
        label[n] = -1;
      } else {
        // Example: W 0, NW 4, N 0, NE 7 gives label 4 and joins 4 with 7, so after CollectClasses
        // both read 4.
        std::int16_t l = MergePitLabels(label[n - s - 1], label[n - s], label[n - s + 1], label[n - 1], work);
        if (l == 0) {
          // Checked before the increment, so the int16 cast never sees 32768.
          if (work.labels == kMostPitLabels) throw LimitReached{kReturnLabels, kTooManyPitLabels};
          l = static_cast<std::int16_t>(++work.labels);
          work.joinedTo.push_back(l);
        }
        label[n] = l;
      }
    }
  CollectClasses(work);
  for (int r = 2; r < g.ny; ++r)
    for (int c = 2; c < g.nx; ++c) {
      std::int16_t& l = label[g.at(c, r)];
      if (l > 0) l = work.classOf[static_cast<std::size_t>(l)];
    }
}

void LabelBasins(ChannelGrids& g, PitLabelWork& work) {
  std::int16_t* label = g.Label.data();
  const std::int16_t* dir = g.Direction.data();
  std::array<std::ptrdiff_t, kNeighbours> step{};
  for (int k = 0; k < kNeighbours; ++k) step[k] = RowStep(k) * g.stride() + ColumnStep(k);
  // Cells on the path being followed are marked -2 until the path's end is known.
  constexpr std::int16_t kOnPath = -2;
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      std::ptrdiff_t n = g.at(c, r);
      if (label[n] != -1) continue;
      work.path.clear();
      std::int16_t reached = -1;
      for (;;) {
        if (dir[n] == 0) {
          reached = 0;
          break;
        }
        const int k = BitIndex(dir[n]);
        if (k < 0) break;
        label[n] = kOnPath;
        work.path.push_back(n);
        const std::ptrdiff_t next = n + step[k];
        if (label[next] >= 0) {
          reached = label[next];
          break;
        }
        if (label[next] != -1) break;   // back on this path, or an end already known
        n = next;
      }
      // Only a stop at code 0 leaves n off the path, so n is labelled here; a border cell with
      // code 0 is one such case.
      if (reached == 0 && dir[n] == 0) label[n] = 0;
      for (std::ptrdiff_t p : work.path) label[p] = reached;
      // -3 marks a dead end, so later paths that run into it stop at once and also become -3.
      // Together with the labels ≥0 written above, this means each cell joins at most one path.
      if (reached < 0)
        for (std::ptrdiff_t p : work.path) label[p] = -3;   // ends nowhere
    }
  // Dead-end marks return to -1.
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c)
      if (label[g.at(c, r)] < -1) label[g.at(c, r)] = -1;
}

}  // namespace streamweb
