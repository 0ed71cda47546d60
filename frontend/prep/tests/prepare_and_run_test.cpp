// The front end's main road end to end: a gridded input chosen from the menu, its layout and
// output answered in the dialogs, the parameters set on a page, then "Prepare and Run
// Landrix" with a command file that runs the real model on the answer file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dem_inputs.h"
#include "front_end.h"
#include "model_parameters.h"
#include "model_restart_grids.h"
#include "model_test.h"
#include "parameter_database.h"
#include "parameter_pages.h"
#include "prepared_quendo_fixture.h"
#include "recordio.h"
#include "restart_masked_nodes.h"
#include "restart_read.h"
#include "run_program.h"

namespace prep {
namespace {

namespace pn = landrix::pn;
using testing::ModelRestart;
using testing::ReadModelRestart;

constexpr int kLandrixMenu = 2, kPagesMenu = 3;

// Every file of the current folder with its bytes and the time it was last written.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> FolderNow() {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.is_regular_file())
      files[e.path().filename().string()] = {testkit::ReadFile(e.path().string()), e.last_write_time()};
  return files;
}

class PrepareAndRun : public testing::PreparedQuendoTest {
 protected:
  // Answers the open dialog with these field texts (from field 1) and presses OK.
  void Answer(const char* title, const std::vector<std::string>& fields) {
    const int d = OpenDialogTitled(title);
    ASSERT_NE(d, 0) << title << " is not open; warning: " << Warning();
    for (std::size_t f = 0; f < fields.size(); ++f) shell::SetFieldText(d, static_cast<int>(f + 1), fields[f]);
    PressButton(d, 1);
  }

  // Chooses the input from the Landrix menu, then gives the restart outputs "run" at
  // times 10 and 20; the parameter database that follows is cancelled.
  void ChooseInput(int entry, const std::string& name) {
    chooser.answers = {name, ""};
    Choose(kLandrixMenu, entry);
    if (entry == shell::kInputGridXyz) Answer("Input Number", {"1"});
    Answer("Landrix Output File Details", {"0", "2", "run"});
    Answer("Restart Output Times", {"10", "20"});
    EXPECT_EQ(chooser.requests.back().title, "ZOLT parameter database");
  }

  // The model's defaults for 20 years in one step a year, shown on the pages and stored by
  // the OK of the Run Parameters page.
  void SetParameters(double gridSpacing) {
    const landrix::ParameterBlock d = landrix::DefaultParameters();
    shell::ParameterSet& p = shell::CurrentParameters();
    for (int k = 1; k <= 20; ++k) p.Integer(k) = d.i(k);
    for (int k = 21; k <= 70; ++k) p.Real(k) = d.r(k);
    p.Integer(pn::RunTime) = 20;
    p.Integer(pn::StatsTime) = 10;
    p.Real(pn::TimeStep) = 1.0;
    p.Real(pn::GridXY) = gridSpacing;
    shell::LoadParameterFields(false);
    Choose(kPagesMenu, shell::kRunParameters);
    PressButton(OpenDialogTitled("Run Parameters"), 1);
    ASSERT_TRUE(shell::FrontEnd().parametersSet);
  }

  // Runs the menu entry with a landrix250cmd that runs the real model, its console kept.
  void PrepareAndRunLandrix() {
    folder.Script("landrix250cmd",
                  "#!/bin/sh\n" + testkit::ShellQuoted(LANDRIX_PROGRAM) + " < landrixkb.input > landrix.console 2>&1\n",
                  true);
    Choose(kLandrixMenu, shell::kPrepareAndRun);
  }

  // Prepare and Run with the real model, which runs to its end; its console is returned.
  std::string RunLandrixToItsEnd() {
    PrepareAndRunLandrix();
    std::string console = testkit::ReadFile("landrix.console");
    EXPECT_EQ(Warning(), "") << console;
    EXPECT_NE(console.find("\n -- END of LANDRIX run"), std::string::npos) << console;
    return console;
  }

  // The run ended well and wrote its restarts at both times, of X by Y nodes with the
  // input's spacing and the outlets of the boundary file; the one at 10 is read by the
  // model and returned.
  void ExpectTheRun(int X, int Y, double spacing, ModelRestart& at10) {
    const std::string console = testkit::ReadFile("landrix.console");
    EXPECT_EQ(Warning(), "") << console;
    EXPECT_NE(console.find("\n -- END of LANDRIX run"), std::string::npos) << console;
    for (const char* name : {"run-start.rst2", "run.bnd", "landrixkb.input"})
      EXPECT_TRUE(std::filesystem::exists(name)) << name;
    int outlets = 0;
    for (const std::string& line : testkit::ReadLines("run.bnd"))
      outlets += static_cast<int>(std::count(line.begin(), line.end(), '^'));
    testkit::SupportSession model;
    for (const char* name : {"run-0000010.rst2", "run-0000020.rst2"}) {
      double version = 0.0;
      std::int32_t nfixed = 0;
      ASSERT_TRUE(landrix::ReadRST2Header(name, version, nfixed)) << name << "\n" << console;
      EXPECT_EQ(landrix::ModelParameters().i(pn::Domain_X), X) << name;
      EXPECT_EQ(landrix::ModelParameters().i(pn::Domain_Y), Y) << name;
      EXPECT_EQ(landrix::ModelParameters().r(pn::GridXY), spacing) << name;
      EXPECT_EQ(nfixed, outlets) << name;
    }
    ReadModelRestart("run-0000010.rst2", X, Y, at10);
    EXPECT_EQ(at10.window, (landrix::Window{1, X, 1, Y}));
  }

