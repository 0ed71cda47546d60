#include "starting_files.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boundary_outlets.h"
#include "dem_inputs.h"
#include "model_restart_grids.h"
#include "model_test.h"
#include "parameter_pages.h"
#include "prep_run_fixture.h"
#include "raw_grid_nodes.h"
#include "standard_dialogs.h"
#include "recordio.h"
#include "starting_file_names.h"
#include "starting_restart_head.h"

namespace prep {
namespace {

using testkit::ReadFile;
using testkit::WriteFile;

// Records before the first node: header, 4 integer, 10 real and 10 name records, the
// fixed-node count and the fixed node.
constexpr std::size_t kHeadRecords = 27;
const std::string kMasked = " 0 0 0 -2 0 0 0 0";

std::string Padded(const std::string& s) { return rio::fixed(s, kNameWidth); }

std::string NodeWith(double z) { return " 0 0 0 " + rio::free_real64_exact(z) + " 0 0 0 0"; }

// A gridded XYZ file of nx by ny points at spacing d from (500, 200), listed x first or y
// first, each way rising or falling.
std::string XyzText(int nx, int ny, double d, const std::function<double(int, int)>& z, bool xFirst,
                    bool xFalls = false, bool yFalls = false) {
  return testing::ListedXyz(nx, ny, 500, 200, d, xFirst, xFalls, yFalls, z);
}

// A gridded raw file of the given grid records, with only "elevation" listed unless the
// variables are given.
std::string RawText(int nx, int ny, const std::vector<std::string>& grid, const std::string& eol = "\n",
                    const std::string& variables = "elevation") {
  std::string t = "par er=0.0," + std::to_string(10 * (nx - 1)) + " nr=0.0," + std::to_string(10 * (ny - 1)) +
                  " var=" + variables + eol + "line " + std::to_string(nx) + " " + std::to_string(ny) + eol +
                  "time 0" + eol;
  for (const std::string& g : grid) t += g + eol;
  return t;
}

class StartingFilesTest : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    params().Real(54) = 7.5;   // GridXY on the pages
    params().File(-1) = "erosion.model";
    params().File(-5) = "monte.carlo";   // on no page
  }
  static shell::ParameterSet& params() { return shell::CurrentParameters(); }

  void UseGriddedXyz(const std::string& file, int pointsX, int pointsY, double spacing, int step, bool xFirst) {
    RunPrepState& s = RunPrep();
    s.InputKind = "grd1";
    s.GriddedXyzName = Padded(Path(file));
    s.InputNx = pointsX + 1;
    s.InputNy = pointsY + 1;
    s.InputGridSpacing = spacing;
    s.SubsampleStep = step;
    s.XRunsFirst = xFirst;
    s.XFalls = s.YFalls = false;
    s.InputCorner = {500.0, 200.0};   // as XyzText lays the points
    s.EastRange = {500.0, 500.0 + (pointsX - 1) * spacing};
    s.NorthRange = {200.0, 200.0 + (pointsY - 1) * spacing};
  }
  void UseRaw(const std::string& file, int nx, int ny, std::array<int, 10> columns = {-1, -1, -1, 1, -1, -1, -1, -1, -1, -1}) {
    RunPrepState& s = RunPrep();
    s.InputKind = "raw ";
    s.RawGridName = Padded(Path(file));
    s.InputNx = nx;
    s.InputNy = ny;
    s.InputGridSpacing = 10.0;   // as RawText lays the nodes
    s.InputCorner = {0.0, 0.0};
    s.RawColumnMap = columns;
  }
  void Output(const std::string& name) { shell::OutputDetails().outputName = Padded(Path(name)); }
  std::vector<std::string> Nodes(const std::string& restart) const {
    const std::vector<std::string> lines = Lines(Path(restart));
    return {lines.begin() + std::min(kHeadRecords, lines.size()), lines.end()};
  }
};

