/*
 * Tests reading binary RST3 restart files through ReadRestart and ReadRestartInto. The fixture
 * writes an Rst3Records description to run.RST3, reads it back into a TestGrids node set, and
 * returns the window the reader filled in. TwoByOne builds the shared 2 by 1 grid with one fixed
 * point and two nodes, and each test varies one thing in it. Those things are the product word,
 * the version record, the layout, whether names or node depths are present, and truncated or short
 * records. The tests then check stored values, version upgrades, console texts, and whether the
 * run ends under each IOStop setting.
 */
#include <gtest/gtest.h>

#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::Rst2Text;
using testing::Rst3Node;
using testing::Rst3Records;
using testing::TestGrids;

class BinaryRestart : public testing::RestartTest {
 protected:
  // Writes the records first, so every call reads a fresh file.
  Window Read(const Rst3Records& rst, TestGrids& grids) {
    rst.Write(path);
    // Every bound starts at 9, so a passing check shows the reader overwrote all four values
    // rather than leaving them.
    Window w{9, 9, 9, 9};
    ReadRestart(grids.nodes(), path, fixed, false, false, w);
    return w;
  }
  // Each Rst3Node fills s0, RanField, Y, Z, Area, Direct, cDepth and SoilDepth in that order, as
  // the first test checks. The odd values (negative areas, 32767) show what the reader stores
  // unchanged.
  static Rst3Records TwoByOne() {
    Rst3Records s;
    s.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
    s.params.r(pn::GridXY) = 10.0;
    s.params.i(20) = -7;
    // Negative indices address the ten name slots, each 80 characters wide, which is the width the
    // reader's results are compared at.
    for (int k = 1; k <= 10; ++k) s.params.name(-k) = rio::fixed("model" + std::to_string(k), 80);
    s.points = {{2, 1}};
    s.nodes = {Rst3Node{-0.5, 0.25, 1.5, 12.0, -2, 3, -1.0, -2.0}, Rst3Node{0.5, 0, 0, 13.0, 32767, -4, 0.5, 0.25}};
    return s;
  }
  std::string path = Path("run.RST3");
  FixedPoints fixed;
};

// Both product words are read as version 8. The window {1, 2, 1, 1} is columns 1 to 2 and rows 1
// to 1 of the 2 by 1 file.
TEST_F(BinaryRestart, Version8StoresValuesAsReadWithoutClampOrScale) {
  for (const char* word : {"LAND", "VORN"}) {
    SCOPED_TRACE(word);
    console.clear();
    Program() = ProgramParameters{};
    Rst3Records rst = TwoByOne();
    rst.word = word;
    TestGrids grids(3, 2);
    EXPECT_EQ(Read(rst, grids), (Window{1, 2, 1, 1}));
    EXPECT_EQ(ModelParameters(), rst.params);
    EXPECT_EQ(fixed.NFixed, 1);
    EXPECT_EQ(fixed.FixedI[0], 2);
    const ModelGrids& g = grids.g;
    EXPECT_EQ(g.s0(1, 1), -0.5);
    EXPECT_EQ(g.RanField(1, 1), 0.25);
    EXPECT_EQ(g.Y(1, 1), 1.5);
    EXPECT_EQ(g.Z(1, 1), 12.0);
    EXPECT_EQ(g.Area(1, 1), -2.0);
    EXPECT_EQ(g.Direct(1, 1), 3);
    EXPECT_EQ(g.cDepth(1, 1), -1.0);
    EXPECT_EQ(g.SoilDepth(1, 1), -2.0);
    EXPECT_EQ(g.Area(2, 1), 32767.0);
    EXPECT_EQ(g.Direct(2, 1), -4);
    EXPECT_EQ(console, "  -- LANDRIX Input File Version      8.33\n");
  }
}

// Names are read only from 7.03 on. With 7.02, name(-1) is left blank and name(-2) keeps its old
// value. Cover is forced to 1.0 whatever the file holds.
TEST_F(BinaryRestart, Version7NamesFrom703AndZeroDepths) {
  for (bool names : {true, false}) {
    SCOPED_TRACE(names);
    Program() = ProgramParameters{};
    // These preset names show which slots the reader overwrites and which it leaves alone.
    for (int k = 1; k <= 10; ++k) ModelParameters().name(-k) = rio::fixed("kept", 80);
    Rst3Records rst = TwoByOne();
    rst.versionRecord = names ? "  7.03" : "  7.02";
    rst.names = names;
    rst.nodeCD = false;
    rst.params.r(pn::Cover) = 3.0;
    TestGrids grids(3, 2);
    Read(rst, grids);
    EXPECT_EQ(ModelParameters().name(-1), names ? rst.params.name(-1) : std::string(80, ' '));
    EXPECT_EQ(ModelParameters().name(-2), names ? rst.params.name(-2) : rio::fixed("kept", 80));
    EXPECT_EQ(ModelParameters().r(pn::Cover), 1.0);
    EXPECT_EQ(grids.g.cDepth(1, 1), 0.0);
    EXPECT_EQ(grids.g.SoilDepth(2, 1), 0.0);
    // Cell (3, 2) lies outside the 2 by 1 file, so it keeps the value TestGrids gave it.
    EXPECT_EQ(grids.g.SoilDepth(3, 2), -99.0);
    EXPECT_EQ(grids.g.Z(2, 1), 13.0);
  }
}