  // The model started from the input: nodes for which start gives no height stay out of the
  // run at 0, the others keep within tolerance of their starting height.
  static void ExpectStartedFrom(const ModelRestart& at10, const std::function<std::optional<double>(int, int)>& start,
                                double tolerance) {
    const landrix::ModelGrids& g = at10.grids;
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i) {
        const std::optional<double> z = start(i, j);
        if (z) EXPECT_NEAR(g.Z(i, j), *z, tolerance) << i << "," << j;
        else EXPECT_EQ(g.Z(i, j), 0.0) << i << "," << j;
      }
  }

  // hugo_site as a gridded XYZ survey at its own spacing (0) or another, rows from the south
  // or the north, prepared and run through the menus: the run has the expected spacing and
  // starts from the survey.
  void RunTheFixtureSurvey(double spacing, bool fromNorth, double expectedSpacing) {
    const std::optional<testkit::AsciiDem> dem = testing::FixtureDem("hugo_site.asc");
    if (!dem) GTEST_SKIP() << "no fixture folder";
    testkit::WriteFile("hugo.grid.xyz", testing::GriddedXyzText(*dem, spacing, fromNorth));
    ChooseInput(shell::kInputGridXyz, "hugo.grid.xyz");
    SetParameters(1.0);   // the input's spacing replaces it
    PrepareAndRunLandrix();

    ModelRestart at10;
    ExpectTheRun(dem->ncols + 1, dem->nrows + 1, expectedSpacing, at10);
    // Cell (c, r), row r from the north, is node (c + 1, nrows - r + 2); the heights change by
    // about 0.1 m a year.
    const auto start = [&](int i, int j) -> std::optional<double> {
      const int c = i - 1, r = dem->nrows - j + 2;
      if (i < 2 || j < 2 || !dem->has_data(c, r)) return std::nullopt;
      return dem->at(c, r);
    };
    ExpectStartedFrom(at10, start, 5.0);
  }
};

TEST_F(PrepareAndRun, AGriddedXyzSurvey) { RunTheFixtureSurvey(0.0, false, 10.0); }

TEST_F(PrepareAndRun, AFractionalSpacingSurveyListedFromTheNorth) { RunTheFixtureSurvey(2.5, true, 2.5); }

// A generated 14 by 11 raw grid 10 m apart, south row first: a plane rising to the north
// and east inside a border without data.
std::optional<double> PlaneHeight(int i, int j) {
  if (i == 1 || i == 14 || j == 1 || j == 11) return std::nullopt;
  return 100.0 + 2.0 * j + 0.25 * i;
}

// The plane's raw file; the nodes given have those values written in place of their
// heights, and every height is lowered by `lowered`.
std::string RawPlane(const std::map<std::pair<int, int>, std::string>& values = {}, double lowered = 0.0) {
  std::string text = "par scale=1 er=0,130 nr=0,100 var=elevation\nline 14 11\ntime 0\n";
  for (int j = 1; j <= 11; ++j)
    for (int i = 1; i <= 14; ++i) {
      const std::optional<double> z = PlaneHeight(i, j);
      const auto given = values.find({i, j});
      text += "grid " +
              (given != values.end() ? given->second
               : z                   ? rio::free_real64_exact(*z - lowered)
                                     : std::string("-9999")) +
              "\n";
    }
  return text;
}

TEST_F(PrepareAndRun, AGeneratedGriddedRawFile) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
  SetParameters(10.0);
  PrepareAndRunLandrix();

  ModelRestart at10;
  ExpectTheRun(14, 11, 10.0, at10);
  ExpectStartedFrom(at10, PlaneHeight, 0.5);
}

// Output type "raw": the model writes one raw file, a frame at each time; a second run would
// have the model ask whether to replace it, which the answer file cannot answer.
TEST_F(PrepareAndRun, RawOutputIsWrittenAtItsTimes) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  chooser.answers = {"plane.grid.raw", ""};
  Choose(kLandrixMenu, shell::kInputGridRaw);
  gui.Click(shell::Dialog(OpenDialogTitled("Landrix Output File Details")).option(1, 2).window);
  Answer("Landrix Output File Details", {"0", "2", "run"});
  Answer("Restart Output Times", {"10", "20"});
  SetParameters(10.0);
  PrepareAndRunLandrix();

  const std::string console = testkit::ReadFile("landrix.console");
  EXPECT_EQ(Warning(), "") << console;
  EXPECT_NE(console.find("\n -- END of LANDRIX run"), std::string::npos) << console;
  const std::vector<std::string> answers = testkit::ReadLines("landrixkb.input");
  ASSERT_GE(answers.size(), 7u);
  EXPECT_EQ(std::vector(answers.begin() + 2, answers.begin() + 7),
            (std::vector<std::string>{"        2", "       10", "       20", "run.raw", "        0"}));
  EXPECT_TRUE(std::filesystem::exists("run-start.rst2"));
  const std::vector<std::string> raw = testkit::ReadLines("run.raw");
  ASSERT_FALSE(raw.empty()) << console;
  EXPECT_TRUE(raw[0].starts_with("par scale="));
  EXPECT_EQ(raw[1], "line  14  11");
  std::vector<std::string> times;
  std::size_t nodes = 0;
  for (const std::string& r : raw) {
    if (r.starts_with("time")) times.push_back(r);
    if (r.starts_with("Grid")) ++nodes;
  }
  EXPECT_EQ(times, (std::vector<std::string>{"time        10", "time        20"}));
  EXPECT_EQ(nodes, 2u * 14 * 11);

  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "Output raw file run.raw exists: remove it or choose another name");
  EXPECT_FALSE(std::filesystem::exists("ran"));
  EXPECT_EQ(testkit::ReadLines("run.raw"), raw);
}

