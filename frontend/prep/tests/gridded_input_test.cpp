// The gridded XYZ and gridded raw readers: the layout they learn from a file, their
// warnings, the subsampling step, and the token readers of raw records.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dem_inputs.h"
#include "gridded_raw_input.h"
#include "gridded_xyz_input.h"
#include "prep_run_fixture.h"
#include "standard_dialogs.h"

namespace prep {
namespace {

// A regular grid of nx by ny points with its south-west point at (x0, y0), listed along x
// (rows of equal y) or along y, each way from the west (south) or, falling, from the east
// (north); the last `missing` points left out.
std::string XyzText(int nx, int ny, double spacing, bool xFirst, double x0 = 0.0, double y0 = 0.0, int missing = 0,
                    bool xFalls = false, bool yFalls = false) {
  std::string text;
  const int outer = xFirst ? ny : nx, inner = xFirst ? nx : ny;
  for (int o = 0; o < outer; ++o)
    for (int k = 0; k < inner; ++k) {
      // Listing stops after nx * ny - missing points, so the last `missing` points in listing
      // order are left out; listing along x, that shortens the top row.
      if (o * inner + k >= nx * ny - missing) break;
      // c and r count columns and rows from the south-west. Falling flips the listing order only,
      // so each point keeps its coordinates.
      int c = xFirst ? k : o, r = xFirst ? o : k;
      if (xFalls) c = nx - 1 - c;
      if (yFalls) r = ny - 1 - r;
      text += rio::free_real64_exact(x0 + c * spacing) + " " + rio::free_real64_exact(y0 + r * spacing) + " 12.5\n";
    }
  return text;
}

// Each test starts with the gridded XYZ reader reset, on top of the preparation fixture's own
// setup.
class GriddedInputTest : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    GriddedXyz().Reset();
  }
  // Writes the text, names it the chosen gridded XYZ file padded to kNameWidth, and runs the
  // reader; a good file leaves the subsampling dialog open.
  void ReadXyz(const std::string& text) {
    testkit::WriteFile("in.grid.xyz", text);
    RunPrep().GriddedXyzName = rio::fixed(Path("in.grid.xyz"), kNameWidth);
    GridXYZ();
  }
  void ReadRaw(const std::string& text) {
    testkit::WriteFile("in.grid.raw", text);
    RunPrep().RawGridName = rio::fixed(Path("in.grid.raw"), kNameWidth);
    ReadRawGrid();
  }
  // The output details dialog's id, or 0 when it is not open; CloseDetails presses its button 2.
  int Details() const { return OpenDialogTitled("Landrix Output File Details"); }
  void CloseDetails() {
    if (Details() != 0) PressButton(Details(), 2);
  }
  // Answers the subsampling dialog: OK (button 1) with text, or Cancel (button 2).
  void Subsample(const std::string& text, int button = 1) {
    const int d = OpenDialogTitled("Input Number");
    ASSERT_NE(d, 0);
    shell::SetFieldText(d, 1, text);
    PressButton(d, button);
  }
};

