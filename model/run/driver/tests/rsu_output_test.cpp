// RSU output: values, catchment averages, the ".rsu" layout and the ".bin" files.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "catchment_average.h"
#include "model_test.h"
#include "rsu_output.h"

namespace landrix {
namespace {

// Layers off; the sediment fluxes known at one node only.
class NoLayers final : public RsuNodeState {
 public:
  bool LayerModeOn() const override { return false; }
  int LayerCount(int, int) const override { return 0; }
  double LayerData(int, int, int, int) const override { return 0.0; }
  double AtNode(int, int, int) const override { return 0.0; }
  int NumberTracers() const override { return 0; }
  bool SedimentFlux(int code, int i, int j, double& v) const override {
    if (i != 2 || j != 2) return false;
    v = code == 101 ? 3.0 : 1.5;
    return true;
  }
};

std::string_view Header(int code) { return code == 1 ? "Yield_(mm)" : code == 3 ? "Z_Change_(mm)" : "Other"; }
std::string_view Short(int code) { return code == 1 ? "yield" : code == 60 ? "layer1trace" : "x"; }
const RsuOptionTexts kTexts{Header, Short};

// A kx by ky grid, window 2..kx by 2..ky, all active, flowing west along each row.
struct Fixture {
  int kx, ky;
  ModelGrids g;
  Grid<double> ZStart;
  Window w;
  InflowList inflow;
  ParameterBlock p = DefaultParameters();
  support::DoubleHolder2D erosion, sm, absent;
  support::IntHolder2D absentInt;
  NoLayers layers;
  Fixture(int kxIn, int kyIn) : kx(kxIn), ky(kyIn), w{2, kxIn, 2, kyIn} {
    const int nx = kx + 1, ny = ky + 1;
    for (auto* a : {&g.Z, &g.Area, &g.s0, &g.Sed, &g.Discharge, &ZStart}) a->allocate(1, nx, 1, ny);
    for (auto* a : {&g.Direct, &g.Domain}) a->allocate(1, nx, 1, ny);
    erosion.allocate(w.i1, w.i2, w.j1, w.j2);
    sm.allocate(w.i1, w.i2, w.j1, w.j2);
    for (int j = 2; j <= ky; ++j)
      for (int i = 2; i <= kx; ++i) {
        g.Domain(i, j) = -1;
        g.Direct(i, j) = i == 2 ? 5 : 1;
        g.Z(i, j) = 1.0 + 0.001 * i;
        erosion(i, j) = 0.001 * i;
      }
    p.i(pn::Domain_X) = kx;
    p.i(pn::Domain_Y) = ky;
  }
  RsuHolders holders() const { return {erosion, sm, absent, absent, absent, absentInt, absent, absent}; }
};

TEST(CatchmentAverage, MeansOverDonorsAndSafeWalks) {
  Fixture f(4, 2);   // one row j = 2: 4 -> 3 -> 2 (outlet)
  std::vector<float> block(5 * 3, -1.0f);
  CatchmentWork work;
  const ValueSlab out{block.data(), 5};
  auto q = [&](int i, int) { return static_cast<double>(i); };
  CatchmentAverage(work, f.g.Direct, f.g.Domain, true, f.w, f.inflow, 0, q, out);
  EXPECT_EQ(out(4, 2), 4.0f);
  EXPECT_EQ(out(3, 2), 3.5f);
  EXPECT_EQ(out(2, 2), 3.0f);
  EXPECT_EQ(out(1, 2), -1.0f);   // outside the window: untouched
  // Inflow points count in runoff mode 2 only.
  f.inflow.InflowCount = 1;
  f.inflow.InflowNodes[0] = {4, 2};
  f.inflow.InflowValues[0] = {1.0, 0.0};
  CatchmentAverage(work, f.g.Direct, f.g.Domain, true, f.w, f.inflow, 2, q, out);
  EXPECT_EQ(out(4, 2), 2.0f);
  // Unknown codes, a step out of the window and a cycle end the walks.
  f.g.Direct(4, 2) = 77;
  f.g.Direct(3, 2) = 3;   // 3 <-> 4 would be a cycle if 4 pointed back
  f.g.Direct(2, 2) = 1;   // leaves the window
  CatchmentAverage(work, f.g.Direct, f.g.Domain, true, f.w, f.inflow, 0, q, out);
  EXPECT_EQ(out(2, 2), 2.0f);
  f.g.Direct(4, 2) = 1;
  CatchmentAverage(work, f.g.Direct, f.g.Domain, true, f.w, f.inflow, 0, q, out);
  EXPECT_EQ(out(3, 2), 0.0f);   // in the cycle: never reached, count 1, sum 0
}

class RsuFileTest : public testkit::ModelTest {};

TEST_F(RsuFileTest, TableLayoutValuesAndBinFiles) {
  Fixture f(10, 8);
  f.g.Z(3, 2) = 1.0015;   // Z - ZStart = 1.0015 m
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 0.5, f.p, f.holders(), f.layers};
  const std::vector<RsuRequest> req = {{1, 2}, {3, 1}, {27, 2}};
  RsuWork work;
  const std::string name = rio::fixed(Path("run-0000100.rsu"), 80);
  RSUOut(name, req, kTexts, in, work);
  const auto lines = testkit::ReadLines(Path("run-0000100.rsu"));
  ASSERT_EQ(lines.size(), 6u + 80u);
  EXPECT_EQ(lines[0], "LANDRIX  8.33");
  EXPECT_EQ(lines[1], "  RSU output from LANDRIX");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[4], " 10 8 3");
  EXPECT_EQ(lines[5], " 'Yield_(mm)'  'Z_Change_(mm)'  'Other' ");
  EXPECT_EQ(lines[6], "  0.00000E+00  0.00000E+00  0.00000E+00");   // node (1,1)
  // Node (2,2): yield 0.002 / 0.5 * 1000 = 4; flux 3 / 0.5 = 6. Z(2,2) - 0 = 1002 mm; node (3,2) 1001.5 mm.
  EXPECT_EQ(lines[6 + 10 + 1], "  0.40000E+01  0.10020E+04  0.60000E+01");
  EXPECT_EQ(lines[6 + 10 + 2], "  0.60000E+01  0.10015E+04  0.00000E+00");
  EXPECT_TRUE(ConsoleHas(" RSU file " + Path("run-0000100.rsu") + " output"));

