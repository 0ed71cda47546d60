/*
 * Checks the two elevation-only readers of RST2 text. readinZRXY fills a single-precision holder
 * whose bounds come from the file or from a window the caller passes. readinZ fills a double grid
 * and also sets scalars, the model's parameter block and the fixed points. Each test writes a 3 x
 * 2 file from ThreeByTwo, sometimes cut or altered. It then compares values, console lines, and
 * whether the run ended under each IOStop setting.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::NumberedNodes;
using testing::Rst2Text;

// A 3 x 2 file whose node n has elevation 100 + n + 0.1.
Rst2Text ThreeByTwo(const std::string& header) {
  Rst2Text rst;
  rst.header = header;
  rst.params = Rst2Text::Sized(DefaultParameters(), 3, 2);
  // Two fixed points, so readinZ's NFixed of 2 and FixedI[1] of 3 can be checked.
  rst.points = {{1, 2}, {3, 1}};
  rst.nodes = NumberedNodes(6);
  // Fields are s0 0.5, ran 0.25, y 1, z, area 7, direct 2, c 0, d 0; node n counted from 0 gets z
  // 101 + n plus .1, so n = 5 gives 106.1.
  for (std::size_t n = 0; n < rst.nodes.size(); ++n)
    rst.nodes[n] = " 0.5 0.25 1 " + std::to_string(101 + n) + ".1 7 2 0 0";
  return rst;
}

class ElevationReaders : public testing::RestartTest {
 protected:
  std::string path = Path("dem.rst2");
  support::RealHolder2D holder;
};

TEST_F(ElevationReaders, ZRXYReadsElevationsAsSinglePrecision) {
  ThreeByTwo("   LANDRIX          8.33").Write(path);
  readinZRXY(holder, path);
  ASSERT_TRUE(holder.allocated());
  EXPECT_EQ(holder.bounds(), (std::array<int, 4>{1, 3, 1, 2}));
  EXPECT_EQ(holder(1, 1), 101.1f);
  EXPECT_EQ(holder(3, 2), 106.1f);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"  -- Opening RST file = " + path,
                                              "   -- LANDRIX InputFile Version       8.33"}));
  EXPECT_EQ(ModelParameters(), DefaultParameters());
}

TEST_F(ElevationReaders, ZRXYHolderBoundsComeFromTheCaller) {
  ThreeByTwo(" VORNIC          8.20").Write(path);
  // File nodes keep their own coordinates inside the wider holder: (2, 2) is node 4, 105.1, while
  // (4, 2) and (2, 3) lie outside the file and stay 0.
  readinZRXY(holder, path, Window{2, 4, 2, 3});
  EXPECT_EQ(holder.bounds(), (std::array<int, 4>{2, 4, 2, 3}));
  EXPECT_EQ(holder(2, 2), 105.1f);
  EXPECT_EQ(holder(3, 2), 106.1f);
  EXPECT_EQ(holder(4, 2), 0.0f);
  EXPECT_EQ(holder(2, 3), 0.0f);
}

TEST_F(ElevationReaders, ZRXYVersionsAndNameLines) {
  struct Case {
    std::string header;
    int nameLines;
    bool v6;
    const char* versionLine;
  };
  // The 7.02 file with one name line and the 7.03 file with ten are both read to the same
  // elevations.
  const Case cases[] = {{" LANDRIX 7.02", 1, false, "   -- LANDRIX InputFile Version       7.02"},
                        {" LANDRIX 7.03", 10, false, "   -- LANDRIX InputFile Version       7.03"},
                        {" LANDRIX 6.50", 0, true, "   -- LANDRIX InputFile Version       6.50"},
                        {"", 0, true, "   -- LANDRIX InputFile Version       6.33"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    console.clear();
    Rst2Text rst = ThreeByTwo(c.header);
    rst.nameLines = c.nameLines;
    if (c.v6) rst.layout = Rst2Text::Layout::V6;
    // rfind finds the blank before the 2 of direct; keeping 2 more characters leaves six values
    // for version 6, keeping 4 leaves seven (no soil depth) for version 7.
    for (std::string& n : rst.nodes) n.resize(n.rfind(" 2 0 0") + (c.v6 ? 2 : 4));
    std::string text = rst.Text();
    // The empty header still wrote a newline; removing it leaves the integers on the first line,
    // which the reader takes as version 6.33.
    if (c.header.empty()) text.erase(0, 1);   // no header line at all
    // The mixed-case extension is still read as RST2.
    testing::WriteFile(Path("dem.RsT2"), text);
    readinZRXY(holder, Path("dem.RsT2"));
    EXPECT_EQ(holder(1, 1), 101.1f);
    EXPECT_EQ(holder(3, 2), 106.1f);
    EXPECT_EQ(ConsoleLines().back(), c.versionLine);
  }
}

TEST_F(ElevationReaders, ZRXYMessages) {
  struct Case {
    std::string name;
    std::string text;
    std::string message;
  };
  std::vector<std::string> lines;
  {
    std::istringstream in(ThreeByTwo(" LANDRIX 8.33").Text());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  auto join = [](std::vector<std::string> ls, std::size_t keep, const std::string& extra) {
    ls.resize(keep);
    std::string t;
    for (const std::string& l : ls) t += l + "\n";
    return t + extra;
  };
  const std::string rst2 = Path("a.rst2");
  // The header takes 28 lines (1 + 4 integer + 10 real + 10 name + 3 point lines). So keeping 29
  // holds the first node, and a bad second node is reported at (2, 1). Keeping 10 stops inside the
  // reals, and keeping 3 puts x where integers are due.
  const Case cases[] = {
      {Path("a.rst3"), "", " RST3 files not supported in readinZRXY"},
      {Path("a.txt"), "", " " + Path("a.txt") + " is not a supported restart file"},
      {rst2, join(lines, 10, ""), "  -- Premature end of RST2 file"},
      {rst2, join(lines, 3, " x\n"), "  -- Error reading RST2 file"},
      {rst2, join(lines, 29, " 1 2 3 x 5 6 7 8\n"), "   -- Error reading RST2 file body @ 2 1"},
      {rst2, join(lines, 29, ""), "  -- Premature end of RST2 file"},
      {rst2, " LANDRIX nine\n", "  -- Error reading RST2 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The .rst3 and .txt cases write no file, so they are refused by name before any opening.
    if (!c.text.empty()) testing::WriteFile(c.name, c.text);
    // With IOStop 1 the message ends the run; with 0 it goes to the console and the call returns.
    for (int stop : {1, 0}) {
      console.clear();
      SetIOStop(1, stop);
      EXPECT_EQ(ExitOf([&] { readinZRXY(holder, c.name); }).has_value(), stop == 1);
      if (stop == 1)
        EXPECT_EQ(ErrorText(), Ended(c.message)) << console;
      else
        EXPECT_TRUE(ConsoleHas(c.message)) << console;
    }
  }
  // A missing file ends the run whatever IOStop says.
  SetIOStop(1, 0);
  ExpectFileError([&] { readinZRXY(holder, Path("none.rst2")); },
                  "Unable TO OPEN the RESTART input file #" + Path("none.rst2") + "#");
}

TEST_F(ElevationReaders, ZRXYSizeTheFileCannotHoldEndsTheRunBeforeAllocating) {
  // 3 by 2147483647 nodes would make a holder of 24 GB.
  Rst2Text rst = ThreeByTwo(" LANDRIX 8.33");
  rst.params.i(pn::Domain_Y) = 2147483647;
  rst.Write(path);
  for (int stop : {1, 0}) {
    console.clear();
    SetIOStop(1, stop);
    // The file has six node records, not 3 × 2147483647, so both IOStop settings end the run with
    // this message and nothing is allocated.
    ExpectFileError([&] { readinZRXY(holder, path); }, "Premature end of RST2 file");
    EXPECT_FALSE(holder.allocated());
  }
}

TEST_F(ElevationReaders, ReadinZReadsElevationsParametersAndPoints) {
  Rst2Text rst = ThreeByTwo("LANDRIX 8.10");
  rst.params.r(pn::b1) = 0.5;
  rst.params.i(pn::DirReg) = 4;
  // A record cut after z still gives Z(3, 1) its 106.1.
  rst.nodes.back() = " 0.5 0.25 1 106.1";   // the rest of a record is not needed
  rst.Write(path);
  Grid<double> Z(4, 3);
  FixedPoints fixed;
  ReadinZScalars s;
  // Seeded with 9 so the test sees which scalars the reader overwrites.
  s.a1 = s.c = 9.0;
  s.m = s.direct = 9;
  // With the last flag true the rows are flipped: node 1 lands at (1, 2) and node 6 at (3, 1).
  readinZ(s, Z, path, fixed, false, true);
  EXPECT_EQ(Z(1, 2), 101.1);
  EXPECT_EQ(Z(3, 1), 106.1);
  EXPECT_EQ(s.a1, 0.5);
  EXPECT_EQ(s.a2, 0.25);
  EXPECT_EQ(s.a3, 1.0);
  EXPECT_EQ(s.direct, 0);
  EXPECT_EQ(s.c, 0.0);
  EXPECT_EQ(s.m, 9);   // version 8 leaves m alone
  EXPECT_EQ(fixed.NFixed, 2);
  EXPECT_EQ(fixed.FixedI[1], 3);
  // The model block becomes the file's block, except that DirReg 4 is read as 1.
  ParameterBlock expected = rst.params;
  expected.i(pn::DirReg) = 1;
  EXPECT_EQ(ModelParameters(), expected);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"  -- Opening RST file = " + path, " -- Input V8 RST2 file",
                                              "   -- LANDRIX InputFile Version       8.10"}));
}

TEST_F(ElevationReaders, ReadinZTakesTheProductWordOnlyInColumnOneOrTwo) {
  for (const char* header : {"VORNIC          8.33", " LANDRIX 8.33"}) {
    ThreeByTwo(header).Write(path);
    Grid<double> Z(3, 2);
    FixedPoints fixed;
    ReadinZScalars s;
    readinZ(s, Z, path, fixed, false, false);
    EXPECT_EQ(Z(3, 2), 106.1) << header;
  }
  // Further right the line is not a header: the file is read as version 6.33.
  ThreeByTwo("  LANDRIX 8.33").Write(path);
  Grid<double> Z(3, 2);
  FixedPoints fixed;
  ReadinZScalars s;
  console.clear();
  SetIOStop(1, 0);
  readinZ(s, Z, path, fixed, false, false);
  EXPECT_TRUE(ConsoleHas("  -- Input V6 RST2 file"));
  EXPECT_TRUE(ConsoleHas("  -- Error reading RST2 file")) << console;
  EXPECT_EQ(ConsoleLines().back(), "   -- LANDRIX InputFile Version       6.33");
}

TEST_F(ElevationReaders, ReadinZMessages) {
  struct Case {
    std::string name;
    std::string text;
    std::string message;
  };
  const Rst2Text v8 = ThreeByTwo(" LANDRIX 8.33");
  Rst2Text v7 = ThreeByTwo(" LANDRIX 7.50");
  Rst2Text big = ThreeByTwo(" LANDRIX 8.33");
  big.params.i(pn::Domain_X) = 4;
  const std::string v8text = v8.Text(), v7text = v7.Text();
  const std::string rst2 = Path("z.rst2");
  // Every case ends the run; version 7 reports header and body faults with one message.
  const Case cases[] = {
      {Path("z.RST3"), "", " RST3 files not supported in readinZ"},
      {Path("z.rsu"), "", Path("z.rsu") + " is not a supported restart file"},
      {rst2, v8text.substr(0, 60), " -- Premature end of RST2 file"},
      {rst2, " LANDRIX 8.33\n x\n", " -- Error reading header of RST2 file"},
      {rst2, v8text.substr(0, v8text.rfind(" 0.5 0.25 1 106.1")) + " 0.5 0.25 1 x\n", "   -- Error reading body of RST2 file 3 2"},
      {rst2, " LANDRIX 7.50\n x\n", " -- Error reading RS2 file"},
      {rst2, v7text.substr(0, v7text.rfind(" 0.5 0.25 1 106.1")) + " 0.5 0.25 1 x\n", " -- Error reading RS2 file"},
      {rst2, v7text.substr(0, 60), " -- Premature end of RST2 file"},
      {rst2, big.Text(), "-- Input RST2 file too big      4     2 for LANDRIX <      3     2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    if (!c.text.empty()) testing::WriteFile(c.name, c.text);
    console.clear();
    Grid<double> Z(3, 2);
    FixedPoints fixed;
    ReadinZScalars s;
    EXPECT_TRUE(ExitOf([&] { readinZ(s, Z, c.name, fixed, false, false); }).has_value());
    EXPECT_EQ(ErrorText(), Ended(c.message));
  }
}

}  // namespace
}  // namespace landrix