// A second run under the same name and times: the model would stop at the first restart
// output there ("RST output file already exists"), so every Prepare is refused before anything
// is written, as for a raw output; with RST_OVERWRITE ON in the setup file the model replaces
// them, and Prepare goes ahead.
TEST_F(PrepareAndRun, ExistingRestartOutputsAreRefusedBeforeAnythingIsWritten) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
  SetParameters(10.0);
  RunLandrixToItsEnd();
  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  const std::string stops = ": the model stops there unless landrix.setup says RST_OVERWRITE ON: ";
  struct Case {
    const char* removed;   // before this row
    int start, runTime;
    std::string refusal;
  } cases[] = {{"", 0, 20, "Output files run-0000010.rst2 and 1 more exist" + stops + "remove them or choose another name"},
               {"run-0000010.rst2", 0, 20, "Output file run-0000020.rst2 exists" + stops + "remove it or choose another name"},
               // A run of 10 years never reaches the output listed at 20.
               {"", 0, 10, ""},
               // A run to convergence may reach any.
               {"", 0, -1, "Output file run-0000020.rst2 exists" + stops + "remove it or choose another name"},
               // From year 10 the outputs are those of years 20 and 30.
               {"", 10, 20, "Output file run-0000020.rst2 exists" + stops + "remove it or choose another name"},
               {"", 10, 5, ""},
               {"run-0000020.rst2", 10, 20, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::filesystem::remove(c.removed);
    std::filesystem::remove("ran");
    shell::OutputDetails().outputStartTime = c.start;
    shell::CurrentParameters().Integer(pn::RunTime) = c.runTime;
    for (const int entry : {shell::kPrepareAndRun, shell::kPrepareOnly}) {
      const auto before = FolderNow();
      Choose(kLandrixMenu, entry);
      EXPECT_EQ(Warning(), c.refusal);
      if (c.refusal.empty()) break;
      CloseWarning();
      EXPECT_EQ(FolderNow(), before);
    }
    EXPECT_EQ(std::filesystem::exists("ran"), c.refusal.empty());
  }

  // The setup file is read where the model reads it: the folder default-directory.txt names.
  std::filesystem::remove("ran");
  testkit::WriteFile("run-0000020.rst2", "");
  shell::OutputDetails().outputStartTime = 0;
  shell::CurrentParameters().Integer(pn::RunTime) = 20;
  std::filesystem::create_directory("setup");
  testkit::WriteFile("setup/landrix.setup", "# replace\nRST_OVERWRITE ON\n");
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_NE(Warning(), "");
  CloseWarning();
  testkit::WriteFile("default-directory.txt", "folder of landrix.setup\nsetup/\n");
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "");
  EXPECT_TRUE(std::filesystem::exists("ran"));
}

// ModeMCarlo 2 and RunTime -3 typed on their pages ask for files that no page offers and a
// gridded input's starting file does not name: the model would end at its start, so every
// Prepare says so before anything is written or run, until the mode is set back.
TEST_F(PrepareAndRun, AModeWhoseFileNoPageOffersIsRefusedBeforeAnythingIsWritten) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
  SetParameters(10.0);
  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  const auto type = [&](int number, const std::string& text) {
    const int page = shell::PageOfParameter(number);
    shell::OpenParameterPage(page);
    const int id = shell::ParameterPages().pageDialogId[static_cast<std::size_t>(page)];
    shell::SetFieldText(id, shell::PageRowOfParameter(number), text);
    PressButton(id, 1);
    ASSERT_EQ(Warning(), "");
  };
  const struct {
    int number;
    const char *typed, *said;
  } cases[] = {{pn::ModeMCarlo, "2", "ModeMCarlo 2 (Advanced Parameters #2) needs a Monte-Carlo input file, "},
               {pn::RunTime, "-3", "ModeMCarlo 2 (Advanced Parameters #2) needs a Monte-Carlo input file, "},
               {pn::ModeMCarlo, "0", "RunTime -3 (Run Parameters) needs a control file, "}};
  for (const auto& c : cases) {
    type(c.number, c.typed);
    for (const int entry : {shell::kPrepareAndRun, shell::kPrepareOnly}) {
      const auto before = FolderNow();
      Choose(kLandrixMenu, entry);
      EXPECT_TRUE(Warning().starts_with(c.said)) << Warning();
      CloseWarning();
      EXPECT_EQ(FolderNow(), before);
    }
  }
  EXPECT_FALSE(std::filesystem::exists("ran"));
  type(pn::RunTime, "20");
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "");
  EXPECT_TRUE(std::filesystem::exists("ran"));
}

TEST_F(PrepareAndRun, AnAnswerFileThatCannotBeWrittenRunsNothing) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
  SetParameters(10.0);
  std::filesystem::create_directory("landrixkb.input");
  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "Unable to write landrixkb.input: Landrix was not run");
  EXPECT_FALSE(std::filesystem::exists("ran"));
  EXPECT_TRUE(std::filesystem::is_directory("landrixkb.input"));
}