TEST(StartingNames, FromTheOutputNameOrTheLastRestartName) {
  struct Case {
    const char* restart;
    const char* output;
    const char* startName;
    const char* boundaryName;
  };
  const Case cases[] = {
      {"", "run1", "run1-start.rst2", "run1.bnd"},
      {"", "run1.rst2", "run1-start.rst2", "run1.bnd"},
      {"", "run1.RST2", "run1.RST2-start.rst2", "run1.RST2.bnd"},
      {"", "", "-start.rst2", ".bnd"},
      {"", "run1.raw", "run1-start.rst2", "run1.bnd"},   // a raw output's name
      {"run1-start.rst2", "other", "run1-start.rst2", "run1.bnd"},   // an earlier preparation's
      {"a-start-start.rst2", "a-start", "a-start-start.rst2", "a-start.bnd"},
      {"-start.rst2", "", "-start.rst2", ".bnd"},
      {"x.rst2", "run1", "x-start.rst2", "x.bnd"},
  };
  for (const Case& c : cases) {
    const StartingFileNames n = StartingNames(Padded(c.restart), Padded(c.output));
    EXPECT_EQ(n.restart, Padded(c.startName)) << c.restart << " / " << c.output;
    EXPECT_EQ(n.boundary, Padded(c.boundaryName)) << c.restart << " / " << c.output;
  }
  // Each name is an 80-character field: "<80 a>.rst2" is cut to the 80 a, whose base is 75.
  const StartingFileNames cut = StartingNames("", std::string(80, 'a'));
  EXPECT_EQ(cut.restart, std::string(75, 'a') + "-star");
  EXPECT_EQ(cut.boundary, Padded(std::string(75, 'a') + ".bnd"));
}

TEST(StartingHead, FixedFieldsAndWholeValuesWhereAFieldCannotShowThem) {
  testkit::ScratchDir dir;
  shell::ParameterSet p;
  for (int k = 1; k <= 20; ++k) p.Integer(k) = k;
  p.Integer(1) = 1234567890;   // fills I10: would touch the field before
  p.Real(21) = 0.5;
  p.Real(22) = 4.0e-7;         // F15.6 shows 0
  p.Real(23) = 1.0e10;         // too wide for F15.6
  p.Real(24) = 12345678.5;     // fills F15.6
  p.Real(25) = -2.25;
  p.Real(70) = 1.0e6;
  p.File(-1) = "erosion.model";
  rio::TextWriter out;
  ASSERT_TRUE(out.open(dir.file("h.rst2")));
  WriteStartingHead(out, StartRestartVersion(), p);
  ASSERT_TRUE(out.close());
  const std::vector<std::string> lines = testkit::ReadLines(dir.file("h.rst2"));
  ASSERT_EQ(lines.size(), kHeadRecords);
  EXPECT_EQ(lines[0], " LANDRIX         8.04");
  EXPECT_EQ(lines[1], " 1234567890         2         3         4         5         6");
  EXPECT_EQ(lines[4], "        19        20");
  EXPECT_EQ(lines[5], "       0.500000 4E-07 1E+10 12345678.5      -2.250000");
  EXPECT_EQ(lines[6], "       0.000000       0.000000       0.000000       0.000000       0.000000");
  EXPECT_EQ(lines[14], "       0.000000       0.000000       0.000000       0.000000 1000000.000000");
  EXPECT_EQ(lines[15], Padded("erosion.model"));
  EXPECT_EQ(lines[24], std::string(80, ' '));
  EXPECT_EQ(lines[25], "1");
  EXPECT_EQ(lines[26], "1 1");
}