// InputNx and InputNy come out one more than the points each way: 100 by 50 points give 101 by 51.
// A short last row is not counted. 49 full rows give InputNy 50, and the north range ends at row
// 49's 480.
TEST_F(GriddedInputTest, TheXyzLayoutComesFromTheFirstRowAndTheRecordCount) {
  const struct {
    const char* what;
    std::string text;
    bool xFirst;
    int nx, ny;
    double spacing;
    std::array<double, 2> east, north;
  } cases[] = {
      {"along x", XyzText(100, 50, 10, true), true, 101, 51, 10, {0, 990}, {0, 490}},
      {"along y", XyzText(100, 50, 10, false), false, 101, 51, 10, {0, 990}, {0, 490}},
      // The spacing as the first two points give it: 512.7 - 500 is a hair above 12.7.
      {"12.7 apart", XyzText(4, 3, 12.7, true, 500, 600), true, 5, 4, 512.7 - 500, {500, 500 + 3 * (512.7 - 500)},
       {600, 600 + 2 * (512.7 - 500)}},
      {"2.5 apart", XyzText(40, 30, 2.5, true, 3099714, 10070238), true, 41, 31, 2.5, {3099714, 3099811.5},
       {10070238, 10070310.5}},
      {"half a unit apart", XyzText(4, 3, 0.5, true), true, 5, 4, 0.5, {0, 1.5}, {0, 1}},
      // Placed by their coordinates: the corner is the south-west point, whichever way the
      // file runs.
      {"rows from the north", XyzText(4, 3, 1.5, true, 10, 20, 0, false, true), true, 5, 4, 1.5, {10, 14.5}, {20, 23}},
      {"x falling", XyzText(4, 3, 1.5, true, 10, 20, 0, true, false), true, 5, 4, 1.5, {10, 14.5}, {20, 23}},
      {"along y from the north-east", XyzText(4, 3, 2, false, 10, 20, 0, true, true), false, 5, 4, 2, {10, 16}, {20, 24}},
      {"last row short", XyzText(100, 50, 10, true, 0, 0, 30), true, 101, 50, 10, {0, 990}, {0, 480}},
      {"commas, CRLF, extra text", "0,0,1\r\n0,2,1 extra\r\n2,0,1\r\n2,2,1\r\n4,0,1\r\n4,2,1\r\n", false, 4, 3, 2,
       {0, 4}, {0, 2}},
      {"blank line after each column", "0 0 1\n0 2 1\n\n2 0 1\n2 2 1\n\n4 0 1\n4 2 1\n\n", false, 4, 3, 2, {0, 4},
       {0, 2}},
  };
  for (const auto& c : cases) {
    ReadXyz(c.text);
    const RunPrepState& s = RunPrep();
    EXPECT_EQ(Warning(), "") << c.what;
    EXPECT_EQ(s.InputKind, "grd1") << c.what;
    EXPECT_EQ(s.XRunsFirst, c.xFirst) << c.what;
    EXPECT_EQ((std::array{s.InputNx, s.InputNy}), (std::array{c.nx, c.ny})) << c.what;
    EXPECT_EQ(s.InputGridSpacing, c.spacing) << c.what;
    EXPECT_EQ(s.EastRange, c.east) << c.what;
    EXPECT_EQ(s.NorthRange, c.north) << c.what;
    EXPECT_EQ(s.InputCorner, (std::array{c.east[0], c.north[0]})) << c.what;
    EXPECT_EQ(s.SubsampleStep, 1) << c.what;
    // Cancel keeps step 1 and goes on to the details dialog, which is closed so the next case
    // starts clean.
    Subsample("", 2);
    CloseDetails();
  }
}

TEST_F(GriddedInputTest, XyzConsoleLinesAndTheSubsamplingAnswers) {
  ReadXyz(XyzText(4, 3, 5, true, 100, 200));
  // The last console line gives the east range 100 to 115 (three spacings of 5) and the north
  // range 200 to 210.
  EXPECT_EQ(gui.console(), (std::vector<std::string>{
                               "  --- File written by X",
                               " Bottom left hand corner  ( 100.000000000000 , 200.000000000000 )",
                               "  --- First dimension in file is  4",
                               " GridXYZ input: er, nr, gridspace 100.000000000000 115.000000000000 200.000000000000 "
                               "210.000000000000 5.00000000000000 4 3",
                           }));
  // The number dialog is not counted among the open front-end dialogs.
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
  // Cancel (button 2) keeps step 1 whatever was typed. OK takes a whole number even with blanks
  // around it, as " 2 " shows.
  const struct {
    const char* answer;
    int button;
    int step;
    const char* console;
  } answers[] = {{"3", 1, 3, " SubSampling 3"}, {" 2 ", 1, 2, " SubSampling 2"}, {"1", 1, 1, " SubSampling 1"},
                 {"5", 2, 1, " SubSampling 1"}, {"2.0", 2, 1, " SubSampling 1"}};
  for (const auto& a : answers) {
    // Each answer needs a fresh number dialog; the first case finds the one left by the read
    // above.
    if (OpenDialogTitled("Input Number") == 0) ReadXyz(XyzText(4, 3, 5, true, 100, 200));
    const std::size_t seen = gui.console().size();
    Subsample(a.answer, a.button);
    EXPECT_EQ(Warning(), "") << a.answer;
    EXPECT_EQ(RunPrep().SubsampleStep, a.step) << a.answer;
    // Only the console lines written by this answer are compared.
    const std::vector<std::string> said(gui.console().begin() + static_cast<long>(seen), gui.console().end());
    EXPECT_EQ(said, std::vector<std::string>{a.console}) << a.answer;
    // After either button the number dialog is gone and the details dialog is open.
    EXPECT_EQ(OpenDialogTitled("Input Number"), 0) << a.answer;
    EXPECT_NE(Details(), 0) << a.answer;
    CloseDetails();
  }
}