// Every path into the starting restart, through the menus: the corner loaded (left from
// the defaults, a set or an earlier input), typed, or retrieved from the parameter database;
// gridded XYZ at whole and fractional spacings, listed from the south or the north, x rising
// or falling; raw with the pages' spacing at 0, 1 or the file's. Node (i, j) holds the point
// at East + (i - 1) GridXY, North + (j - 1) GridXY: the survey's height there.
struct Survey {
  double x0, y0, d;   // its south-west point and spacing
  int nx = 12, ny = 9;
  // A plane, so that a node at any other position holds another height.
  double Height(double x, double y) const { return 500.0 + 0.125 * (x - x0) + 0.0625 * (y - y0); }
  std::string Xyz(bool xFirst = true, bool xFalls = false, bool yFalls = false) const {
    return testing::ListedXyz(nx, ny, x0, y0, d, xFirst, xFalls, yFalls,
                              [this](int c, int r) { return Height(x0 + c * d, y0 + r * d); });
  }
  // As the gridding step writes it: extents node to node, rows from the south.
  std::string Raw() const {
    std::string text = "par scale=1 er=" + rio::free_real64_exact(x0) + "," + rio::free_real64_exact(x0 + (nx - 1) * d) +
                       " nr=" + rio::free_real64_exact(y0) + "," + rio::free_real64_exact(y0 + (ny - 1) * d) +
                       " var=elevation\nline " + std::to_string(nx) + " " + std::to_string(ny) + "\ntime 0\n";
    for (int r = 0; r < ny; ++r)
      for (int c = 0; c < nx; ++c) text += "grid " + rio::free_real64_exact(Height(x0 + c * d, y0 + r * d)) + "\n";
    return text;
  }
  // The starting grid's frame: a raw grid's node (1, 1) is its south-west node; gridded XYZ
  // rings its points with masked nodes one spacing out.
  int X(bool raw) const { return nx + (raw ? 0 : 1); }
  int Y(bool raw) const { return ny + (raw ? 0 : 1); }
  std::array<double, 2> Corner(bool raw) const { return raw ? std::array{x0, y0} : std::array{x0 - d, y0 - d}; }
};
const Survey kSurvey{3099714.0, 10070238.0, 10};

class SurveyFrame : public PrepareAndRun {
 protected:
  // The pages as the program loads them (not typed): the model's defaults, this spacing and
  // corner.
  void SetPages(double spacing, std::array<double, 2> corner) {
    SetParameters(spacing);
    shell::CurrentParameters().Real(pn::East) = corner[0];
    shell::CurrentParameters().Real(pn::North) = corner[1];
    shell::LoadParameterFields(false);
  }

  // Types the texts into the parameters' fields and presses OK on the Run Parameters page.
  void TypeAndOk(const std::vector<std::pair<int, std::string>>& typed) {
    for (const auto& [number, text] : typed)
      shell::SetFieldText(shell::ParameterPages().pageDialogId[static_cast<std::size_t>(shell::PageOfParameter(number))],
                          shell::PageRowOfParameter(number), text);
    Choose(kPagesMenu, shell::kRunParameters);
    PressButton(OpenDialogTitled("Run Parameters"), 1);
    ASSERT_EQ(Warning(), "");
    ASSERT_TRUE(shell::FrontEnd().parametersSet);
  }

  // Saves the pages' set in a fresh database (once) and retrieves it.
  void Retrieve() {
    if (!std::filesystem::exists("site.sdb")) {
      std::filesystem::copy_file(QUENDO_EXAMPLES_DIR "/empty.sdb", "site.sdb");
      chooser.answers = {"site.sdb"};
      Choose(kPagesMenu, shell::kOpenDatabase);
      Answer("site.sdb", {"base"});   // OK is Retrieve: nothing chosen, so nothing read
      Choose(kPagesMenu, shell::kDatabaseRecord);
      const int window = shell::ParameterDatabase().databaseDialogId;
      ASSERT_NE(window, 0);
      shell::SetFieldText(window, 1, "base");
      PressButton(window, 4);   // Save
    }
    Choose(kPagesMenu, shell::kDatabaseRecord);
    gui.Click(shell::ParameterDatabase().databaseListWindow, 20, 12);
    PressButton(shell::ParameterDatabase().databaseDialogId, 3);   // Retrieve
  }

  // Chooses a restart file and its boundary, with the outputs "again" at 10 and 20.
  void ChooseRestart(const std::string& restart, const std::string& boundary) {
    chooser.answers = {restart, boundary};
    Choose(kLandrixMenu, shell::kInputRst2);
    Answer("Landrix Output File Details", {"0", "2", "again"});
    Answer("Restart Output Times", {"10", "20"});
  }

  // The answer file's answer to a parameter.
  static std::string Answered(int number) {
    const std::vector<std::string> answers = testkit::ReadLines("landrixkb.input");
    const auto at = std::find(answers.begin(), answers.end(), rio::I(number, 9));
    return at == answers.end() || at + 1 == answers.end() ? "(none)" : *(at + 1);
  }

