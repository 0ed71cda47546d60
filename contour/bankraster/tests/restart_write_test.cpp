// The version-7.04 restart file: its fixed records, the free-form records that replace the
// ones whose fields would overflow or run together, and reading it back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bankraster_test_support.h"
#include "inout.h"

namespace {

using namespace bankraster;
using bankraster_test::BankrasterTest;
namespace pn = landrix::pn;

class RestartWrite : public BankrasterTest {
 protected:
  // A 2 x 1 grid with one fixed point. Its areas, 10.9 and -3.7, show truncation: they are written
  // as 10 and -3.
  RestartWrite() {
    state.params.i(pn::Domain_X) = 2;
    state.params.i(pn::Domain_Y) = 1;
    state.params.r(21) = 0.5;
    state.params.r(pn::GridXY) = 2.0;
    state.params.name(pn::Directions) = rio::fixed("banks.dir", 80);
    state.fixed = {{3, 1}};
    state.allocate();
    for (int i = 1; i <= 2; ++i) {
      state.s0(i, 1) = 0.001;
      state.RanField(i, 1) = 0.5;
      state.Y(i, 1) = 0.001;
      state.Z(i, 1) = 12.0;
      state.Direct(i, 1) = 5;
    }
    state.Area(1, 1) = 10.9;
    state.Area(2, 1) = -3.7;
  }

  std::vector<std::string> Written() {
    rio::TextWriter out;
    EXPECT_TRUE(out.open(Path("new.rst2")));
    WriteRestart704(out, state);
    EXPECT_TRUE(out.close());
    return testkit::ReadLines(Path("new.rst2"));
  }

  RestartState ReadBack() {
    RestartState back;
    EXPECT_EQ(ExitStatus([&] { ReadRestart(con, Path("new.rst2"), back); }), -1) << con.text();
    return back;
  }

  RestartState state;
};

TEST_F(RestartWrite, FixedRecordsOfVersion704) {
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 1u + 4 + 10 + 10 + 2 + 2);
  const std::string zeros6 = "         0         0         0         0         0         0";
  EXPECT_EQ(lines[0], " LANDRIX         7.04              ");
  EXPECT_EQ(lines[1], "         0         0         2         1         0         0");
  EXPECT_EQ(lines[2], zeros6);
  EXPECT_EQ(lines[4], "         0         0");
  EXPECT_EQ(lines[5], "       0.500000       0.000000       0.000000       0.000000       0.000000");
  EXPECT_EQ(lines[11], "       0.000000       0.000000       0.000000       2.000000       0.000000");
  EXPECT_EQ(lines[18], rio::fixed("banks.dir", 80));
  EXPECT_EQ(lines[15], std::string(80, ' '));
  EXPECT_EQ(lines[25], " 1");
  EXPECT_EQ(lines[26], " 3 1");
  EXPECT_EQ(lines[27], " .1000E-02 0.5000 0.0010 0.1200000E+02   10  5 ");
  EXPECT_EQ(lines[28], " .1000E-02 0.5000 0.0010 0.1200000E+02   -3  5 ");
  EXPECT_EQ(ReadBack().Area(1, 1), 10.0);
}

// A three-digit exponent keeps its letter, one column beyond its field, and reads back.
TEST_F(RestartWrite, ThreeDigitExponentsKeepTheirLetter) {
  // Each value needs a three-digit exponent, and the fields widen by one column to hold it rather
  // than dropping the E.
  state.s0(1, 1) = 2.625e-103;
  state.Z(1, 1) = -1.5e-120;
  state.Z(2, 1) = 3.25e+140;
  const std::vector<std::string> lines = Written();
  EXPECT_EQ(lines[27], " .2625E-102 0.5000 0.0010 -.1500000E-119   10  5 ");
  EXPECT_EQ(lines[28], " .1000E-02 0.5000 0.0010 0.3250000E+141   -3  5 ");
  const RestartState back = ReadBack();
  EXPECT_EQ(back.s0(1, 1), 2.625e-103);
  EXPECT_EQ(back.Z(1, 1), -1.5e-120);
  EXPECT_EQ(back.Z(2, 1), 3.25e+140);
}

TEST_F(RestartWrite, CrampedRecordsGoFreeFormAndReadBack) {
  struct Case {
    const char* what;
    std::function<void(RestartState&)> change;
    int record;             // 0-based line of the file
    std::string expected;   // that line
  };
  // Each change gives a value that its fixed field cannot hold, so only that record is written
  // space-separated. Reading it back must give the same values, except that Area is truncated
  // toward zero: 10000.5 reads back as 10000 and -3.7 as -3.
  const std::vector<Case> cases = {
      {"negative s0", [](RestartState& s) { s.s0(2, 1) = -0.001; }, 28, "   -0.001 0.5 0.001 12.0 -3 5"},
      {"RanField 10", [](RestartState& s) { s.RanField(2, 1) = 10.0; }, 28, "   0.001 10.0 0.001 12.0 -3 5"},
      {"Y 10", [](RestartState& s) { s.Y(2, 1) = 12.25; }, 28, "   0.001 0.5 12.25 12.0 -3 5"},
      {"Area over 9999", [](RestartState& s) { s.Area(2, 1) = 10000.5; }, 28, "   0.001 0.5 0.001 12.0 10000 5"},
      {"Direct of three digits", [](RestartState& s) { s.Direct(2, 1) = 100; }, 28, "   0.001 0.5 0.001 12.0 -3 100"},
      {"real of 15 columns", [](RestartState& s) { s.params.r(22) = 12345678.25; }, 5, " 0.5 12345678.25 0.0 0.0 0.0"},
      {"real beyond 15 columns", [](RestartState& s) { s.params.r(25) = -1.0e9; }, 5, " 0.5 0.0 0.0 0.0 -1E+09"},
      {"integer of 10 columns", [](RestartState& s) { s.params.i(20) = -123456789; }, 4, " 0 -123456789"},
  };
  const RestartState original = state;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state = original;
    c.change(state);
    const std::vector<std::string> lines = Written();
    EXPECT_EQ(lines.at(static_cast<std::size_t>(c.record)), c.expected);
    const RestartState back = ReadBack();
    EXPECT_EQ(back.params.ints, state.params.ints);
    EXPECT_EQ(back.params.reals, state.params.reals);
    EXPECT_EQ(back.s0(2, 1), state.s0(2, 1));
    EXPECT_EQ(back.RanField(2, 1), state.RanField(2, 1));
    EXPECT_EQ(back.Y(2, 1), state.Y(2, 1));
    EXPECT_EQ(back.Area(2, 1), std::trunc(state.Area(2, 1)));
    EXPECT_EQ(back.Direct(2, 1), state.Direct(2, 1));
    EXPECT_EQ(back.Z(1, 1), 12.0);
  }
}

}  // namespace