// A step that is no whole number of 1 or more is never taken as another: the box names the
// field and why, the dialog stays open with what was typed and the choice goes no further;
// the step then typed there is taken.
TEST_F(GriddedInputTest, ASubsamplingStepThatIsNoWholeNumberOfOneOrMoreIsRefused) {
  const std::string notWhole = "Subsampling Spacing: not a whole number", below = "Subsampling Spacing: below 1";
  const struct {
    const char* answer;
    std::string warning;
  } cases[] = {{"2.0", notWhole}, {"abc", notWhole}, {"2e0", notWhole}, {"2,5", notWhole}, {"", notWhole},
               {"99999999999", notWhole}, {"0", below}, {"-1", below}, {"-3", below}};
  for (const auto& c : cases) {
    ReadXyz(XyzText(4, 3, 5, true, 100, 200));
    const std::size_t seen = gui.console().size();
    Subsample(c.answer);
    EXPECT_EQ(Warning(), c.warning) << c.answer;
    const std::vector<std::string> said(gui.console().begin() + static_cast<long>(seen), gui.console().end());
    EXPECT_EQ(said, std::vector<std::string>{"  --- " + c.warning}) << c.answer;
    const int d = OpenDialogTitled("Input Number");
    ASSERT_NE(d, 0) << c.answer;
    // The field still shows exactly what was typed, so the user can correct it.
    EXPECT_EQ(rio::trim_right(shell::GetFieldText(d, 1)), c.answer) << c.answer;
    EXPECT_EQ(RunPrep().SubsampleStep, 1) << c.answer;
    EXPECT_EQ(Details(), 0) << c.answer;
    EXPECT_EQ(shell::FrontEnd().openDialogCount, 1) << c.answer << ": the box alone";
    // Closing the box leaves the number dialog open, so the next answer goes to the same dialog.
    CloseWarning();
    Subsample("2");
    EXPECT_EQ(Warning(), "") << c.answer;
    EXPECT_EQ(RunPrep().SubsampleStep, 2) << c.answer;
    EXPECT_EQ(gui.console().back(), " SubSampling 2") << c.answer;
    EXPECT_EQ(OpenDialogTitled("Input Number"), 0) << c.answer;
    EXPECT_NE(Details(), 0) << c.answer;
    CloseDetails();
    EXPECT_EQ(shell::FrontEnd().openDialogCount, 0) << c.answer;
  }
}

TEST_F(GriddedInputTest, TheIssueGridOf120By80PointsWithStepTwo) {
  ReadXyz(XyzText(120, 80, 25, true, 1000, 2000));
  Subsample("2");
  const RunPrepState& s = RunPrep();
  // The step is stored apart, while the spacing and ranges stay those of the full grid: east runs
  // to 1000 + 119 × 25 = 3975.
  EXPECT_EQ((std::array{s.InputNx, s.InputNy, s.SubsampleStep}), (std::array{121, 81, 2}));
  EXPECT_EQ(s.InputGridSpacing, 25.0);
  EXPECT_EQ(s.EastRange, (std::array{1000.0, 1000.0 + 119 * 25}));
  EXPECT_EQ(s.NorthRange, (std::array{2000.0, 2000.0 + 79 * 25}));
}