  // The starting files as the model reads them: the frame in the restart's header and in
  // the answer file, exactly; then every node inside the boundary against the survey's
  // height at the position the model gives it (from the answer file), and no point lost.
  void ExpectEveryNodeInPlace(const Survey& survey, bool raw, double spacing, std::array<double, 2> corner,
                              const char* restart = "run-start.rst2", const char* boundary = "run.bnd") {
    const int X = survey.X(raw), Y = survey.Y(raw);
    testkit::SupportSession model;
    double version = 0.0;
    std::int32_t nfixed = 0;
    ASSERT_TRUE(landrix::ReadRST2Header(restart, version, nfixed));
    const landrix::ParameterBlock& p = landrix::ModelParameters();
    ASSERT_EQ((std::array{p.i(pn::Domain_X), p.i(pn::Domain_Y)}), (std::array{X, Y}));
    EXPECT_EQ(p.r(pn::GridXY), spacing);
    // The header carries six decimals; the answer file, which the model takes, every digit.
    EXPECT_NEAR(p.r(pn::East), corner[0], 1e-6);
    EXPECT_NEAR(p.r(pn::North), corner[1], 1e-6);
    EXPECT_EQ(Answered(pn::GridXY), rio::FreeRecord().d_exact(spacing).str());
    EXPECT_EQ(Answered(pn::East), rio::FreeRecord().d_exact(corner[0]).str());
    EXPECT_EQ(Answered(pn::North), rio::FreeRecord().d_exact(corner[1]).str());
    EXPECT_EQ(Answered(pn::Domain_X), rio::FreeRecord().i(X).str());

    const auto answered = [](int number) { return rio::parse_F_field(Answered(number)).value_or(-1.0); };
    const double d = answered(pn::GridXY), east = answered(pn::East), north = answered(pn::North);
    ModelRestart read;
    ReadModelRestart(restart, X, Y, read);
    const std::vector<std::string> bnd = testkit::ReadLines(boundary);
    ASSERT_EQ(bnd.size(), static_cast<std::size_t>(Y + 2));
    int inside = 0, misplaced = 0;
    for (int j = 1; j <= Y; ++j)
      for (int i = 1; i <= X; ++i) {
        if (bnd[static_cast<std::size_t>(j + 1)][static_cast<std::size_t>(i - 1)] == '.') continue;
        ++inside;
        const double z = survey.Height(east + (i - 1) * d, north + (j - 1) * d);
        // Node records carry seven digits; a node a hundredth of a spacing off is at least
        // 0.01 d times the plane's smaller slope away.
        if (std::fabs(read.grids.Z(i, j) - z) > 0.01 * 0.0625 * survey.d) ++misplaced;
      }
    EXPECT_EQ(inside, survey.nx * survey.ny);
    EXPECT_EQ(misplaced, 0);
  }

  // The survey chosen as gridded XYZ or raw input, named run.grid.xyz or run.grid.raw.
  void ChooseSurvey(const Survey& survey, bool raw) {
    const std::string name = raw ? "run.grid.raw" : "run.grid.xyz";
    testkit::WriteFile(name, raw ? survey.Raw() : survey.Xyz());
    ChooseInput(raw ? shell::kInputGridRaw : shell::kInputGridXyz, name);
  }
  void PrepareOnly() {
    for (const char* name : {"run-start.rst2", "run.bnd", "landrixkb.input"}) std::filesystem::remove(name);
    RunPrep().StartRestartName = BlankName();
    Choose(kLandrixMenu, shell::kPrepareOnly);
  }

  // The restart chosen with Input from Rst2, its boundary prompt cancelled, one output at
  // 10 named "nobnd"; then Prepare and Run says the masked nodes in a box and writes and runs
  // nothing.
  // Returns the box's text.
  std::string ExpectMaskedNodesBoxWithoutBoundary(const std::string& restart, int masked) {
    chooser.answers = {restart, ""};
    Choose(kLandrixMenu, shell::kInputRst2);
    EXPECT_EQ(Warning(), "Assuming Regular Boundary");
    CloseWarning();
    Answer("Landrix Output File Details", {"0", "1", "nobnd"});
    Answer("Restart Output Times", {"10"});
    const auto before = FolderNow();
    Choose(kLandrixMenu, shell::kPrepareAndRun);
    // The name as chosen, with its folder.
    const std::string said = std::string(rio::trim_right(RunPrep().StartRestartName)) + " holds " +
                             std::to_string(masked) +
                             " masked nodes and no boundary file is given: the run takes them into its catchment. "
                             "Choose its .bnd with Input from Rst2, or Prepare again to run without one";
    EXPECT_EQ(Warning(), said);
    EXPECT_EQ(gui.console().back(), "  --- " + said);
    CloseWarning();
    EXPECT_EQ(FolderNow(), before);
    return said;
  }
};