TEST_F(StartingFilesTest, GriddedXyzSubsampledByTwo) {
  // 120 x 80 points 5 m apart; z names the point; one point exactly at -1 is masked.
  const auto z = [](int c, int r) { return c == 6 && r == 4 ? -1.0 : 1000.5 + c + 200.0 * r; };
  WriteFile(Path("site.grid.xyz"), XyzText(120, 80, 5.0, z, true));
  UseGriddedXyz("site.grid.xyz", 120, 80, 5.0, 2, true);
  Output("run1");

  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(params().Integer(3), 61);
  EXPECT_EQ(params().Integer(4), 41);
  EXPECT_EQ(params().Real(54), 10.0);
  EXPECT_EQ(params().Real(55), 490.0) << "node 1 lies one spacing west of the first point";
  EXPECT_EQ(params().Real(56), 190.0);
  EXPECT_EQ(RunPrep().StartRestartName, Padded(Path("run1-start.rst2")));
  EXPECT_EQ(RunPrep().BoundaryFileName, Padded(Path("run1.bnd")));
  EXPECT_EQ(params().File(-5), "") << "a name no page shows goes blank";
  EXPECT_TRUE(ConsoleHas("  --- CreateRst2 File "));

  const std::vector<std::string> head = Lines(Path("run1-start.rst2"));
  EXPECT_EQ(head[0], " LANDRIX         8.04");
  EXPECT_EQ(head[1].substr(20, 20), "        61        41");
  EXPECT_EQ(head[19], std::string(80, ' ')) << "name 5";
  EXPECT_EQ(head[11].substr(60), "     490.000000") << "East";
  EXPECT_EQ(head[12].substr(0, 15), "     190.000000") << "North";
  const std::vector<std::string> nodes = Nodes("run1-start.rst2");
  ASSERT_EQ(nodes.size(), 61u * 41u);
  const auto node = [&](int i, int j) { return nodes[static_cast<std::size_t>((j - 1) * 61 + i - 1)]; };
  EXPECT_EQ(node(4, 5), NodeWith(z(4, 6)));
  EXPECT_EQ(node(2, 2), NodeWith(z(0, 0)));
  EXPECT_EQ(node(61, 41), NodeWith(z(118, 78)));
  EXPECT_EQ(node(5, 4), kMasked) << "elevation -1";
  for (int i = 1; i <= 61; ++i) EXPECT_EQ(node(i, 1), kMasked);
  EXPECT_EQ(node(1, 30), kMasked);

  const std::vector<std::string> bnd = Lines(Path("run1.bnd"));
  ASSERT_EQ(bnd.size(), 2u + 41u);
  EXPECT_EQ(bnd[0], "Generated by Quendo from" + Padded(Path("site.grid.xyz")));
  EXPECT_EQ(bnd[1], "    61    41");
  EXPECT_EQ(bnd[2], std::string(61, '.'));
  EXPECT_EQ(bnd[3], "." + std::string(60, '^'));
  EXPECT_EQ(bnd[5].substr(0, 7), ".^*^.^*") << "row 4: the masked node (5, 4) and its outlets";
  EXPECT_EQ(bnd[10], ".^" + std::string(58, '*') + "^");
  EXPECT_EQ(bnd[42], "." + std::string(60, '^'));

  // A second preparation writes the same pair again, and nothing beside it.
  const auto files = [] {
    return std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
  };
  const auto first = files();
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(RunPrep().StartRestartName, Padded(Path("run1-start.rst2")));
  EXPECT_EQ(RunPrep().BoundaryFileName, Padded(Path("run1.bnd")));
  EXPECT_EQ(files(), first);
}

// Subsampled from the south-west point whichever way the file runs: every order gives the
// files of the grid listed x first from the south-west.
TEST_F(StartingFilesTest, EveryListingOrderGivesTheFilesOfTheSameGrid) {
  const auto z = [](int c, int r) { return (c + r) % 4 == 0 ? -5.0 : 10.25 * c + r; };
  const struct {
    const char* name;
    bool xFirst, xFalls, yFalls;
  } orders[] = {{"x", true, false, false},  {"y", false, false, false}, {"xn", true, false, true},
                {"xe", true, true, false},  {"yne", false, true, true}};
  for (const auto& o : orders) {
    WriteFile(Path(std::string(o.name) + ".grid.xyz"), XyzText(11, 8, 12.7, z, o.xFirst, o.xFalls, o.yFalls));
    UseGriddedXyz(std::string(o.name) + ".grid.xyz", 11, 8, 12.7, 3, o.xFirst);
    RunPrep().XFalls = o.xFalls;
    RunPrep().YFalls = o.yFalls;
    RunPrep().StartRestartName = BlankName();
    Output(o.name);
    ASSERT_TRUE(CreateRst2()) << o.name << ": " << gui.console().back();
  }
  EXPECT_EQ(Lines(Path("x-start.rst2")).size(), kHeadRecords + 5u * 4u);
  const std::vector<std::string> bx = Lines(Path("x.bnd"));
  for (const auto& o : orders) {
    EXPECT_EQ(ReadFile(Path(std::string(o.name) + "-start.rst2")), ReadFile(Path("x-start.rst2"))) << o.name;
    const std::vector<std::string> b = Lines(Path(std::string(o.name) + ".bnd"));
    EXPECT_EQ(std::vector<std::string>(b.begin() + 1, b.end()), std::vector<std::string>(bx.begin() + 1, bx.end()));
  }
}