  const std::string bin = testkit::ReadFile(Path("run-0000100.yield.bin"));
  ASSERT_EQ(bin.size(), 4u * (80 + 2));
  std::int32_t kx = 0;
  float v = 0.0f;
  std::memcpy(&kx, bin.data(), 4);
  std::memcpy(&v, bin.data() + 8 + 4 * 11, 4);
  EXPECT_EQ(kx, 10);
  EXPECT_EQ(v, 4.0f);
  EXPECT_TRUE(std::filesystem::exists(Path("run-0000100.x.bin")));
}

// A non-finite state value: the table and its grids are not written; the run goes on and
// ends with status 1.
TEST_F(RsuFileTest, ANonFiniteValueLeavesTableAndGridsUnwritten) {
  Fixture f(10, 8);
  f.g.Z(4, 3) = std::numeric_limits<double>::infinity();   // the Z change column at (4,3)
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 0.5, f.p, f.holders(), f.layers};
  const std::vector<RsuRequest> req = {{1, 2}, {3, 2}};
  RsuWork work;
  EXPECT_EQ(ExitStatus([&] { RSUOut(rio::fixed(Path("run-0000100.rsu"), 80), req, kTexts, in, work); }), -1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Non-finite Z_Change_(mm) (NaN or Infinity) at node (4,3): " +
                         Path("run-0000100.rsu") + " not written"))
      << console;
  EXPECT_FALSE(std::filesystem::exists(Path("run-0000100.rsu")));
  EXPECT_FALSE(std::filesystem::exists(Path("run-0000100.yield.bin")));
  EXPECT_EQ(ExitStatus([] { support::StopRun(0); }), 1);
}

TEST(RsuBinNames, SharedShortNamesKeptApart) {
  const std::vector<RsuRequest> req = {{60, 2}, {1, 1}, {60, 2}, {60, 2}};
  const auto names = BinFileNames("out-0000010.rsu    ", req, kTexts);
  EXPECT_EQ(names[0], "out-0000010.layer1trace.bin");
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(names[2], "out-0000010.layer1trace-2.bin");
  EXPECT_EQ(names[3], "out-0000010.layer1trace-3.bin");
}

