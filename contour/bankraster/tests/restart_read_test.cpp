// bankraster's restart reading: files from the model's writer in every node layout, the
// older and foreign headers, binary files of each version, and every failure text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include <limits>

#include "bankraster_test_support.h"
#include "inout.h"
#include "parameters.h"
#include "restart_read_support.h"
#include "restart_write.h"

namespace {

using namespace bankraster;
using bankraster_test::BankrasterTest;
using landrix::ParameterBlock;
using landrix::testing::Rst2Text;
using landrix::testing::Rst3Node;
using landrix::testing::Rst3Records;
namespace pn = landrix::pn;

class RestartRead : public BankrasterTest {
 protected:
  // Reads the file; the exit status when the reading ends the program, else -1.
  int Read(const std::string& name) {
    // Each case resets state before reading, so no value from an earlier file can carry into a
    // later check.
    return ExitStatus([&] { ReadRestart(con, name, state); });
  }
  RestartState state;
};

// A 3 x 2 model grid with values that tell the nodes apart.
landrix::ModelGrids ModelNodes(double area) {
  // n numbers the nodes 1 to 6 row by row with i fastest, so every value shows which node landed
  // where. For example, (3, 2) is n = 6, which gives Z 106 and Direct 5.
  landrix::ModelGrids g = landrix::testing::MakeGrids(3, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) {
      const int n = i + 3 * (j - 1);
      g.s0(i, j) = 0.5 * n;
      g.RanField(i, j) = 0.25;
      g.Y(i, j) = 1.0;
      g.Z(i, j) = 100.0 + n;
      g.Area(i, j) = area * n;
      g.Direct(i, j) = n == 6 ? 5 : 3;
      g.cDepth(i, j) = 7.0;
      g.SoilDepth(i, j) = 8.0;
      g.Domain(i, j) = 1;
    }
  return g;
}

// The 3 x 2 domain matches ModelNodes. The read-back checks expect GridXY 2.5 and the names to be
// kept as written.
ParameterBlock ModelBlock(int modeErode) {
  ParameterBlock p = landrix::DefaultParameters();
  p.i(pn::Domain_X) = 3;
  p.i(pn::Domain_Y) = 2;
  p.i(pn::ModeErode) = modeErode;
  p.r(pn::GridXY) = 2.5;
  p.r(pn::East) = 100.0;
  p.name(pn::Directions) = rio::fixed("banks.dir", 80);
  return p;
}

TEST_F(RestartRead, FilesOfTheModelsWriterInEveryNodeLayout) {
  struct Case {
    const char* what;
    int modeErode;
    double area;
    bool mask;
    double s0Of1;    // node 1's s0 (negative: the writer falls back to a free-form record)
    double areaOf2;  // node 2's area as read
  };
  // Node 2's area is 6.75 x 2 = 13.5. Only the wide layout keeps the fraction; the others read
  // back 13.
  const Case cases[] = {
      {"narrow 8.33", 0, 6.75, false, 0.5, 13.0},          // Area leaves the writer truncated
      {"wide", 20, 6.75, false, 0.5, 13.5},                // Area E16.10, two blanks before Direct
      {"fallback record", 0, 6.75, false, -0.5, 13.0},     // node 1 in free form, Area real
      {"masked", 0, 6.75, true, 0.0, 13.0},                // node 1 "0 0 0 0 0 5 0 0"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    landrix::ModelGrids g = ModelNodes(c.area);
    if (c.s0Of1 < 0) g.s0(1, 1) = c.s0Of1;
    if (c.mask) g.Domain(1, 1) = 0;
    landrix::FixedPoints fixed;
    fixed.NFixed = 2;
    // The second fixed point has a negative I, and it must read back exactly as written.
    fixed.FixedI[0] = 2, fixed.FixedJ[0] = 1, fixed.FixedI[1] = -3, fixed.FixedJ[1] = 2;
    const ParameterBlock p = ModelBlock(c.modeErode);
    landrix::RestartWriteOptions options;
    options.mask = c.mask;
    landrix::WriteRST2(g, Path("model.rst2"), fixed, p, options);

    state = RestartState{};
    ASSERT_EQ(Read(Path("model.rst2")), -1) << con.text();
    // The version is held at float precision, so it is compared with 8.33f widened to double.
    EXPECT_EQ(state.version, double(8.33f));
    EXPECT_TRUE(Printed("  -- Input V7 RST2 file"));
    EXPECT_TRUE(Printed("  -- LANDRIX InputFile Version       8.33"));
    EXPECT_EQ(state.params.ints, p.ints);
    EXPECT_EQ(state.params.r(pn::GridXY), 2.5);
    EXPECT_EQ(state.params.names, p.names);
    EXPECT_EQ(state.fixed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}, {-3, 2}}));
    EXPECT_EQ(state.s0(1, 1), c.s0Of1);
    EXPECT_EQ(state.Z(1, 1), c.mask ? 0.0 : 101.0);
    EXPECT_EQ(state.Direct(1, 1), c.mask ? 5 : 3);
    EXPECT_EQ(state.Area(2, 1), c.areaOf2);
    EXPECT_EQ(state.Z(3, 2), 106.0);
    EXPECT_EQ(state.RanField(3, 2), 0.25);
    EXPECT_EQ(state.Direct(3, 2), 5);
    // The console is cleared so that the next case's Printed checks see only that case's lines.
    con.clear_text();
  }
}

