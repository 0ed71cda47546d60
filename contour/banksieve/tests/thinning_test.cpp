// The loop report and the thinning pass: neighbours along two segments, the tie rules,
// one-point and zero-length cases, and the indexed search against the all-pairs pass.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bank_thinning.h"
#include "loop_report.h"

namespace {

using banksieve::BankPoint;
using banksieve::ContourBank;
using banksieve::NeighbourSearch;
using banksieve::ThinningResult;

// Both searches; they must agree on every turn.
ThinningResult Thin(const std::vector<ContourBank>& banks) {
  banksieve::ThinningState state;
  const ThinningResult all = banksieve::ThinBanks(banks, state, NeighbourSearch::AllPairs);
  const ThinningResult indexed = banksieve::ThinBanks(banks, state, NeighbourSearch::Indexed);
  EXPECT_EQ(indexed.nearest, all.nearest);
  EXPECT_EQ(indexed.written, all.written);
  return all;
}

// A straight bank along y from x0 in steps of 10.
ContourBank Straight(double y, double z, int points = 5, double x0 = 100.0) {
  ContourBank b{"B      ", {}};
  for (int k = 0; k < points; ++k) b.points.push_back({x0 + 10.0 * k, y, z});
  return b;
}

using Written = std::vector<int>;

TEST(ThinBanks, HigherOfTwoParallelBanksIsKept) {
  const auto first_higher = Thin({Straight(500, 10.5), Straight(510, 10.0)});
  EXPECT_EQ(first_higher.written, Written{0});
  EXPECT_EQ(first_higher.nearest, (std::vector<int>{1, -1}));
  const auto first_lower = Thin({Straight(500, 10.0), Straight(510, 10.5)});
  EXPECT_EQ(first_lower.written, Written{1});
  EXPECT_EQ(first_lower.nearest, (std::vector<int>{1, 0}));
}

// B above and C below A at the same mean distance: C, the later, is A's nearest.
TEST(ThinBanks, LaterBankWinsOnEqualMeans) {
  const auto r = Thin({Straight(0, 10), Straight(10, 20), Straight(-10, 5)});
  EXPECT_EQ(r.nearest[0], 2);
  EXPECT_EQ(r.written, (Written{0, 1}));
}

// Of two points at the same distance from a segment the later one gives the difference:
// each segment of the lower bank sees both ends of a segment of the upper bank.
TEST(ThinBanks, LastPointOnEqualDistancesGivesTheDifference) {
  ContourBank upper = Straight(10, 9.5);
  upper.points[0].z = 14.0;
  // Later points: 10 - 9.5 on all four segments, +2 in all: the lower bank is kept. The
  // earlier points would give -4 + 3 * 0.5 < 0, and the upper bank would be kept instead.
  const auto r = Thin({Straight(0, 10), upper});
  EXPECT_EQ(r.nearest[0], 1);
  EXPECT_EQ(r.written, Written{0});
}

TEST(ThinBanks, OnePointBankServesAsNeighbour) {
  // A point above a vertex faces the two segments that meet there.
  const ContourBank low_point{"P      ", {{120.0, 3.0, 0.0}}};
  EXPECT_EQ(Thin({Straight(0, 10), low_point}).written, Written{0});
  const ContourBank high_point{"P      ", {{120.0, 3.0, 20.0}}};
  EXPECT_EQ(Thin({Straight(0, 10), high_point}).written, Written{});
  // Inside one segment only: seen from one segment, no neighbour.
  const ContourBank inner_point{"P      ", {{115.0, 3.0, 0.0}}};
  const auto r = Thin({Straight(0, 10), inner_point});
  EXPECT_EQ(r.nearest[0], -1);
  EXPECT_EQ(r.written, Written{});
}

TEST(ThinBanks, ZeroLengthSegmentNeverCounts) {
  ContourBank doubled{"D      ", {{0, 0, 10}, {10, 0, 10}, {10, 0, 10}}};
  const ContourBank point{"P      ", {{10.0, 3.0, 0.0}}};
  EXPECT_EQ(Thin({doubled, point}).nearest[0], -1);
  doubled.points.push_back({20, 0, 10});
  EXPECT_EQ(Thin({doubled, point}).written, Written{0});
}

TEST(ThinBanks, DroppedBanksTakeNoPart) {
  // 0 drops 1; at 2's turn the dropped 1 would be nearest, 0 is farther and higher.
  const auto r = Thin({Straight(0, 30), Straight(10, 20), Straight(15, 25), Straight(40, 5, 5, 100.0)});
  EXPECT_EQ(r.nearest, (std::vector<int>{1, -1, 0, 2}));
  EXPECT_EQ(r.written, Written{0});
}

// Random sets of banks with the awkward cases mixed in: lattice coordinates that tie,
// translated copies with equal means, vertical and horizontal segments, repeated points,
// empty, one- and two-point banks, survey-sized coordinates, clusters far apart.
std::vector<ContourBank> RandomBanks(unsigned seed, double offset) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_int_distribution<int> small(0, 9);
  std::vector<ContourBank> banks;
  const int n = 40 + small(rng) * 8;
  for (int b = 0; b < n; ++b) {
    ContourBank bank{"R      ", {}};
    const int kind = small(rng);
    if (kind == 0 && !banks.empty()) {   // a translated copy of an earlier bank
      bank = banks[static_cast<std::size_t>(rng() % banks.size())];
      const double shift = 5.0 * (1 + small(rng));
      for (auto& p : bank.points) {
        p.y += (rng() % 2 ? shift : -shift);
        p.z += u(rng) * 4.0 - 2.0;
      }
    } else {
      const int points = kind == 1 ? small(rng) % 3 : 3 + static_cast<int>(rng() % 40);
      const bool lattice = kind < 5;
      const double cluster = (rng() % 4 == 0) ? 5000.0 : 0.0;
      double x = offset + cluster + std::floor(u(rng) * 200.0), y = offset + std::floor(u(rng) * 200.0);
      for (int k = 0; k < points; ++k) {
        bank.points.push_back({x, y, std::floor(u(rng) * 20.0)});
        const int step = small(rng);
        const double dx = lattice ? double(small(rng) - 3) * 2.0 : u(rng) * 12.0 - 4.0;
        const double dy = lattice ? double(small(rng) - 4) * 2.0 : u(rng) * 12.0 - 6.0;
        if (step == 0) continue;                       // a repeated point
        x += step == 1 ? 0.0 : dx;                     // vertical segment
        y += step == 2 ? 0.0 : dy;                     // horizontal segment
      }
    }
    banks.push_back(bank);
  }
  return banks;
}