// The file is read again at preparation: a kept point that no longer lies at its node is
// refused, naming the point, the file and the line.
TEST_F(StartingFilesTest, APointOffItsNodeOrWithoutAFiniteElevationIsRefused) {
  const struct {
    const char* point;   // the point of line 7
    std::string said;
  } cases[] = {
      {"505.1 202.5 8.0", " Point 505.1 202.5 at line 7 of " + Path("o.grid.xyz") +
                              " is off the grid of spacing 2.5 its first points give"},
      {"505.0 202.5 inf", " Non-finite value (NaN or Infinity) in " + Path("o.grid.xyz") + ": line 7"},
      {"505.0 202.5 nan", " Non-finite value (NaN or Infinity) in " + Path("o.grid.xyz") + ": line 7"},
  };
  for (const auto& c : cases) {
    std::string text = XyzText(4, 3, 2.5, [](int c, int r) { return c + r + 1.0; }, true);
    const std::size_t at = text.find("505.0 202.5");
    text.replace(at, text.find('\n', at) - at, c.point);
    WriteFile(Path("o.grid.xyz"), text);
    UseGriddedXyz("o.grid.xyz", 4, 3, 2.5, 1, true);
    Output("o");
    EXPECT_FALSE(CreateRst2()) << c.point;
    EXPECT_EQ(gui.console().back(), c.said);
    EXPECT_FALSE(std::filesystem::exists(Path("o-start.rst2")));
    EXPECT_EQ(params().Real(54), 7.5);
  }
}

TEST_F(StartingFilesTest, RawGridWithWindowsLineEnds) {
  // Inside at i, j = 2..4 and at (3, 1); elevation below 0 elsewhere.
  std::vector<std::string> grid;
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) {
      const bool inside = (i >= 2 && i <= 4 && j >= 2 && j <= 4) || (i == 3 && j == 1);
      grid.push_back(inside ? "grid " + std::to_string(100 * j + i) + ".5" : "grid -1");
    }
  WriteFile(Path("g.grid.raw"), RawText(5, 5, grid, "\r\n"));
  UseRaw("g.grid.raw", 5, 5);
  params().Integer(3) = 50;
  Output("raw1");

  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(params().Integer(3), 5) << "the model sizes its grid from the file";
  EXPECT_EQ(params().Integer(4), 5);
  EXPECT_EQ(params().Real(54), 10.0) << "the file's spacing: the pages' was not typed";
  EXPECT_TRUE(ConsoleHas(" gridx, gridy 5 5"));
  EXPECT_EQ(Lines(Path("raw1.bnd")),
            (std::vector<std::string>{"Generated by Quendo from" + Padded(Path("g.grid.raw")), "     5     5", "..^..",
                                      ".^*^.", ".^*^.", ".^^^.", "....."}));
  const std::vector<std::string> nodes = Nodes("raw1-start.rst2");
  ASSERT_EQ(nodes.size(), 25u);
  EXPECT_EQ(nodes[0], "0 0 0  -0.1000000E+01 0 5 0 0 0  ");
  EXPECT_EQ(nodes[2], "0 0 0   0.1035000E+03 0 5 0 0 0  ");
}

