/*
 * Checks the stage routines (PredictorCorrectorAverage, AdaptiveTimeStep, FixedSubStepCount and
 * BlendedSubStepCount) on small grids built from StageGrids. Each fixture fills the active window
 * with simple formulas of i and j through Set, so every expected value is recomputed by hand and
 * compared exactly. Values outside the window, and values at a masked node, start at kUntouched or
 * at their constructed value, so a write where none is allowed shows up as a changed number.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "stage_grids.h"
#include "stage_routines.h"

namespace landrix::testing {
namespace {

// The count expected when the step count passes the 32-bit range or the step is zero.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// A 5 by 5 model (window 2..4 in each direction) with the saved predictor copies, a soil-base grid
// and two erosion holders; node (3,3) is masked.
struct AveragingModel : StageGrids {
  SubStepCopies copies;
  Grid<double> SoilZ;
  support::DoubleHolder2D erosion, erosionC;

  AveragingModel() : StageGrids(5, 5) {
    for (Grid<double>* a : {&copies.ZSaved, &copies.YSaved, &copies.SoilDepthSaved, &copies.SedCorrector, &SoilZ}) {
      *a = Grid<double>(5, 5);
      a->fill(kUntouched);
    }
    // The erosion holders cover only the window, so only window nodes are read from them.
    erosion.allocate(w.i1, w.i2, w.j1, w.j2);
    erosionC.allocate(w.i1, w.i2, w.j1, w.j2);
    Set(copies.ZSaved, [](int i, int j) { return 10.0 + i + 0.1 * j; });
    Set(copies.YSaved, [](int i, int j) { return 0.01 * i * j; });
    Set(copies.SedCorrector, [](int i, int j) { return -0.003 * i + 0.001 * j; });
    Set(copies.SoilDepthSaved, [](int i, int) { return 0.5 + 0.01 * i; });
    Set(g.Sed, [](int i, int j) { return 0.007 * i - 0.002 * j; });
    Set(g.SoilDepth, [](int, int j) { return 0.4 + 0.03 * j; });
    Set(g.Y, [](int i, int j) { return 0.02 * i + 0.3 * j; });  // as the corrector advanced it
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        erosion(i, j) = 0.1 * i;
        erosionC(i, j) = 0.2 * j;
      }
    // Masked after Set, so the masked node still holds values, and the test can see that they stay
    // unchanged.
    g.Domain(3, 3) = 0;
  }
};

TEST(PredictorCorrectorAverage, SavedStatePlusMeanStageChangeAtActiveNodes) {
  for (const bool deterministic : {true, false}) {
    AveragingModel m;
    m.flags.DeterministicChannels = deterministic;
    // A second model built the same way gives the values from before the call; the flag changed on
    // m touches no grid.
    const AveragingModel before;
    StageTotals predictor{0.3, -0.7, 9.0}, corrector{0.5, -0.1, 8.0};
    StageAverages averages;
    PredictorCorrectorAverage(m.g, m.SoilZ, m.copies, m.erosion, m.erosionC, predictor, corrector, averages, m.w,
                              m.flags);
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 5; ++i) {
        // A node whose Domain is 0 must come out unchanged: Z and SoilZ keep kUntouched, and Sed
        // and Y keep their constructed values.
        const bool active = m.g.Domain(i, j) != 0;
        if (!active) {
          EXPECT_EQ(m.g.Z(i, j), kUntouched);
          EXPECT_EQ(m.g.Sed(i, j), before.g.Sed(i, j));
          EXPECT_EQ(m.g.Y(i, j), before.g.Y(i, j));
          EXPECT_EQ(m.SoilZ(i, j), kUntouched);
          continue;
        }
        // Sed is the mean of the predictor's Sed and the corrector's. At (2,2) that is 0.5 *
        // (0.010 + -0.004) = 0.003, so Z = ZSaved 12.2 + 0.003 = 12.203.
        const double sed = 0.5 * (before.g.Sed(i, j) + m.copies.SedCorrector(i, j));
        EXPECT_EQ(m.g.Sed(i, j), sed);
        EXPECT_EQ(m.g.Z(i, j), m.copies.ZSaved(i, j) + sed);
        const double soil = 0.5 * (m.copies.SoilDepthSaved(i, j) + before.g.SoilDepth(i, j));
        EXPECT_EQ(m.g.SoilDepth(i, j), soil);
        EXPECT_EQ(m.SoilZ(i, j), m.g.Z(i, j) - soil);
        // erosion becomes the mean of both stages. At (2,2) that is 0.5 * (0.2 + 0.4) = 0.3.
        EXPECT_EQ(m.erosion(i, j), 0.5 * (0.1 * i + 0.2 * j));
        // Y is averaged with the saved copy only under deterministic channels; otherwise the
        // corrector's Y stays.
        EXPECT_EQ(m.g.Y(i, j), deterministic ? 0.5 * (before.g.Y(i, j) + m.copies.YSaved(i, j)) : before.g.Y(i, j));
      }
    // The masked node keeps the predictor's erosion, 0.1 * 3.
    EXPECT_EQ(m.erosion(3, 3), 0.1 * 3);
    // The first two totals become the means of both stages; Third keeps the predictor's 9.0, and
    // the corrector's 8.0 is not used.
    EXPECT_EQ(predictor.First, 0.5 * (0.3 + 0.5));
    EXPECT_EQ(predictor.Second, 0.5 * (-0.7 + -0.1));
    EXPECT_EQ(predictor.Third, 9.0);
    // Here First is 0.4 and Second is -0.4, which gives Ratio 1.0 and Sum 0.0.
    EXPECT_EQ(averages.Ratio, -(predictor.First / predictor.Second));
    EXPECT_EQ(averages.Sum, predictor.First + predictor.Second);
  }
}

TEST(PredictorCorrectorAverage, ZeroSecondTotalGivesZeroRatio) {
  AveragingModel m;
  StageTotals predictor{0.25, 0.4, 0.0}, corrector{0.75, -0.4, 0.0};
  // Both averages start at 7.0 so the expectations show that they are overwritten. Second averages
  // to 0.5 * (0.4 + -0.4) = 0, and the ratio is then 0 instead of a quotient.
  StageAverages averages{7.0, 7.0};
  PredictorCorrectorAverage(m.g, m.SoilZ, m.copies, m.erosion, m.erosionC, predictor, corrector, averages, m.w,
                            m.flags);
  EXPECT_EQ(averages.Ratio, 0.0);
  EXPECT_EQ(averages.Sum, 0.5);
}

// A soil mode that leaves the depth alone keeps no saved depth and no soil base: the result
// must be the bits of the averaging with a saved copy equal to the present depth, the huge
// depth whose doubled sum overflows included.
TEST(PredictorCorrectorAverage, UnchangedSoilNeedsNoSavedCopy) {
  AveragingModel full, lean;
  for (AveragingModel* m : {&full, &lean}) {
    m->Set(m->g.SoilDepth, [](int i, int j) { return i == 2 && j == 2 ? 1.5e308 : 0.3 + 0.07 * i * j; });
    m->Set(m->copies.SoilDepthSaved, [&](int i, int j) { return m->g.SoilDepth(i, j); });
  }
  lean.copies.SoilDepthSaved = Grid<double>();
  lean.SoilZ = Grid<double>();
  StageTotals p1, p2, c{0.5, -0.1, 8.0};
  StageAverages a1, a2;
  PredictorCorrectorAverage(full.g, full.SoilZ, full.copies, full.erosion, full.erosionC, p1, c, a1, full.w,
                            full.flags);
  PredictorCorrectorAverage(lean.g, lean.SoilZ, lean.copies, lean.erosion, lean.erosionC, p2, c, a2, lean.w,
                            lean.flags);
  EXPECT_FALSE(lean.SoilZ.allocated());
  EXPECT_TRUE(std::isinf(full.g.SoilDepth(2, 2)));
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) {
      // The doubles are compared as bits, so the two infinities and every other value must match
      // exactly.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(lean.g.SoilDepth(i, j)),
                std::bit_cast<std::uint64_t>(full.g.SoilDepth(i, j)));
      EXPECT_EQ(lean.g.Z(i, j), full.g.Z(i, j));
      EXPECT_EQ(lean.g.Y(i, j), full.g.Y(i, j));
    }
}

// A 5 by 4 model: window i 2..4, j 2..3, six active nodes, with Sed alternating between 1e-4 and
// -2e-4.
struct StepModel : StageGrids {
  ParameterBlock p = DefaultParameters();
  StepModel() : StageGrids(5, 4) {
    Set(g.Z, [](int i, int j) { return 1.0 + i + j; });
    Set(g.Area, [](int i, int) { return double(i); });
    Set(g.s0, [](int, int j) { return 0.01 * j; });
    Set(g.Sed, [](int i, int j) { return (i + j) % 2 == 0 ? 1e-4 : -2e-4; });
  }
  std::int32_t Step(double& dt) {
    // The count starts at -5, so a routine that left it unset fails every expectation.
    std::int32_t count = -5;
    AdaptiveTimeStep(dt, count, g, w, true, p);
    return count;
  }
};

TEST(AdaptiveTimeStep, CountFromTheLargerOfChangeAndTransportLimits) {
  StepModel m;
  m.g.Domain(4, 3) = 0;   // masked: enters no sum
  m.g.Z(4, 3) = 1e6;
  m.g.Z(2, 2) = 0.0;      // zero elevation: only the change mean
  double zs = 0, ts = 0, cs = 0;
  int nz = 0, n = 0;
  const ParameterBlock& p = m.p;
  // These loops rebuild the routine's sums. Elevation and transport are summed over nodes with a
  // nonzero elevation; the absolute change is summed over every active node.
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      if (i == 4 && j == 3) continue;
      const double z = m.g.Z(i, j);
      if (z != 0.0) {
        ++nz;
        zs += z;
        // Transport term: b1 * (b3 * Area^m3)^m1 * s0^n1.
        ts += p.r(pn::b1) * std::pow(p.r(pn::b3) * std::pow(m.g.Area(i, j), p.r(pn::m3)), p.r(pn::m1)) *
              std::pow(m.g.s0(i, j), p.r(pn::n1));
      }
      ++n;
      cs += std::fabs(m.g.Sed(i, j));
    }
  const double d = zs / nz;
  // The change limit divides the mean change by the step and by the mean elevation d, then by the
  // single-precision 0.00012. The step enters as 0.025, though dt is passed as -0.025.
  const double a = (cs / n / 0.025 / d) / double(0.00012f);
  // The transport limit is scaled by the single-precision 0.00025 and is never below 1. The count
  // is the larger of the two limits, truncated.
  const double b = std::max((ts / nz / d) / double(0.00025f), 1.0);
  double dt = -0.025;
  const std::int32_t count = m.Step(dt);
  EXPECT_EQ(count, static_cast<std::int32_t>(std::max(a, b)));
  EXPECT_GT(count, 1);
  // dt comes back as 1 / count.
  EXPECT_EQ(dt, 1.0 / count);
}

TEST(AdaptiveTimeStep, LowMeanElevationUsesTheFloor) {
  StepModel m;
  m.Set(m.g.Z, [](int, int) { return 0.0005; });
  // Zero slope makes transport zero, so the transport limit sits at its floor of 1 and the change
  // limit decides.
  m.Set(m.g.s0, [](int, int) { return 0.0; });
  m.Set(m.g.Sed, [](int, int) { return 1.2e-8; });
  double dt = 0.01;
  // Mean change 1.2e-8 over 0.01 against D = 0.001: a = 1.2e-3 / 0.00012 (about 10).
  const double a = (1.2e-8 / 0.01 / double(0.001f)) / double(0.00012f);
  EXPECT_EQ(m.Step(dt), static_cast<std::int32_t>(a));
}

TEST(AdaptiveTimeStep, CountIsAtLeastOneAndNeverUndefined) {
  struct Case {
    const char* what;
    double z, s0, sed, dt;
    std::int32_t count;
  };
  // The zero cases fall to a count of 1. Negative slopes raised to the exponent leave transport
  // undefined, and the count is still 1. A change of 1e30 and a zero step both saturate at
  // kLargest.
  const Case cases[] = {
      {"no erosion, no transport", 5.0, 0.0, 0.0, 0.1, 1},
      {"no nonzero elevation", 0.0, 0.0, 0.0, 0.1, 1},
      {"negative slopes: undefined transport", 5.0, -0.5, 0.0, 0.1, 1},
      {"change far beyond the 32-bit range", 5.0, 0.0, 1e30, 0.1, kLargest},
      {"zero step", 5.0, 0.0, 1e-3, 0.0, kLargest},
  };
  for (const Case& c : cases) {
    StepModel m;
    m.Set(m.g.Z, [&](int, int) { return c.z; });
    m.Set(m.g.s0, [&](int, int) { return c.s0; });
    m.Set(m.g.Sed, [&](int, int) { return c.sed; });
    double dt = c.dt;
    EXPECT_EQ(m.Step(dt), c.count) << c.what;
    EXPECT_EQ(dt, 1.0 / c.count) << c.what;
  }
  // No active node at all.
  StepModel m;
  // With no active node nothing is summed, and the count is 1.
  m.g.Domain.fill(0);
  double dt = 0.1;
  EXPECT_EQ(m.Step(dt), 1);
}

TEST(SubStepCounts, FixedAndBlendedCounts) {
  // The fixed count truncates 1 / dt. For dt 2.0 it gives 0, with no floor, and for tiny steps it
  // saturates at kLargest.
  EXPECT_EQ(FixedSubStepCount(0.025), 40);
  EXPECT_EQ(FixedSubStepCount(double(0.025f)), 39);   // 1 / 0.025000000372529 truncated
  EXPECT_EQ(FixedSubStepCount(0.25), 4);
  EXPECT_EQ(FixedSubStepCount(2.0), 0);
  EXPECT_EQ(FixedSubStepCount(1e-300), kLargest);
  struct Case {
    std::int32_t previous, stable, blended;
  };
  // 100 and 10 blend to 90.99999785...: the weight is the single-precision 0.9.
  const Case cases[] = {{40, 40, 40},  {1, 1, 1},  {2, 1, 1}, {3, 1, 2}, {10, 100, 19}, {100, 10, 90},
                        {kLargest, kLargest, kLargest}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(BlendedSubStepCount(c.previous, c.stable), c.blended) << c.previous << " " << c.stable;
}

}  // namespace
}  // namespace landrix::testing