// The third TestGrids argument fills the depths with 6.0, so the last checks can tell that the
// version-6 read left them alone.
TEST_F(BinaryRestart, FileWithoutProductWordIsVersion633AndGetsEveryUpgrade) {
  ModelParameters().i(18) = 5;
  Rst3Records rst = TwoByOne();
  rst.word.reset();
  rst.v6Layout = true;
  rst.nodeCD = false;
  rst.params.r(pn::b5) = 2.0;
  rst.params.r(pn::b3) = 4.0;
  rst.params.r(pn::m5) = 0.5;
  TestGrids grids(3, 2, 6.0);
  Read(rst, grids);
  EXPECT_EQ(console, "  -- LANDRIX Input File Version      6.33\n");
  const ParameterBlock& p = ModelParameters();
  EXPECT_EQ(p.r(pn::b5), 1.0);
  EXPECT_EQ(p.r(pn::FactMax), 1.0e6);
  EXPECT_EQ(p.i(18), 5);          // the binary version-6 body leaves unread parameters alone
  EXPECT_EQ(p.r(pn::GridXY), 1.0);  // 54 is not in a version-6 file: the default stays
  EXPECT_EQ(grids.g.Z(1, 1), 12.0);
  EXPECT_EQ(grids.g.cDepth(1, 1), 6.0);   // version 6 leaves the depths untouched
  EXPECT_EQ(grids.g.SoilDepth(2, 1), 6.0);
}

// Dropping a record gives a premature end, and 40-byte node records give a read error. With IOStop
// 1 the run ends with the message. With IOStop 0 the message is printed and the read still
// finishes.
TEST_F(BinaryRestart, ReadFailuresReportRst3Texts) {
  struct Case {
    const char* what;
    int drop;
    std::optional<std::size_t> shorten;
    const char* message;
  };
  const Case cases[] = {{"last node missing", 1, std::nullopt, "  -- Premature end of RST3 file"},
                        {"node records too short", 0, 40, "  -- Error reading RST3 file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int stop : {1, 0}) {
      console.clear();
      SetIOStop(1, stop);
      Rst3Records rst = TwoByOne();
      rst.dropLastRecords = c.drop;
      rst.shortenNodeRecord = c.shorten;
      TestGrids grids(3, 2);
      Window w{};
      const auto status = ExitOf([&] { w = Read(rst, grids); });
      EXPECT_EQ(status.has_value(), stop == 1);
      if (stop == 1)
        EXPECT_EQ(ErrorText(), Ended(c.message));
      else
        EXPECT_EQ(ConsoleLines().front(), c.message);
      if (stop == 0) {
        // The reader carries on with its closing steps.
        EXPECT_EQ(ConsoleLines().back(), "  -- LANDRIX Input File Version      8.33");
        EXPECT_EQ(w, (Window{1, 2, 1, 1}));
      }
    }
  }
}

// A version record that is not a number ends the run even with IOStop 0. The message names the
// file and the line.
TEST_F(BinaryRestart, BrokenHeaderRecordsEndTheRunNamingTheFile) {
  Rst3Records rst = TwoByOne();
  rst.versionRecord = "  x.yz";
  TestGrids grids(3, 2);
  SetIOStop(1, 0);
  const auto status = ExitOf([&] { Read(rst, grids); });
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Reading the version of an RST3 file failed: file " + path + ", line 2"))
      << console;
}

// The file's b1 of 55 is ignored and the parameters stay at their defaults. The window is not the
// file's 2 by 1 size, yet nodes and fixed points are still read.
TEST_F(BinaryRestart, ReadRestartIntoReadsTheBodyOnly) {
  Rst3Records rst = TwoByOne();
  rst.params.r(pn::b1) = 55.0;
  rst.Write(path);
  TestGrids grids(3, 2);
  Window w{};
  ReadRestartInto(grids.nodes(), path, fixed, false, false, w, false);
  EXPECT_EQ(ModelParameters(), DefaultParameters());
  EXPECT_EQ(w, (Window{1, 40, 1, 40}));
  EXPECT_EQ(grids.g.Z(2, 1), 13.0);
  EXPECT_EQ(fixed.NFixed, 1);
}

}  // namespace
}  // namespace landrix