// The corner comes from each input in turn (a raw grid's first node is its west and south
// limit), whatever an earlier input left on the pages; a corner typed on the pages stays.
TEST_F(StartingFilesTest, CornerFromTheInputUnlessTypedOnThePages) {
  const auto corner = [] { return std::array{params().Real(55), params().Real(56)}; };
  WriteFile(Path("c.grid.xyz"), XyzText(4, 3, 5.0, [](int c, int r) { return c + r + 1.0; }, true));
  WriteFile(Path("c.grid.raw"), "par er=3099714.5,3099734.5 nr=10070238.0,10070248.0 var=elevation\nline 3 2\ntime 0\n"
                                "grid 1\ngrid 2\ngrid 3\ngrid 4\ngrid 5\ngrid 6\n");
  params().Real(55) = 100.0;   // loaded, as from a set or a restart: not typed
  UseGriddedXyz("c.grid.xyz", 4, 3, 5.0, 1, true);
  Output("c");
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(corner(), (std::array{495.0, 195.0}));
  UseRaw("c.grid.raw", 3, 2);
  RunPrep().InputCorner = {3099714.5, 10070238.0};
  RunPrep().EastRange = {0.0, 1.0};   // the survey import's window since: not the grid's
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(corner(), (std::array{3099714.5, 10070238.0})) << "the last input's corner, not the first's";
  EXPECT_NE(Lines(Path("c-start.rst2"))[12].find("10070238"), std::string::npos) << "North in the restart";

  TypeOnPages({{55, "7"}});
  UseGriddedXyz("c.grid.xyz", 4, 3, 5.0, 1, true);
  EXPECT_EQ(NoteBeforeWriting(), "East 7.0 on the pages, 495.0 in c.grid.xyz: Prepare again to use the pages' value");
  EXPECT_EQ(NoteBeforeWriting(), "") << "said once";
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(corner(), (std::array{7.0, 195.0})) << "East typed on the pages, North the input's";
  EXPECT_TRUE(ConsoleHas("  --- East 7.0 on the pages, 495.0 in c.grid.xyz: the pages' value is used"));
  EXPECT_EQ(Warning(), "") << "no box once the files are written";
  // A restart input is told the same against its header's corner.
  RunPrep().InputKind = "rst2";
  RunPrep().StartRestartName = Padded("r.rst2");
  RunPrep().RestartFrame = {6, 5, 5.0, 495.0, 195.0};
  EXPECT_EQ(NoteBeforeWriting(), "East 7.0 on the pages, 495.0 in r.rst2: Prepare again to use the pages' value");
}