TEST_F(RestartRead, HeaderlessFileIsVersionSixWithEveryAdjustment) {
  Rst2Text t;
  t.layout = Rst2Text::Layout::V6;
  t.nameLines = 0;
  // With b5 8, b3 4 and m5 1.5, the version-6 adjustment gives 8 / 4^1.5 = 8 / 8 = 1.
  t.params.r(pn::b5) = 8.0, t.params.r(pn::b3) = 4.0, t.params.r(pn::m5) = 1.5;
  t.params.r(pn::dZTHold) = 3.0;
  t.params.r(pn::YFix) = 0.0;
  t.params.r(36) = 9.0;
  // The last node writes Area and Direct in real form ("4.0", "3.0"), and they must still read as
  // 4 and 3.
  t.nodes = {" 0.1 0.2 0.3 10.0 4 3", " 0.1 0.2 0.3 11.0 4 3", " 0.1 0.2 0.3 12.0 4 3", " 0.1 0.2 0.3 13.0 4.0 3.0"};
  const std::string text = t.Text();
  // Dropping the first line removes the header, so the file is taken as version 6.33 and every
  // version adjustment applies.
  testkit::WriteFile(Path("old.rst2"), text.substr(text.find('\n') + 1));

  ASSERT_EQ(Read(Path("old.rst2")), -1) << con.text();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  -- Input V6 RST2 file", "  -- LANDRIX InputFile Version       6.33"}));
  const ParameterBlock& p = state.params;
  EXPECT_EQ(p.r(pn::b5), 1.0);   // 8 / 4^1.5
  EXPECT_EQ(p.r(pn::FactMax), 1.0e6);
  EXPECT_EQ(p.r(pn::dZTHold), 0.0);
  EXPECT_EQ(p.r(pn::YFix), 1.0);
  EXPECT_EQ(p.r(36), 1.0);
  EXPECT_EQ(p.r(pn::m3), 1.0);
  EXPECT_EQ(p.r(pn::GridXY), 1.0);
  EXPECT_EQ(p.r(pn::BulkDen), 1.0);
  EXPECT_EQ(p.i(pn::ModeMCarlo), 0);   // beyond the eight integers of version 6
  EXPECT_EQ(p.r(pn::SoilRate), 0.0);
  for (const std::string& name : p.names) EXPECT_EQ(name, std::string(80, ' '));
  EXPECT_EQ(state.Z(2, 2), 13.0);
  EXPECT_EQ(state.Area(2, 2), 4.0);

  // Read again from its start, a pipe's bytes come from where its one opening kept them.
  ASSERT_EQ(::mkfifo(Path("pipe.rst2").c_str(), 0600), 0);
  // Opening a FIFO blocks until the other end opens it, so the writer runs on its own thread and
  // is joined only after Read returns.
  std::thread writer([&] { testkit::WriteFile(Path("pipe.rst2"), text.substr(text.find('\n') + 1)); });
  state.reset();
  con.clear_text();
  const int status = Read(Path("pipe.rst2"));
  writer.join();
  ASSERT_EQ(status, -1) << con.text();
  EXPECT_EQ(state.Z(2, 2), 13.0);
  EXPECT_EQ(state.params.r(pn::b5), 1.0);
}

