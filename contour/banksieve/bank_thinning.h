// The thinning pass: of two neighbouring banks the higher one is kept and the lower one
// dropped. Banks take their turn in input order; at its turn a live bank looks for its
// nearest live neighbour, the bank whose points face at least two of its segments with
// the least mean distance (the later bank on equal means); when the bank lies above that
// neighbour (its summed elevation differences are positive) the neighbour is dropped and
// the bank is written.
#pragma once

#include <span>
#include <vector>

#include "contour_bank.h"
#include "point_grid.h"
#include "point_segment.h"

namespace banksieve {

inline constexpr int kMinFacingSegments = 2;

// How bank j faces the segments of the bank examined: the segments on which at least one
// of its points has its foot, the sum of their smallest distances and the sum of the
// elevation differences (segment middle minus the nearest point; on equal distances the
// last such point).
struct FacingSums {
  int count = 0;
  double sumd = 0.0;
  double sumdz = 0.0;
};

// The segments of the bank examined, formed once per turn.
struct ExaminedBank {
  std::vector<SegmentForm> segments;
  std::vector<double> zmid;
  void Form(const ContourBank& bank);
};

FacingSums FaceBank(const ExaminedBank& examined, const ContourBank& j);

enum class NeighbourSearch {
  Indexed,    // only the banks with a point near enough to win are summed
  AllPairs,   // every live bank is summed
};

struct ThinningResult {
  std::vector<int> written;   // banks written, in the order of their turns (0-based)
  std::vector<int> nearest;   // per bank, its nearest neighbour at its turn; -1 for none or not live
};

// The pass's working state, kept between turns; Reset before a new set of banks.
struct ThinningState {
  std::vector<char> live;
  ExaminedBank examined;
  PointGrid grid;
  bool grid_usable = false;
  // Per bank, valid while its stamp matches: the lower bound of this round, the sums of
  // this turn.
  std::vector<double> bound;
  std::vector<unsigned> bound_stamp;
  std::vector<FacingSums> sums;
  std::vector<unsigned> sums_stamp;
  std::vector<int> candidates;
  unsigned round = 0;
  unsigned turn = 0;

  void Reset();
};

ThinningResult ThinBanks(std::span<const ContourBank> banks, ThinningState& state,
                         NeighbourSearch search = NeighbourSearch::Indexed);

}  // namespace banksieve