// A raw grid (and gridded XYZ) keeps a spacing typed on the pages, said once before
// anything is written when it is not the file's; a spacing not typed (loaded from the
// defaults, a set or an earlier input) or typed as 0 is the file's.
TEST_F(StartingFilesTest, SpacingTypedOnThePagesAgainstTheFiles) {
  const struct {
    const char* typed;   // nullptr: left as loaded
    double used;
    const char* note;
  } cases[] = {
      {nullptr, 10.0, ""},
      {"1", 1.0, "Grid resolution 1.0 on the pages, 10.0 in s.grid.raw: Prepare again to use the pages' value"},
      {"10.0", 10.0, ""},
      {"10.000001", 10.0, ""},   // the file's, typed with fewer digits
      {"0", 10.0, ""},
      {"2.5", 2.5, "Grid resolution 2.5 on the pages, 10.0 in s.grid.raw: Prepare again to use the pages' value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "loaded");
    WriteFile(Path("s.grid.raw"), RawText(3, 2, std::vector<std::string>(6, "grid 5")));
    UseRaw("s.grid.raw", 3, 2);
    RunPrep().SaidNote.clear();
    params().Real(54) = 7.5;   // loaded: a text typed as it stands is no edit
    shell::LoadParameterField(54);
    if (c.typed) TypeOnPages({{54, c.typed}});
    Output("s");
    RunPrep().StartRestartName = BlankName();
    std::filesystem::remove(Path("s-start.rst2"));
    EXPECT_EQ(NoteBeforeWriting(), c.note);
    ASSERT_TRUE(CreateRst2());
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ(params().Real(54), c.used);
    EXPECT_EQ(Lines(Path("s-start.rst2"))[11].substr(45, 15), rio::F(c.used, 15, 6)) << "GridXY in the restart";
  }
  // A changed value is said again.
  TypeOnPages({{54, "3"}});
  EXPECT_EQ(NoteBeforeWriting(), "Grid resolution 3.0 on the pages, 10.0 in s.grid.raw: Prepare again to use the pages' value");
  TypeOnPages({{55, "1"}, {56, "2"}});
  EXPECT_EQ(NoteBeforeWriting(), "Grid resolution 3.0 on the pages, 10.0 in s.grid.raw; East 1.0 on the pages, 0.0 in "
                                 "s.grid.raw; North 2.0 on the pages, 0.0 in s.grid.raw: Prepare again to use the pages' values");
  // Files that cannot be written: the pages and the preparation stay as they were.
  std::filesystem::remove(Path("s-start.rst2"));
  std::filesystem::create_directory(Path("s-start.rst2"));
  RunPrep().StartRestartName = BlankName();
  EXPECT_FALSE(CreateRst2());
  EXPECT_TRUE(ConsoleHas("  --- Grid resolution 3.0 on the pages, 10.0 in s.grid.raw; East 1.0 on the pages, 0.0 in "
                         "s.grid.raw; North 2.0 on the pages, 0.0 in s.grid.raw: the pages' values are used"));
  EXPECT_EQ(params().Real(54), 3.0);
  EXPECT_TRUE(shell::ParameterTyped(54));
  EXPECT_EQ(shell::WarningBoxes().warningBoxId, 0);
}

TEST(RawNodeRecords, FieldByFieldFromTheColumnMap) {
  struct Case {
    const char* record;
    std::array<int, 10> columns;
    const char* node;
  };
  const std::array<int, 10> elevationOnly = {-1, -1, -1, 1, -1, -1, -1, -1, -1, -1};
  const std::array<int, 10> named = {1, 2, 3, 4, 5, 6, 7, 8, -1, -1};
  const Case cases[] = {
      {"grid 1234.5678", elevationOnly, "0 0 0   0.1234568E+04 0 5 0 0 0  "},
      {"grid 0.5, 1 2 100 12.7 3 0.25 -1", named,
       "  0.5000000E+00   0.1000000E+01   0.2000000E+01   0.1000000E+03     12      3   0.2500000E+00  "
       "-0.1000000E+01 0  "},
      // Area too large for I6 is written whole; a direction is made whole as the model does.
      {"grid 1 2 3 4 15000000 -4", named,
       "  0.1000000E+01   0.2000000E+01   0.3000000E+01   0.4000000E+01 15000000     -3   0.0000000E+00   "
       "0.0000000E+00 0  "},
      // Elevation in column 11: not read, so the field keeps its default.
      {"grid 1 2 3 4 5 6 7 8 9 10 11", {-1, -1, -1, 11, -1, -1, -1, -1, -1, -1}, "0 0 0 0 0 5 0 0 0  "},
      // Elevation in column 3 of a record that ends after column 2: 0.
      {"grid 1 2", {-1, -1, -1, 3, -1, -1, -1, -1, -1, 2}, "0 0 0   0.0000000E+00 0 5 0 0 0   0.2000000E+01"},
      // A three-digit exponent keeps its letter, one column beyond the field.
      {"grid 2.625e-103 -1.5E+120 4.9e-324 1e-99", {1, -1, -1, 2, -1, -1, 3, 4, -1, -1},
       "  0.2625000E-102 0 0  -0.1500000E+121 0 5   0.4940656E-323   0.1000000E-98 0  "},
  };
  for (const Case& c : cases) {
    RawValues v{};
    ASSERT_TRUE(ReadGridValues(c.record, v)) << c.record;
    std::string line;
    BuildRawNodeRecord(v, c.columns, line);
    EXPECT_EQ(line, c.node) << c.record;
  }
  RawValues v{};
  EXPECT_FALSE(ReadGridValues("grid 1.5 x7", v));
}

// Values of three-digit exponents in a raw grid reach the starting file with their letter:
// a strict reader (from_chars over the whole token) takes every number of every node record,
// and the model's reader reads the values themselves.
TEST_F(StartingFilesTest, RawValuesOfThreeDigitExponentsReadBackInEveryReader) {
  const double slope[] = {2.625e-103, 1.5e-120, 4.9e-324, 0.0125};
  const double elevation[] = {3.5e-110, 1.25e+120, 12.5, 7.5e-101};
  std::vector<std::string> grid;
  for (int k = 0; k < 4; ++k)
    grid.push_back("grid " + rio::free_real64_exact(slope[k]) + " " + rio::free_real64_exact(elevation[k]));
  WriteFile(Path("e.grid.raw"), RawText(2, 2, grid, "\n", "slope,elevation"));
  UseRaw("e.grid.raw", 2, 2, {-1, -1, -1, 2, -1, -1, 1, -1, -1, -1});
  Output("e");
  ASSERT_TRUE(CreateRst2());

  const std::vector<std::string> nodes = Nodes("e-start.rst2");
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0], "0 0 0   0.3500000E-109 0 5   0.2625000E-102 0 0  ");
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    std::vector<double> values;
    for (std::size_t at = nodes[k].find_first_not_of(' '); at != std::string::npos;) {
      const std::size_t end = std::min(nodes[k].find(' ', at), nodes[k].size());
      double v = std::nan("");
      const auto r = std::from_chars(nodes[k].data() + at, nodes[k].data() + end, v);
      EXPECT_TRUE(r.ec == std::errc() && r.ptr == nodes[k].data() + end) << nodes[k].substr(at, end - at);
      values.push_back(v);
      at = nodes[k].find_first_not_of(' ', end);
    }
    EXPECT_EQ(values, (std::vector<double>{0, 0, 0, elevation[k], 0, 5, slope[k], 0, 0})) << nodes[k];
  }

  testkit::SupportSession model;
  testing::ModelRestart read;
  testing::ReadModelRestart(Path("e-start.rst2"), 2, 2, read);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(read.grids.Z(k % 2 + 1, k / 2 + 1), elevation[k]);
    EXPECT_EQ(read.grids.cDepth(k % 2 + 1, k / 2 + 1), slope[k]);
  }
}