TEST_F(RsuFileTest, MissingGridsAloneWriteNothing) {
  Fixture f(4, 3);
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 1.0, f.p, f.holders(), f.layers};
  RsuWork work;
  const std::vector<RsuRequest> bedrock = {{18, 1}, {22, 1}};
  RSUOut(rio::fixed(Path("a.rsu"), 80), bedrock, kTexts, in, work);
  EXPECT_FALSE(std::filesystem::exists(Path("a.rsu")));
  const std::vector<RsuRequest> bad = {{1, 1}, {84, 1}};
  RSUOut(rio::fixed(Path("b.rsu"), 80), bad, kTexts, in, work);
  EXPECT_FALSE(std::filesystem::exists(Path("b.rsu")));
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Invalid output option in RSUOut 2 RSU parameter requested = 84 No RSU parameters =2"))
      << console;
}

TEST(RsuValues, GullyPotentialLogAndDomain) {
  Fixture f(4, 3);
  f.g.Domain(3, 3) = 0;
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      f.g.Area(i, j) = i;
      f.g.s0(i, j) = 0.1;
    }
  f.g.s0(4, 2) = 0.0;
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 1.0, f.p, f.holders(), f.layers};
  RsuWork work;
  std::vector<float> block(5 * 4, 0.0f);
  const ValueSlab out{block.data(), 5};
  ASSERT_TRUE(RsuValues(6, in, work, out));
  const float smallest = static_cast<float>(std::log(std::pow(2.0, f.p.r(pn::m1)) * std::pow(0.1, f.p.r(pn::n1))));
  EXPECT_EQ(out(2, 2), smallest);
  EXPECT_EQ(out(1, 2), smallest);   // from the first column on
  EXPECT_EQ(out(4, 2), smallest);   // zero slope
  EXPECT_EQ(out(3, 3), smallest);   // masked
  EXPECT_GT(out(3, 2), smallest);
  ASSERT_TRUE(RsuValues(47, in, work, out));
  EXPECT_EQ(out(3, 3), 0.0f);
  EXPECT_EQ(out(2, 3), 1.0f);
}

// Every quantity on a surface below 0 with a held outlet of zero slope: each value is finite,
// and only the formulas of powers count the nodes where they have no value, which get 0 (the
// logarithm: the window's smallest).
TEST(RsuValues, EveryQuantityBelowZeroIsFinite) {
  const struct {
    const char* name;
    double n1, s0At32;                                  // the slope exponent; the slope of node (3,2)
    std::vector<std::pair<int, long long>> undefined;   // codes and their nodes without a value
  } cases[] = {
      // a = 1 + Z of the donor: below 0 at the two nodes with a donor in each row.
      {"mean upstream elevation below 0", 2.1, 0.1, {{13, 4}}},
      {"no slope exponent: every power of 1/0", 0.0, 0.1, {{12, 6}, {13, 4}}},
      {"negative power of zero slopes", -1.0, 0.0, {{5, 2}, {14, 2}, {26, 2}}},
      {"a product that underflows to 0", 2.1, 1e-200, {{6, 1}, {13, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(4, 3);
    f.p.r(pn::n1) = c.n1;
    f.p.r(pn::dZ) = 0.01;
    for (int j = 2; j <= 3; ++j)
      for (int i = 2; i <= 4; ++i) {
        f.g.Z(i, j) = -5.0 + 0.001 * i;
        f.g.Area(i, j) = 5 - i;
        f.g.s0(i, j) = 0.1;
      }
    f.g.s0(2, 2) = 0.0;   // the outlet, held
    f.g.s0(3, 2) = c.s0At32;
    const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 1.0, f.p, f.holders(), f.layers};
    RsuWork work;
    std::vector<float> block(5 * 4, 0.0f);
    for (int code = 1; code <= 83; ++code) {
      long long undefined = 0;
      const ValueSlab out{block.data(), 5, &undefined};
      RsuValues(code, in, work, out);
      for (float v : block) ASSERT_TRUE(std::isfinite(v)) << "code " << code;
      long long expected = 0;
      for (const auto& [k, n] : c.undefined) expected = k == code ? n : expected;
      EXPECT_EQ(undefined, expected) << "code " << code;
      if (expected == 0) continue;
      if (code == 6) {
        EXPECT_EQ(out(3, 2), out(2, 2)) << "the smallest logarithm, as at the outlet's zero slope";
        EXPECT_LT(out(3, 2), out(2, 3));
      } else {
        EXPECT_EQ(out(3, 2), 0.0f) << "code " << code;
      }
    }
  }
}

// A formula beyond double precision has a value: the largest of its sign, as one beyond single
// precision, and the logarithm of such a product its own.
TEST(RsuValues, FormulasBeyondDoublePrecisionAreClamped) {
  Fixture f(4, 3);
  f.p.r(pn::m1) = 2.0;
  f.p.r(pn::n1) = 1.0;
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      f.g.Area(i, j) = 4.0;
      f.g.s0(i, j) = 0.1;
    }
  f.g.Area(3, 2) = 1e200;
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 1.0, f.p, f.holders(), f.layers};
  RsuWork work;
  std::vector<float> block(5 * 4, 0.0f);
  long long undefined = 0;
  const ValueSlab out{block.data(), 5, &undefined};
  ASSERT_TRUE(RsuValues(5, in, work, out));
  EXPECT_EQ(out(3, 2), std::numeric_limits<float>::max());
  EXPECT_EQ(out(2, 2), static_cast<float>(16.0 * 0.1));
  ASSERT_TRUE(RsuValues(6, in, work, out));
  EXPECT_EQ(out(3, 2), static_cast<float>(2.0 * std::log(1e200) + std::log(0.1)));
  EXPECT_EQ(undefined, 0);
}