// The version 7.02 file holds one name line. The VORNIC header, and the header without a leading
// blank, are both read with ten name lines.
TEST_F(RestartRead, OneNameBelow703AndTheVornicHeader) {
  struct Case {
    std::string header;
    int nameLines;
    double version;
    const char* secondName;
  };
  for (const Case& c : {Case{" LANDRIX         7.02              ", 1, double(7.02f), ""},
                        Case{" VORNIC          7.04", 10, double(7.04f), "second"},
                        Case{"LANDRIX          8.10", 10, double(8.10f), "second"}}) {
    SCOPED_TRACE(c.header);
    Rst2Text t;
    t.header = c.header;
    t.nameLines = c.nameLines;
    t.params.name(-1) = rio::fixed("first", 80);
    t.params.name(-2) = rio::fixed("second", 80);
    t.params.r(pn::BulkDen) = 2.0;
    t.nodes = landrix::testing::NumberedNodes(4);   // eight values: the last two skipped
    t.Write(Path("named.rst2"));
    state = RestartState{};
    ASSERT_EQ(Read(Path("named.rst2")), -1) << con.text();
    EXPECT_EQ(state.version, c.version);
    EXPECT_EQ(state.params.name(-1), rio::fixed("first", 80));
    EXPECT_EQ(state.params.name(-2), rio::fixed(c.secondName, 80));
    EXPECT_EQ(state.params.r(pn::BulkDen), 2.0);
    EXPECT_EQ(state.Z(2, 2), 104.0);
    EXPECT_EQ(state.Area(2, 2), 40.0);
    EXPECT_EQ(state.Direct(2, 2), 3);
  }
}