// Grid records fewer or more than the grid's nodes: one lost or doubled record would put
// every node after it a node off.
TEST_F(StartingFilesTest, RawFileProblemsLeaveTheStateAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::string> grid;
    bool written;
    const char* error = "";   // the console's last line, when given
  };
  const std::vector<std::string> six(6, "grid 5");
  std::vector<std::string> seven = six;
  seven.push_back("grid 5");
  std::vector<std::string> nextFrame = six;
  for (const char* r : {"time 2", "newgrid", "grid x", "grid 5"}) nextFrame.push_back(r);
  std::vector<std::string> nine = seven;
  nine.insert(nine.end(), {"grid 5", "grid 5", "end"});
  const Case cases[] = {
      {"too few grid records", std::vector<std::string>(5, "grid 5"), false,
       "Premature end of grid records in r.grid.raw after line 8: 5 grid records for 3 by 2 nodes"},
      {"a record that is not a grid record", {"grid 5", "grid 5", "time 2", "grid 5", "grid 5", "grid 5"}, false,
       "Premature end of grid records in r.grid.raw at line 6: 2 grid records for 3 by 2 nodes"},
      {"no grid records", {}, false},
      {"a value that is not a number", {"grid 5", "grid x", "grid 5", "grid 5", "grid 5", "grid 5"}, false},
      {"a value that is not finite", {"grid 5", "grid 5", "grid 5", "grid -inf", "grid 5", "grid 5"}, false,
       "Non-finite value (NaN or Infinity) in r.grid.raw: line 7"},
      {"no value", {"grid 5", "grid 5", "grid 5", "grid 5", "grid 5", "grid NaN"}, false,
       "Non-finite value (NaN or Infinity) in r.grid.raw: line 9"},
      {"one grid record too many", seven, false,
       "Too many grid records in r.grid.raw at line 10: 7 grid records for 3 by 2 nodes"},
      {"three too many", nine, false, "Too many grid records in r.grid.raw at line 10: 9 grid records for 3 by 2 nodes"},
      {"records after the grid's are not read", nextFrame, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Path("r-start.rst2"));
    const std::size_t from = gui.console().size();
    WriteFile(Path("r.grid.raw"), RawText(3, 2, c.grid));
    UseRaw("r.grid.raw", 3, 2);
    params().Integer(3) = 50;
    params().File(-5) = "monte.carlo";
    Output("r");
    RunPrep().StartRestartName = BlankName();
    EXPECT_EQ(CreateRst2(), c.written) << c.what;
    if (c.written) continue;
    EXPECT_EQ(RunPrep().StartRestartName, BlankName()) << c.what;
    EXPECT_EQ(params().Integer(3), 50) << c.what;
    EXPECT_EQ(params().File(-5), "monte.carlo") << c.what;
    EXPECT_TRUE(ConsoleHas("  --- Error reading input file while writing rst2 file", from)) << c.what;
    EXPECT_NE(gui.console().back().find(Path("r.grid.raw")), std::string::npos) << gui.console().back();
    if (*c.error) {
      EXPECT_EQ(gui.console().back(), std::string(" ") + c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("r.bnd"))) << c.what;
    if (c.grid.empty()) {
      EXPECT_FALSE(std::filesystem::exists(Path("r-start.rst2"))) << "nothing to write from";
    }
  }
}