TEST_F(GriddedInputTest, XyzFilesThatAreNoGridEndTheChoice) {
  const struct {
    const char* what;
    std::string text;
    const char* warning;
  } cases[] = {
      {"one record", "0 0 1\n", "Premature end of gridded XYZ data file"},
      {"diagonal", "0 0 1\n10 10 1\n", "First two lines of file are not a valid gridded XYZ data file"},
      {"same point", "0 0 1\n0 0 2\n", "First two lines of file are not a valid gridded XYZ data file"},
      {"not a number", "0 0 1\n10 zero 1\n", "First two lines of file are not a valid gridded XYZ data file"},
      {"one row", XyzText(5, 1, 10, true), "Error when trying to determine the first dimension in the file"},
      {"bad record in the first row", "0 0 1\n10 0 1\n20 x 1\n", "Error when trying to determine the first dimension in the file"},
      {"a row that does not follow", "0 0 1\n2.5 0 1\n0 2.5 1\n2.5 2.5 1\n0 5.1 1\n2.5 5.1 1\n",
       "Point 0.0 5.1 at line 5 of in.grid.xyz is off the grid of spacing 2.5 its first points give"},
      {"a point between two columns", "0 0 1\n2.5 0 1\n0 2.5 1\n2.4 2.5 1\n",
       "Point 2.4 2.5 at line 4 of in.grid.xyz is off the grid of spacing 2.5 its first points give"},
      {"rows two spacings apart", "0 0 1\n2.5 0 1\n0 5 1\n2.5 5 1\n",
       "Point 0.0 5.0 at line 3 of in.grid.xyz is off the grid of spacing 2.5 its first points give"},
      {"a later point not a number", "0 0 1\n1 0 1\n0 1 1\n1 one 1\n", "Error when trying to determine the first dimension in the file"},
  };
  // Each bad file raises a warning box, blanks the chosen name and the input kind, and opens no
  // subsampling dialog. The earlier choice's InputNx of 7 is left unchanged.
  for (const auto& c : cases) {
    // A raw choice with a size of 7 is set first, so the test shows the kind cleared while the
    // size stays.
    RunPrep().InputKind = "raw ";
    RunPrep().InputNx = 7;
    ReadXyz(c.text);
    EXPECT_EQ(Warning(), c.warning) << c.what;
    EXPECT_EQ(RunPrep().GriddedXyzName, BlankName()) << c.what;
    EXPECT_EQ(RunPrep().InputKind, "    ") << c.what;
    EXPECT_EQ(RunPrep().InputNx, 7) << c.what;
    EXPECT_EQ(OpenDialogTitled("Input Number"), 0) << c.what;
    CloseWarning();
  }
  // A file gone since it was chosen: a console line and the same end.
  RunPrep().GriddedXyzName = rio::fixed(Path("gone.grid.xyz"), kNameWidth);
  // A file that cannot be opened gets its own console line and then ends like an empty file.
  GridXYZ();
  EXPECT_EQ(gui.console().end()[-2], "  --- Unable to open input file " + Path("gone.grid.xyz"));
  EXPECT_EQ(gui.console().back(), "  --- Premature end of gridded XYZ data file");   // the box's text stays
  EXPECT_EQ(Warning(), "Premature end of gridded XYZ data file");
  EXPECT_EQ(RunPrep().GriddedXyzName, BlankName());
  CloseWarning();

  // For a bad start, the first two records are echoed in full on the console before the warning
  // line.
  ReadXyz("0 0 1\n10 10 2\n");
  const std::vector<std::string>& lines = gui.console();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "  First two lines of the file are");
  EXPECT_EQ(lines[lines.size() - 2], " 10.0000000000000 10.0000000000000 2.00000000000000");
  EXPECT_EQ(lines.back(), "  --- First two lines of file are not a valid gridded XYZ data file");
}

// Four named columns. The extent of 990 by 490 over 100 by 50 nodes gives a node-to-node spacing
// of 990 / 99 = 490 / 49 = 10.
constexpr const char* kPartHeader = "par scale=1.0 er=0.0,990.0 nr=0.0,490.0 var=erosion,random,gully,elevation\n"
                                    "line 100 50\n"
                                    "time 0\n";