// A binary file prints only its version line. A file without a header word reads as 6.33. Version
// 6 records hold no GridXY, so it falls back to 1, and files without names leave the first name
// blank.
TEST_F(RestartRead, BinaryFilesOfEveryVersion) {
  struct Case {
    const char* what;
    std::optional<std::string> word;
    const char* version;
    bool v6, names, nodeCD;
    double read;
  };
  const Case cases[] = {
      {"v6", "LAND", "  6.40", true, false, false, double(6.40f)},
      {"no header word", std::nullopt, "", true, false, false, double(6.33f)},
      {"v7 without names", "VORN", "  7.02", false, false, false, double(7.02f)},
      {"v7", "LAND", "  7.04", false, true, false, double(7.04f)},
      {"v8", "LAND", "  8.33", false, true, true, double(8.33f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rst3Records r;
    r.word = c.word;
    r.versionRecord = c.version;
    r.v6Layout = c.v6;
    r.names = c.names;
    r.nodeCD = c.nodeCD;
    r.params.name(-1) = rio::fixed("first", 80);
    r.params.r(pn::GridXY) = 2.0;
    r.points = {{1, 2}};
    // Node n has z 10 + n and area -n, so node 4, at (2, 2), reads Z 14 and Area -4.
    for (int n = 1; n <= 4; ++n) r.nodes.push_back(Rst3Node{0.1, 0.2, 0.3, 10.0 + n, std::int16_t(-n), 3, 7, 8});
    r.Write(Path("bin.rst3"));
    state = RestartState{};
    ASSERT_EQ(Read(Path("bin.rst3")), -1) << con.text();
    EXPECT_EQ(Lines(), std::vector<std::string>{VersionLine(c.read)});
    EXPECT_EQ(state.version, c.read);
    EXPECT_EQ(state.params.i(pn::Domain_X), 2);
    EXPECT_EQ(state.params.r(pn::GridXY), c.v6 ? 1.0 : 2.0);   // version 6 holds no GridXY
    EXPECT_EQ(state.params.name(-1), rio::fixed(c.names ? "first" : "", 80));
    EXPECT_EQ(state.fixed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
    EXPECT_EQ(state.Z(2, 2), 14.0);
    EXPECT_EQ(state.Area(2, 2), -4.0);
    EXPECT_EQ(state.Direct(2, 2), 3);
    con.clear_text();
  }
}

// Text failures use a good 2 x 2 file with a single change. binShort lacks its last record, and
// binNarrow's node record is shortened.
TEST_F(RestartRead, EveryFailureEndsWithItsLine) {
  Rst2Text good;
  good.header = " LANDRIX         7.04";
  good.nodes = {" 0 0 0 1 1 5", " 0 0 0 1 1 5", " 0 0 0 1 1 5", " 0 0 0 1 1 5"};
  Rst2Text shortFile = good;
  shortFile.nodes.pop_back();
  Rst2Text badArea = good;
  badArea.nodes[2] = " 0 0 0 1 x 5";
  Rst2Text tooBig = good;
  tooBig.params.i(pn::Domain_X) = 501;
  Rst2Text noGrid = good;
  noGrid.params.i(pn::Domain_Y) = 0;
  Rst2Text badVersion = good;
  badVersion.header = " LANDRIX  seven";
  Rst3Records binShort;
  binShort.nodes.resize(4);
  binShort.dropLastRecords = 1;
  Rst3Records binNarrow;
  binNarrow.nodes.resize(4);
  binNarrow.shortenNodeRecord = 30;

  struct Case {
    const char* what;
    std::string name;
    std::string line;
  };
  const std::string unsupported = " is not a supported restart file";
  // A name with an unsupported ending is padded to 40 columns in the message: 10 + 30, 3 + 37 and
  // 8 + 32. Only the first word's ending is judged, so "a b.rst2" fails on "a". The missing file
  // none.rst2 is never written.
  const std::vector<Case> cases = {
      {"mixed-case ending", "model.Rst2", " FATAL ERROR model.Rst2" + std::string(30, ' ') + unsupported},
      {"first word too short", "a.r", " FATAL ERROR a.r" + std::string(37, ' ') + unsupported},
      {"ending of a later word", "a b.rst2", " FATAL ERROR a b.rst2" + std::string(32, ' ') + unsupported},
      {"missing", Path("none.rst2"), "  -- Unable TO OPEN the RESTART input file"},
      {"short text", Path("short.rst2"), "  -- Premature END TO RST2 file"},
      {"empty text", Path("empty.rst2"), "  -- Premature END TO RST2 file"},
      {"bad area", Path("area.rst2"), "  -- Error reading RST2 file"},
      {"bad version", Path("version.rst2"), "  -- Error reading RST2 file"},
      {"grid too big", Path("big.rst2"), "  -- Grid of the RESTART file 501 x 2 nodes: from 1 to 500 each way"},
      {"no grid", Path("nogrid.rst2"), "  -- Grid of the RESTART file 2 x 0 nodes: from 1 to 500 each way"},
      {"short binary", Path("short.rst3"), "  -- Premature END TO RST3 file"},
      {"narrow binary record", Path("narrow.rst3"), "  -- Error reading RST3 file"},
  };
  shortFile.Write(Path("short.rst2"));
  testkit::WriteFile(Path("empty.rst2"), "");
  badArea.Write(Path("area.rst2"));
  badVersion.Write(Path("version.rst2"));
  tooBig.Write(Path("big.rst2"));
  noGrid.Write(Path("nogrid.rst2"));
  binShort.Write(Path("short.rst3"));
  binNarrow.Write(Path("narrow.rst3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state = RestartState{};
    con.clear_text();
    EXPECT_EQ(Read(c.name), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.line);
    EXPECT_EQ(lines.back(), "Stop - Program terminated.");
  }
}

// A NaN or infinite value is refused as the model's readers refuse it, naming the file and
// the node (or the parameter), text and binary alike.
TEST_F(RestartRead, NonFiniteValuesAreRefusedNamingFileAndNode) {
  // The spoiled node maps to (i, j) with i fastest on the 2 x 2 grid: node 3 is (1, 2) and node 2
  // is (2, 1).
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    bool binary;
    int node;        // 1..4 spoils that node's elevation (2 x 2 grid); 0 the header's TimeStep
    double value;
    std::string where;
  };
  const Case cases[] = {
      {"NaN elevation, text", false, 3, nan, "Z of node (1,2)"},
      {"infinite header value, text", false, 0, inf, "Parameter 43 (TimeStep)"},
      {"NaN elevation, binary", true, 2, nan, "Z of node (2,1)"},
      {"infinite header value, binary", true, 0, -inf, "Parameter 43 (TimeStep)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = Path(c.binary ? "bad.rst3" : "bad.rst2");
    if (c.binary) {
      Rst3Records rec;
      rec.nodes.resize(4);
      if (c.node > 0) rec.nodes[static_cast<std::size_t>(c.node - 1)].z = c.value;
      if (c.node == 0) rec.params.r(pn::TimeStep) = c.value;
      rec.Write(name);
    } else {
      Rst2Text rst;
      rst.header = " LANDRIX         7.04";
      rst.nodes = {" 0 0 0 1 1 5", " 0 0 0 1 1 5", " 0 0 0 1 1 5", " 0 0 0 1 1 5"};
      // The text case writes the literal "NaN" in the Z field; c.value is used only for the binary
      // node and the header.
      if (c.node > 0) rst.nodes[static_cast<std::size_t>(c.node - 1)] = " 0 0 0 NaN 1 5";
      if (c.node == 0) rst.params.r(pn::TimeStep) = c.value;
      rst.Write(name);
    }
    state = RestartState{};
    con.clear_text();
    EXPECT_EQ(Read(name), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "  -- Non-finite value (NaN or Infinity) in " + name + ": " + c.where);
    EXPECT_EQ(lines.back(), "Stop - Program terminated.");
  }
}

// The result counts from column 1 and includes leading blanks, so "  a.rst2" gives 8. It is capped
// at 80 columns and gives 0 for an empty string.
TEST(TokenEnd, LastColumnOfTheFirstWord) {
  EXPECT_EQ(TokenEnd("a.rst2 more"), 6);
  EXPECT_EQ(TokenEnd("  a.rst2"), 8);
  EXPECT_EQ(TokenEnd(""), 0);
  EXPECT_EQ(TokenEnd(std::string(90, 'x')), 80);
}

// Each row is a version at which one adjustment stops applying. b5 is rescaled only at 6.33.
// dZTHold and m3 change through 6.38, FactMax through 6.41, YFix through 6.42 and BulkDen through
// 7.0. GridXY 0 becomes 1, and East and North are zeroed at every version.
TEST(VersionAdjustments, EachRowAtItsInclusiveThreshold) {
  struct Case {
    float version;
    double b5, factMax, dZTHold, yFix, m3, bulkDen;
  };
  // b5 = 8, b3 = 4, m5 = 1.5, FactMax 5, dZTHold 3, YFix 0, m3 2, BulkDen 2 before.
  const Case cases[] = {
      {6.33f, 1.0, 1.0e6, 0.0, 1.0, 1.0, 1.0}, {6.38f, 8.0, 1.0e6, 0.0, 1.0, 1.0, 1.0},
      {6.41f, 8.0, 1.0e6, 3.0, 1.0, 2.0, 1.0}, {6.42f, 8.0, 5.0, 3.0, 1.0, 2.0, 1.0},
      {7.0f, 8.0, 5.0, 3.0, 0.0, 2.0, 1.0},    {7.01f, 8.0, 5.0, 3.0, 0.0, 2.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ParameterBlock p;
    p.names.fill(rio::fixed("name", 80));
    p.r(pn::b5) = 8.0, p.r(pn::b3) = 4.0, p.r(pn::m5) = 1.5, p.r(pn::FactMax) = 5.0, p.r(pn::dZTHold) = 3.0;
    p.r(pn::m3) = 2.0, p.r(pn::BulkDen) = 2.0, p.r(pn::GridXY) = 0.0, p.r(pn::East) = 7.0, p.r(pn::North) = 9.0;
    const double v = double(c.version);
    // This mirrors reading: the pre-7 fix runs only below kVersion7, while the version-7 fix
    // always runs. Names are blanked only below version 7.
    if (v < kVersion7) FixRestartVersion(v, p);
    FixRestartVersion7(v, p);
    EXPECT_EQ(p.r(pn::b5), c.b5);
    EXPECT_EQ(p.r(pn::FactMax), c.factMax);
    EXPECT_EQ(p.r(pn::dZTHold), c.dZTHold);
    EXPECT_EQ(p.r(pn::YFix), c.yFix);
    EXPECT_EQ(p.r(pn::m3), c.m3);
    EXPECT_EQ(p.r(pn::BulkDen), c.bulkDen);
    EXPECT_EQ(p.r(pn::GridXY), 1.0);
    EXPECT_EQ(p.r(pn::East), 0.0);
    EXPECT_EQ(p.r(pn::North), 0.0);
    EXPECT_EQ(p.names[0], rio::fixed(v < kVersion7 ? "" : "name", 80));
  }
}

}  // namespace