TEST_F(StartingFilesTest, AFileThatCannotBeWrittenIsSaidAndTheSessionEndsWithStatusOne) {
  WriteFile(Path("s.grid.xyz"), XyzText(4, 3, 1.0, [](int c, int r) { return c + r; }, true));
  for (const char* blocked : {"s-start.rst2", "s.bnd"}) {
    SCOPED_TRACE(blocked);
    shell::FrontEnd().writeFailed = false;   // each case in a fresh session
    std::filesystem::remove_all(Path("s-start.rst2"));
    std::filesystem::remove_all(Path("s.bnd"));
    std::filesystem::create_directory(Path(blocked));
    UseGriddedXyz("s.grid.xyz", 4, 3, 1.0, 1, true);
    Output("s");
    EXPECT_FALSE(CreateRst2());
    EXPECT_EQ(gui.console().back(), " Error writing " + Path(blocked));
    EXPECT_EQ(RunPrep().BoundaryFileName, BlankName());
    EXPECT_EQ(QuitStatuses(), (std::array{1, 1}));
  }
}

TEST_F(StartingFilesTest, GriddedXyzFileEndingEarly) {
  WriteFile(Path("s.grid.xyz"), XyzText(4, 3, 1.0, [](int c, int r) { return c + r; }, true));
  UseGriddedXyz("s.grid.xyz", 4, 4, 1.0, 1, true);
  Output("s");
  EXPECT_FALSE(CreateRst2());
  EXPECT_TRUE(ConsoleHas(" End of file reading " + Path("s.grid.xyz") + " after line 12"));
  EXPECT_EQ(params().Real(54), 7.5);
  EXPECT_EQ(RunPrep().BoundaryFileName, BlankName());
  EXPECT_FALSE(std::filesystem::exists(Path("s-start.rst2")));
}

TEST_F(StartingFilesTest, AtMostAThousandNodesEachWay) {
  // 999 points in one row: X = 1000.
  WriteFile(Path("w.grid.xyz"), XyzText(999, 1, 1.0, [](int c, int) { return c; }, true));
  UseGriddedXyz("w.grid.xyz", 999, 1, 1.0, 1, true);
  Output("w");
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(Lines(Path("w.bnd"))[1], "  1000     2");

  UseRaw("big.grid.raw", 1001, 20);
  Output("big");
  RunPrep().StartRestartName = BlankName();
  EXPECT_FALSE(CreateRst2());
  EXPECT_TRUE(ConsoleHas("  Data set too big for code limitations"));
  EXPECT_TRUE(ConsoleHas(" ( 1001 x 20 ) > ( 1000 x 1000 )"));
  EXPECT_FALSE(std::filesystem::exists(Path("big-start.rst2")));
}

TEST(Outlets, EdgesAndNodesNextToOutside) {
  std::vector<std::string> all = {"****", "****", "****"};
  MarkOutlets(all);
  EXPECT_EQ(all, (std::vector<std::string>{"^^^^", "^**^", "^^^^"}));
  std::vector<std::string> hole = {".....", ".***.", ".*.*.", ".***.", "....."};
  MarkOutlets(hole);
  EXPECT_EQ(hole, (std::vector<std::string>{".....", ".^^^.", ".^.^.", ".^^^.", "....."}));
}

}  // namespace
}  // namespace prep