TEST_F(SurveyFrame, EveryPathPutsEveryPointAtItsNode) {
  enum class C { Loaded, Typed, Retrieved };
  const struct {
    const char* what;
    Survey survey;
    bool raw;
    bool xFirst = true, xFalls = false, yFalls = false;
    C corner = C::Loaded;
    double page = 1;   // the pages' GridXY, loaded
  } cases[] = {
      {"xyz, whole spacing, corner 0", kSurvey, false},
      {"xyz, corner typed", kSurvey, false, true, false, false, C::Typed},
      {"xyz, Retrieve", kSurvey, false, true, false, false, C::Retrieved},
      {"xyz, 2.5 apart", {3099714.0, 10070238.0, 2.5}, false},
      {"xyz, 1.5 apart, Retrieve", {3099714.0, 10070238.0, 1.5}, false, true, false, false, C::Retrieved},
      {"xyz, rows from the north", {3099714.0, 10070238.0, 2.5}, false, true, false, true},
      {"xyz, x falling", {3099714.0, 10070238.0, 1.5}, false, true, true, false, C::Typed},
      {"xyz, along y from the north-east", {3099714.0, 10070238.0, 2.5}, false, false, true, true, C::Retrieved},
      {"raw, page 0", kSurvey, true, true, false, false, C::Loaded, 0},
      {"raw, page the file's", kSurvey, true, true, false, false, C::Typed, 10},
      {"raw, page 1", kSurvey, true, true, false, false, C::Loaded, 1},
      {"raw, page 1, Retrieve", {3099714.0, 10070238.0, 2.5}, true, true, false, false, C::Retrieved, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.raw ? "run.grid.raw" : "run.grid.xyz";
    testkit::WriteFile(name, c.raw ? c.survey.Raw() : c.survey.Xyz(c.xFirst, c.xFalls, c.yFalls));
    ChooseInput(c.raw ? shell::kInputGridRaw : shell::kInputGridXyz, name);
    const std::array corner = c.survey.Corner(c.raw);
    SetPages(c.page, {0.0, 0.0});
    if (c.corner == C::Typed)
      TypeAndOk({{pn::East, rio::free_real64_exact(corner[0])}, {pn::North, rio::free_real64_exact(corner[1])}});
    if (c.corner == C::Retrieved) Retrieve();
    PrepareOnly();
    EXPECT_EQ(Warning(), "");
    ExpectEveryNodeInPlace(c.survey, c.raw, c.survey.d, corner);
  }
}

// A spacing typed on the pages that is not the file's is said before anything is written
// or run; once put right, the preparation goes ahead.
TEST_F(SurveyFrame, ATypedSpacingIsSaidBeforeAnythingIsWrittenOrRun) {
  ChooseSurvey(kSurvey, true);
  SetPages(10, {0.0, 0.0});
  TypeAndOk({{pn::GridXY, "1"}});
  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  PrepareOnly();
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "Grid resolution 1.0 on the pages, 10.0 in " + std::string(rio::trim_right(RunPrep().RawGridName)) +
                           ": Prepare again to use the pages' value");
  for (const char* name : {"run-start.rst2", "run.bnd", "landrixkb.input", "ran"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  CloseWarning();
  TypeAndOk({{pn::GridXY, "10"}});
  PrepareOnly();
  EXPECT_EQ(Warning(), "");
  ExpectEveryNodeInPlace(kSurvey, true, 10, kSurvey.Corner(true));
}

// The pages' values go round the pages and back unchanged: the corner with decimals, whole
// points half a spacing off the frame, cell centres; a set retrieved then confirmed with OK;
// a restart's values and model file names confirmed with OK; a second site, and a survey
// after a restart, placed at their own corners, not at the one the pages held.
TEST_F(SurveyFrame, PageRoundTripsKeepEveryValue) {
  const struct {
    const char* what;
    Survey survey;
    bool raw;
  } surveys[] = {
      {"corner with decimals", {3100010.37, 10070020.456, 10}, false},
      {"raw corner with decimals", {3100010.37, 10070020.456, 10}, true},
      {"whole points 2.5 apart", {3100001.0, 10070001.0, 2.5}, false},
      {"whole points 0.5 apart", {3100000.0, 10070000.0, 0.5}, false},
      {"UTM cell centres 1 m apart", {500000.5, 4100000.5, 1}, false},
      {"values below 1", {0.00012345, 0.5, 0.25}, true},
  };
  for (const auto& c : surveys) {
    SCOPED_TRACE(c.what);
    ChooseSurvey(c.survey, c.raw);
    Retrieve();
    TypeAndOk({});
    PrepareOnly();
    EXPECT_EQ(Warning(), "");
    ExpectEveryNodeInPlace(c.survey, c.raw, c.survey.d, c.survey.Corner(c.raw));
  }

  // A second site after the first: OK, then Prepare.
  const Survey second{500000, 4100000, 10};
  ChooseSurvey(second, false);
  TypeAndOk({});
  PrepareOnly();
  EXPECT_EQ(Warning(), "");
  ExpectEveryNodeInPlace(second, false, 10, second.Corner(false));

  // The first site again, its starting restart naming a contour-bank file: chosen as a
  // restart input and confirmed with OK, its values and names go to the model unchanged.
  const Survey first = surveys[0].survey;
  ChooseSurvey(first, false);
  TypeAndOk({{pn::ModeDir, "2"}, {pn::Directions, "banks.dat"}});
  PrepareOnly();
  std::filesystem::rename("run-start.rst2", "site1.rst2");
  std::filesystem::rename("run.bnd", "site1.bnd");
  ChooseRestart("site1.rst2", "site1.bnd");
  ASSERT_EQ(Warning(), "");
  TypeAndOk({});
  Choose(kLandrixMenu, shell::kPrepareOnly);
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(Answered(pn::East), rio::FreeRecord().d_exact(first.Corner(false)[0]).str());
  EXPECT_EQ(Answered(pn::North), rio::FreeRecord().d_exact(first.Corner(false)[1]).str());
  EXPECT_EQ(Answered(pn::Directions), rio::fixed("banks.dat", 80));
  EXPECT_EQ(Answered(pn::ModeDir), " 2");

  // A survey chosen after the restart: placed at its own corner, not the restart's.
  ChooseSurvey(second, false);
  TypeAndOk({});
  PrepareOnly();
  EXPECT_EQ(Warning(), "");
  ExpectEveryNodeInPlace(second, false, 10, second.Corner(false));
}

// A newcomer's road, as the README gives it: a survey chosen, the pages confirmed with OK
// on the model's own defaults, Prepare and Run: the model runs.
TEST_F(SurveyFrame, TheDefaultsConfirmedAsTheyComeUpMakeARun) {
  ChooseSurvey(kSurvey, false);
  TypeAndOk({});
  const std::string console = RunLandrixToItsEnd();
  EXPECT_EQ(Answered(pn::RunTime), rio::FreeRecord().i(landrix::DefaultParameters().i(pn::RunTime)).str());
  EXPECT_TRUE(std::filesystem::exists("run-0000020.rst2")) << console;
}

// A restart input given no boundary file: its masked nodes (the model's, and the starting
// file's no-data nodes) would join the catchment. Said in a box before anything is written;
// the next Prepare goes ahead, as the model does. With its boundary file nothing is said.
TEST_F(SurveyFrame, ARestartsMaskedNodesWithoutItsBoundaryAreSaidBeforeAnythingIsWritten) {
  ChooseSurvey(kSurvey, false);
  SetParameters(1.0);
  PrepareOnly();
  ChooseRestart("run-start.rst2", "run.bnd");
  RunLandrixToItsEnd();
  // Row 1 and column 1 of a gridded XYZ input have no data, but lie outside the window the
  // model computes: only masked records inside it count. Three inner nodes are made so, in
  // the starting file's form and in the model's.
  const int kx = kSurvey.X(false);
  const auto maskInner = [&](const std::string& name, const std::string& record) {
    auto lines = testkit::ReadLines(name);
    const std::size_t first = 26 + std::stoul(lines.at(25));
    for (const auto& [i, j] : {std::pair{3, 3}, std::pair{4, 3}, std::pair{kx, 2}})
      lines.at(first + static_cast<std::size_t>((j - 1) * kx + (i - 1))) = record;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    testkit::WriteFile(name, text);
  };
  const int masked = 3;
  folder.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  for (const char* restart : {"run-start.rst2", "again-0000020.rst2"}) {
    SCOPED_TRACE(restart);
    ASSERT_TRUE(std::filesystem::exists(restart));
    maskInner(restart, restart == std::string("run-start.rst2") ? " 0 0 0 -2 0 0 0 0" : " 0 0 0 0 0 5 0 0");
    const std::string said = ExpectMaskedNodesBoxWithoutBoundary(restart, masked);
    Choose(kLandrixMenu, shell::kPrepareAndRun);
    EXPECT_EQ(Warning(), "");
    EXPECT_TRUE(std::filesystem::remove("ran"));
    EXPECT_EQ(testkit::ReadLines("landrixkb.input")[1], "") << "no boundary file";
    // Every preparation it applies to is told: the next one, and the first after the same
    // restart is chosen again.
    Choose(kLandrixMenu, shell::kPrepareOnly);
    EXPECT_EQ(Warning(), said);
    CloseWarning();
    chooser.answers = {restart, ""};
    Choose(kLandrixMenu, shell::kInputRst2);
    CloseWarning();
    Answer("Landrix Output File Details", {"0", "1", "nobnd"});
    Answer("Restart Output Times", {"10"});
    Choose(kLandrixMenu, shell::kPrepareOnly);
    EXPECT_EQ(Warning(), said);
    CloseWarning();
    EXPECT_FALSE(std::filesystem::exists("ran"));
  }
  chooser.answers = {"again-0000020.rst2", "run.bnd"};
  Choose(kLandrixMenu, shell::kInputRst2);
  Answer("Landrix Output File Details", {"0", "1", "withbnd"});
  Answer("Restart Output Times", {"10"});
  Choose(kLandrixMenu, shell::kPrepareAndRun);
  EXPECT_EQ(Warning(), "");
  EXPECT_TRUE(std::filesystem::exists("ran"));
}

// A starting file prepared from a gridded raw input and used again without its boundary
// file: its no-data records (elevation -9999, flow direction 5) are masked nodes as the
// model's are. The model's counter finds the 22 of them in the window the model computes
// (the plane's east column and north row; its west column and south row lie outside it),
// the box says so before anything is written, and the model, run on it anyway, warns at its
// start with that count.
TEST_F(SurveyFrame, ARawStartingFileWithoutItsBoundaryCountsItsNoDataNodes) {
  testkit::WriteFile("plane.grid.raw", RawPlane());
  ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
  SetParameters(10.0);
  PrepareOnly();
  ASSERT_EQ(Warning(), "");
  const std::vector<std::string> records = testkit::ReadLines("run-start.rst2");
  // The plane's border, as the raw path writes a field the file lacks: its last (blank) field kept.
  EXPECT_EQ(std::count(records.begin(), records.end(), "0 0 0  -0.9999000E+04 0 5 0 0 0  "), 2 * 14 + 2 * 9);
  const int masked = 22;
  EXPECT_EQ(MaskedNodeCount("run-start.rst2"), masked);
  // A file the model's reader refuses (cut short, or a folder) gives no count; the front end
  // goes on, and the model's error log is not written beside it.
  std::string cut;
  for (std::size_t k = 0; k < 20; ++k) cut += records[k] + "\n";
  testkit::WriteFile("cut.rst2", cut);
  EXPECT_EQ(MaskedNodeCount("cut.rst2"), std::nullopt);
  std::filesystem::create_directory("folder.rst2");
  EXPECT_EQ(MaskedNodeCount("folder.rst2"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists("LandrixErrors.txt"));

  ExpectMaskedNodesBoxWithoutBoundary("run-start.rst2", masked);
  PrepareAndRunLandrix();
  const std::string console = testkit::ReadFile("landrix.console");
  EXPECT_EQ(testkit::Occurrences(console, " holds " + std::to_string(masked) + " masked nodes (records "), 1)
      << console;
}

// One rule for a raw grid's masked nodes: what its boundary file leaves outside (an
// elevation below 0) is what quendo's box and the start warning of both model builds count,
// in the window the model computes. Nodes surveyed at exactly 0 m stay inside; a surface
// lowered below 0 m counts whole, which the warning says.
TEST_F(SurveyFrame, ARawGridsMaskedNodesAreItsBoundaryFilesOutsideNodes) {
  const std::string rawForm = " of them are records in the raw no-data form: every record of a raw grid below 0 m "
                              "counts, surveyed or not, as its boundary file leaves it outside";
  const struct {
    const char* what;
    std::map<std::pair<int, int>, std::string> values;
    double lowered;
    int masked, rawNoData;   // the east column and north row without data are 22
  } cases[] = {
      {"surveyed at 0 and below", {{{3, 3}, "0"}, {{4, 3}, "0.0"}, {{2, 10}, "-0.0"}, {{5, 5}, "-0.5"}}, 0.0, 23, 23},
      {"lowered below 0", {}, 200.0, 13 * 10, 13 * 10},
  };
  folder.Script("landrix250cmd",
                "#!/bin/sh\nfor p in " + testkit::ShellQuoted(LANDRIX_PROGRAM) + " " +
                    testkit::ShellQuoted(LANDRIX_EARLY_PROGRAM) +
                    "; do rm -f nobnd-*; \"$p\" < landrixkb.input > \"$(basename \"$p\").console\" 2>&1; done\n",
                true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::WriteFile("plane.grid.raw", RawPlane(c.values, c.lowered));
    ChooseInput(shell::kInputGridRaw, "plane.grid.raw");
    SetParameters(10.0);
    PrepareOnly();
    ASSERT_EQ(Warning(), "");
    const std::vector<std::string> bnd = testkit::ReadLines("run.bnd");
    ASSERT_EQ(bnd.size(), 2u + 11);
    int outside = 0;
    for (std::size_t j = 2; j <= 11; ++j) outside += static_cast<int>(std::count(bnd[1 + j].begin() + 1, bnd[1 + j].end(), '.'));
    EXPECT_EQ(outside, c.masked);
    EXPECT_EQ(MaskedNodeCount("run-start.rst2"), c.masked);
    ExpectMaskedNodesBoxWithoutBoundary("run-start.rst2", c.masked);
    // The run goes ahead; the nodes without data that join it may make it diverge.
    Choose(kLandrixMenu, shell::kPrepareAndRun);
    if (!Warning().empty()) CloseWarning();
    const std::string warning = "Restart file " + std::string(rio::trim_right(RunPrep().StartRestartName)) +
                                " holds " + std::to_string(c.masked) +
                                " masked nodes (records 0 0 0 0 0 5 0 0; in a starting file 0 0 0 -2 0 0 0 0, or from "
                                "a raw grid a record with its elevation below 0) and no boundary file is given: they "
                                "join the domain at the elevation of their records; give the boundary file that goes "
                                "with it to keep its catchment. " +
                                std::to_string(c.rawNoData) + rawForm + "\n";
    for (const char* program : {"landrix", "landrix-early"}) {
      SCOPED_TRACE(program);
      const std::string console = testkit::ReadFile(std::string(program) + ".console");
      EXPECT_EQ(testkit::Occurrences(console, " --- WARNING --- " + warning), 1) << console;
    }
  }
}

// A restart input with a set retrieved from the database: the set's parameters with the
// restart's grid, run by the real model.
TEST_F(SurveyFrame, ARestartRunFromAStoredSet) {
  ChooseSurvey(kSurvey, false);
  SetParameters(1.0);   // 20 years in steps of a year
  PrepareOnly();
  ASSERT_EQ(Warning(), "");
  std::filesystem::rename("run-start.rst2", "site.rst2");
  std::filesystem::rename("run.bnd", "site.bnd");
  Retrieve();   // the set of those parameters saved and retrieved
  // Another survey read since: the last gridded input is not the restart's grid.
  ChooseSurvey({500000, 4100000, 10, 20, 15}, false);
  ChooseRestart("site.rst2", "site.bnd");
  Retrieve();
  const std::string console = RunLandrixToItsEnd();
  const std::array corner = kSurvey.Corner(false);
  EXPECT_EQ(Answered(pn::Domain_X), rio::FreeRecord().i(kSurvey.X(false)).str());
  EXPECT_EQ(Answered(pn::East), rio::FreeRecord().d_exact(corner[0]).str());
  testkit::SupportSession model;
  double version = 0.0;
  std::int32_t nfixed = 0;
  ASSERT_TRUE(landrix::ReadRST2Header("again-0000020.rst2", version, nfixed)) << console;
  const landrix::ParameterBlock& p = landrix::ModelParameters();
  EXPECT_EQ((std::array{p.i(pn::Domain_X), p.i(pn::Domain_Y)}), (std::array{kSurvey.X(false), kSurvey.Y(false)}));
  EXPECT_EQ(p.r(pn::GridXY), 10.0);
  EXPECT_NEAR(p.r(pn::East), corner[0], 1e-6);
  EXPECT_NEAR(p.r(pn::North), corner[1], 1e-6);
}

}  // namespace
}  // namespace prep