// The notes: once a run for each quantity, with the node count of the output that showed them
// first; a finite value beyond single precision is written as the largest one of its sign.
TEST_F(RsuFileTest, StatedValuesAreNotedOnceARun) {
  Fixture f(4, 3);
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      f.g.Z(i, j) = -5.0;
      f.g.Area(i, j) = 1.0;
      f.g.s0(i, j) = 0.1;
    }
  f.g.Z(4, 3) = -1e37;   // a Z change of -1e40 mm
  const RsuInput in{f.g, f.ZStart, f.w, true, f.inflow, 1.0, f.p, f.holders(), f.layers};
  const std::vector<RsuRequest> req = {{13, 1}, {3, 1}};
  RsuWork work;
  const auto notes = [&](const std::string& start) {
    int n = 0;
    for (const std::string& l : ConsoleLines()) n += l.rfind("  --- WARNING --- " + start, 0) == 0;
    return n;
  };
  for (const char* name : {"a-0000001.rsu", "a-0000002.rsu"}) RSUOut(rio::fixed(Path(name), 80), req, kTexts, in, work);
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- Other has no finite value at 4 nodes of " + Path("a-0000001.rsu") +
                         " (a power or logarithm undefined there, as of a value below 0): written as 0, here and at "
                         "the run's later outputs"))
      << console;
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- Z_Change_(mm) lies beyond single precision at 1 node of " +
                         Path("a-0000001.rsu") +
                         ": written as the largest single-precision value of its sign, here and at the run's later "
                         "outputs"))
      << console;
  EXPECT_EQ(notes("Other has no finite value"), 1);
  EXPECT_EQ(notes("Z_Change_(mm) lies beyond"), 1);
  for (const char* name : {"a-0000001.rsu", "a-0000002.rsu"}) {
    const auto lines = testkit::ReadLines(Path(name));
    ASSERT_EQ(lines.size(), 6u + 12u) << name;
    EXPECT_EQ(lines[6 + 4 + 2], "  0.00000E+00 -0.50000E+04") << name;    // node (3,2)
    EXPECT_EQ(lines[6 + 8 + 3], "  0.00000E+00 -0.34028E+39") << name;    // node (4,3)
  }
  work.ResetNotes();   // the next run
  RSUOut(rio::fixed(Path("b-0000001.rsu"), 80), req, kTexts, in, work);
  EXPECT_EQ(notes("Other has no finite value"), 2);
}

}  // namespace
}  // namespace landrix