TEST_F(GriddedInputTest, TheRawHeaderGivesExtentDimensionsSpacingAndColumns) {
  // Records before the par record are passed over.
  ReadRaw(std::string("comment before the header\n") + kPartHeader + "grid 1 2 3 4\n");
  const RunPrepState& s = RunPrep();
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(s.InputKind, "raw ");
  EXPECT_EQ(s.EastRange, (std::array{0.0, 990.0}));
  EXPECT_EQ(s.NorthRange, (std::array{0.0, 490.0}));
  EXPECT_EQ((std::array{s.InputNx, s.InputNy}), (std::array{100, 50}));
  EXPECT_EQ(s.InputGridSpacing, 10.0);
  // erosion, random, gully and elevation are node fields 1 to 4, here in columns 1 to 4. Every
  // field the list does not name is -1.
  EXPECT_EQ(s.RawColumnMap, (std::array{1, 2, 3, 4, -1, -1, -1, -1, -1, -1}));
  EXPECT_NE(Details(), 0);
  CloseDetails();

  // CRLF line ends and a 1001-column grid read the same way; the size limit is the writer's.
  std::string crlf = std::string(kPartHeader) + "grid 1\n";
  crlf.replace(crlf.find("100 50"), 6, "1001 5");
  crlf.replace(crlf.find("er=0.0,990.0 nr=0.0,490.0"), 25, "er=0.0,1000.0 nr=0.0,4.0");
  for (std::size_t p = crlf.find('\n'); p != std::string::npos; p = crlf.find('\n', p + 2)) crlf.insert(p, "\r");
  ReadRaw(crlf);
  EXPECT_EQ((std::array{s.InputNx, s.InputNy}), (std::array{1001, 5}));
  EXPECT_EQ(s.RawColumnMap, (std::array{1, 2, 3, 4, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(s.InputKind, "raw ");
}

// The spacing is the one on which the extents along x and y agree: node to node (the
// gridding step's files) or one spacing past the last node (the model's own raw files).
TEST_F(GriddedInputTest, TheRawSpacingIsTheOneBothExtentsAgreeOn) {
  const std::string model = " var=erosion,Elevation,random,gully,Area,directions,Slope,Domain";
  const struct {
    const char* what;
    std::string header;
    double spacing;
  } cases[] = {
      {"node to node", "par er=0.0,990.0 nr=0.0,490.0 var=elevation\nline 100 50", 10},
      {"the model's, 4 by 3 at 10", "par scale=    1 er=3099714.500,3099754.500 nr=10070238.000,10070268.000" + model +
       "\nline   4   3", 10},
      {"the model's, square", "par scale=    1 er=0.000,50.000 nr=0.000,50.000" + model + "\nline   5   5", 10},
      {"square, node to node", "par er=0,50 nr=0,50 var=z\nline 5 5", 12.5},
      {"the model's at a third, to three decimals",
       "par scale=    1 er=100.000,110.000 nr=7.000,13.667" + model + "\nline  30  20", 10.0 / 30},
  };
  // Node to node, 990 / 99 = 10. In the model's 4 by 3 header, 40 / 4 = 30 / 3 = 10. At a third,
  // 10 / 30 east and 6.667 / 20 north agree to the three decimals written.
  for (const auto& c : cases) {
    ReadRaw(c.header + "\ntime 0\n");
    EXPECT_EQ(Warning(), "") << c.what;
    EXPECT_EQ(RunPrep().InputKind, "raw ") << c.what;
    EXPECT_DOUBLE_EQ(RunPrep().InputGridSpacing, c.spacing) << c.what;
    EXPECT_EQ(RunPrep().InputCorner, (std::array{RunPrep().EastRange[0], RunPrep().NorthRange[0]})) << c.what;
    CloseDetails();
  }
  // Neither reading agrees here: east gives 10 or 9 and north 4.44 or 4. An all-zero extent gives
  // no spacing at all.
  for (const char* header : {"par er=0,90 nr=0,40 var=z\nline 10 10", "par er=0,0 nr=0,0 var=z\nline 3 3"}) {
    RunPrep().InputNx = 7;
    ReadRaw(std::string(header) + "\ntime 0\n");
    // header[9] is the first digit of er's upper value, which tells the two headers apart.
    const std::string size = header[9] == '9' ? "10 by 10" : "3 by 3";
    EXPECT_EQ(Warning(), "in.grid.raw: its er= and nr= give no one grid spacing for " + size + " nodes") << header;
    EXPECT_EQ(RunPrep().InputKind, "    ") << header;
    EXPECT_EQ(RunPrep().InputNx, 7) << header;
    EXPECT_EQ(Details(), 0) << header;
    CloseWarning();
  }
}

// RawColumnMap[field - 1] holds the 1-based column of that node field, or -1 when no column names
// it.
TEST_F(GriddedInputTest, VariableListsMapNodeFieldsToColumns) {
  const struct {
    const char* list;
    std::map<int, int> fieldColumns;
  } cases[] = {
      {"z,directions", {{4, 1}, {6, 2}}},
      {"erosion, elevation", {{1, 1}, {4, 2}}},      // a comma and blanks are one separator
      {"erosion , elevation", {{1, 1}, {4, 2}}},
      {"erosion elevation", {{1, 1}, {4, 2}}},
      {"erosion,,elevation", {{1, 1}, {4, 3}}},      // an empty name still counts
      {"Elevation,Area", {}},                         // names are lower case
      {"elevation,z", {{4, 2}}},                      // the later column wins
      {"area,slope,domain,random,gully", {{5, 1}, {7, 2}, {8, 3}, {2, 4}, {3, 5}}},
      {"a,b,c,d,e,f,g,h,i,j,elevation", {}},          // past the ten columns read
      {"elevation_of_bedrock", {}},                   // compared over ten characters
  };
  // Each list is read over a 3 by 3 grid whose header is otherwise valid, so only the column map
  // differs between cases.
  for (const auto& c : cases) {
    ReadRaw(std::string("par er=0,10 nr=0,10 var=") + c.list + "\nline 3 3\ntime 0\n");
    std::array<int, 10> expected;
    expected.fill(-1);
    for (const auto& [field, column] : c.fieldColumns) expected[static_cast<std::size_t>(field - 1)] = column;
    EXPECT_EQ(RunPrep().RawColumnMap, expected) << c.list;
    CloseDetails();
  }
}

// A file without a par record loses the chosen name. One with a header but no usable line record
// keeps the name and still clears the kind.
TEST_F(GriddedInputTest, RawFilesWithoutHeaderOrDimensionsEndTheChoice) {
  const struct {
    const char* what;
    std::string text;
    const char* warning;
    bool nameKept;
  } cases[] = {
      {"no par record", "Par er=0,1 nr=0,1 var=z\nline 3 3\n", "End-of-File Looking for \"par\" line - This is not a valid raw file", false},
      {"empty", "", "End-of-File Looking for \"par\" line - This is not a valid raw file", false},
      {"gone", "", "End-of-File Looking for \"par\" line - This is not a valid raw file", false},
      {"no line record", "par er=0,1 nr=0,1 var=z\ntime 0\nline 3 3\n", "Fatal: Grid Spacing Not Available", true},
      {"header only", "par er=0,1 nr=0,1 var=z\n", "Fatal: Grid Spacing Not Available", true},
      {"one node wide", "par er=0,1 nr=0,1 var=z\nline 1 5\n", "Fatal: Grid Spacing Not Available", true},
      {"not a number", "par er=0,1 nr=0,1 var=z\nline x 5\n", "Fatal: Grid Spacing Not Available", true},
  };
  for (const auto& c : cases) {
    RunPrep().InputKind = "raw ";
    RunPrep().InputNx = 7;
    // "gone" names a file that was never written, so the reader cannot open it.
    if (std::string_view(c.what) == "gone") {
      RunPrep().RawGridName = rio::fixed(Path("gone.grid.raw"), kNameWidth);
      ReadRawGrid();
    } else {
      ReadRaw(c.text);
    }
    EXPECT_EQ(Warning(), c.warning) << c.what;
    EXPECT_EQ(RunPrep().RawGridName, c.nameKept ? rio::fixed(Path("in.grid.raw"), kNameWidth) : BlankName()) << c.what;
    EXPECT_EQ(RunPrep().InputKind, "    ") << c.what;
    EXPECT_EQ(RunPrep().InputNx, 7) << c.what;
    EXPECT_EQ(Details(), 0) << c.what;
    CloseWarning();
  }
}

// Positions are 1-based, n bounds the record, and 0 means none was found. Commas and blanks both
// separate tokens.
TEST(RawTokens, PositionsAndTokensOfARecord) {
  EXPECT_EQ(SkipBlanks("     ", 5, 1), 0);
  EXPECT_EQ(SkipBlanks("  ab", 4, 1), 3);
  EXPECT_EQ(SkipBlanks("  ab", 2, 1), 0);   // nothing past n
  EXPECT_EQ(SeparatorPosition("ab,c d", 6, 1), 3);
  EXPECT_EQ(SeparatorPosition("ab,c d", 6, 4), 5);
  EXPECT_EQ(SeparatorPosition("abcd", 4, 1), 0);
  const struct {
    const char* text;
    int pos;
    double value;
    int last;
    bool ok;
  } reals[] = {
      {"  7,", 1, 7, 3, true},           {"er=0.0,990.0", 4, 0, 6, true},  {"er=0.0,990.0", 8, 990, 12, true},
      {"   ", 1, 0, 1, true},            {"x 1.5E+003", 2, 1500, 10, true}, {"a -2.5e-1 b", 2, -0.25, 9, true},
      {"1.5.5 2", 1, 0, 5, false},
  };
  // Leading blanks are skipped, and an all-blank field reads as 0. last is the position of the
  // token's final character: in "er=0.0,990.0" from 8, that is 12.
  for (const auto& r : reals) {
    double v = -1;
    int last = -1;
    const int n = static_cast<int>(std::string_view(r.text).size());
    EXPECT_EQ(ReadRealToken(r.text, n, r.pos, v, last), r.ok) << r.text;
    EXPECT_EQ(v, r.value) << r.text;
    EXPECT_EQ(last, r.last) << r.text;
  }
  int v = -1, last = -1;
  EXPECT_TRUE(ReadIntToken("  7,", 4, 1, v, last));
  EXPECT_EQ((std::array{v, last}), (std::array{7, 3}));
  EXPECT_TRUE(ReadIntToken("line 100 50", 11, 5, v, last));
  EXPECT_EQ((std::array{v, last}), (std::array{100, 8}));
  // A token that is not an integer fails and leaves 0 in v.
  EXPECT_FALSE(ReadIntToken("line 1.5 50", 11, 5, v, last));
  EXPECT_EQ(v, 0);
}

// The 76 by 55 DEM at 10 reads as XYZ at 77 by 56, with ranges 0 to 750 and 0 to 540. As raw it
// reads as 76 by 55, with elevation, field 4, in column 1.
TEST_F(GriddedInputTest, TheFixtureDemAsGriddedXyzAndAsGriddedRaw) {
  const std::optional<testkit::AsciiDem> dem = testing::FixtureDem("hugo_site.asc");
  // The test is skipped, not failed, when the fixtures folder is absent.
  if (!dem) GTEST_SKIP() << "no fixture folder";
  ASSERT_EQ((std::array{dem->ncols, dem->nrows}), (std::array{76, 55}));

  ReadXyz(testing::GriddedXyzText(*dem));
  Subsample("1");
  const RunPrepState& s = RunPrep();
  EXPECT_EQ(s.InputKind, "grd1");
  EXPECT_TRUE(s.XRunsFirst);
  EXPECT_EQ((std::array{s.InputNx, s.InputNy}), (std::array{77, 56}));
  EXPECT_EQ(s.InputGridSpacing, 10.0);
  EXPECT_EQ(s.EastRange, (std::array{0.0, 750.0}));
  EXPECT_EQ(s.NorthRange, (std::array{0.0, 540.0}));
  CloseDetails();

  ReadRaw(testing::GriddedRawText(*dem));
  EXPECT_EQ(s.InputKind, "raw ");
  EXPECT_EQ((std::array{s.InputNx, s.InputNy}), (std::array{76, 55}));
  EXPECT_EQ(s.InputGridSpacing, 10.0);
  EXPECT_EQ(s.RawColumnMap[3], 1);
  EXPECT_EQ(s.EastRange, (std::array{0.0, 750.0}));
}

}  // namespace
}  // namespace prep