TEST(ThinBanks, IndexedSearchAgreesWithAllPairs) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Thin(RandomBanks(seed, seed % 2 ? 0.0 : 6.2E6));
  }
}

TEST(ThinBanks, UnusualCoordinatesAgree) {
  const double nan = std::nan(""), inf = INFINITY;
  // A bank with a non-finite point, all points at one place, a gridless extent.
  std::vector<ContourBank> odd = RandomBanks(3, 0.0);
  odd[4].points.push_back({nan, 1.0, 1.0});
  odd[7].points.insert(odd[7].points.begin(), {inf, 50.0, 1.0});
  Thin(odd);
  Thin({Straight(0, 1, 4, 0.0), Straight(0, 2, 4, 0.0), Straight(0, 0, 4, 0.0)});
  Thin({Straight(0, 10), Straight(1.0E300, 5), Straight(-1.0E300, 0)});
}

TEST(LoopReport, ClosureAndSpread) {
  // Out along a short base, up to an apex above its middle, back near the start: the apex
  // lies `height` from the base segment; every other distance is under 10.
  const auto loop = [](double height, double back) {
    return ContourBank{"L      ", {{0, 0, 1}, {10, 0, 1}, {5, height, 1}, {back, 0, 1}}};
  };
  EXPECT_TRUE(banksieve::IsWideLoop(loop(60, 2.9)));
  EXPECT_FALSE(banksieve::IsWideLoop(loop(60, 3.0))) << "closure exactly 3.0";
  EXPECT_FALSE(banksieve::IsWideLoop(loop(50, 2.9))) << "spread exactly 50.0";
  EXPECT_TRUE(banksieve::IsWideLoop(loop(50.001, 0.0)));
  // Feet off the segments do not count, nor do distances from 100000 on.
  EXPECT_FALSE(banksieve::IsWideLoop(ContourBank{"L      ", {{0, 0, 1}, {10, 0, 1}, {70, 0, 1}, {1, 0.5, 1}}}));
  EXPECT_FALSE(banksieve::IsWideLoop(ContourBank{"L      ", {{0, 0, 1}, {10, 0, 1}, {5, 2.0E5, 1}, {1, 0, 1}}}));
  EXPECT_FALSE(banksieve::IsWideLoop(ContourBank{"L      ", {}}));
  EXPECT_FALSE(banksieve::IsWideLoop(ContourBank{"L      ", {{5, 5, 5}}}));
}

}  // namespace
