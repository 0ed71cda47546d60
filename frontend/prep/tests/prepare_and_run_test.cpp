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
#include <optional>
#include <string>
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
#include "restart_read.h"
#include "run_program.h"

namespace prep {
namespace {

namespace pn = landrix::pn;
using testing::ModelRestart;
using testing::ReadModelRestart;

constexpr int kLandrixMenu = 2, kPagesMenu = 3;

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

std::string RawPlane() {
  std::string text = "par scale=1 er=0,130 nr=0,100 var=elevation\nline 14 11\ntime 0\n";
  for (int j = 1; j <= 11; ++j)
    for (int i = 1; i <= 14; ++i) {
      const std::optional<double> z = PlaneHeight(i, j);
      text += "grid " + (z ? rio::free_real64_exact(*z) : std::string("-9999")) + "\n";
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

// Every path into the starting restart, through the menus: the corner left at 0, typed, or
// retrieved from the parameter database; gridded XYZ at whole and fractional spacings,
// listed from the south or the north, x rising or falling; raw with the pages' spacing at 0,
// 1 or the file's. Node (i, j) holds the point at East + (i - 1) GridXY, North + (j - 1)
// GridXY: the survey's height there.
constexpr double kSurveyX = 3099714.0, kSurveyY = 10070238.0;   // its south-west point
constexpr int kSurveyNx = 12, kSurveyNy = 9;
double SurveyHeight(double x, double y) { return 500.0 + 0.125 * (x - kSurveyX) + 0.0625 * (y - kSurveyY); }

std::string SurveyXyz(double d, bool xFirst, bool xFalls, bool yFalls) {
  return testing::ListedXyz(kSurveyNx, kSurveyNy, kSurveyX, kSurveyY, d, xFirst, xFalls, yFalls,
                            [d](int c, int r) { return SurveyHeight(kSurveyX + c * d, kSurveyY + r * d); });
}

// As the gridding step writes it: extents node to node, rows from the south.
std::string SurveyRaw(double d) {
  std::string text = "par scale=1 er=" + rio::free_real64_exact(kSurveyX) + "," +
                     rio::free_real64_exact(kSurveyX + (kSurveyNx - 1) * d) + " nr=" + rio::free_real64_exact(kSurveyY) +
                     "," + rio::free_real64_exact(kSurveyY + (kSurveyNy - 1) * d) + " var=elevation\nline " +
                     std::to_string(kSurveyNx) + " " + std::to_string(kSurveyNy) + "\ntime 0\n";
  for (int r = 0; r < kSurveyNy; ++r)
    for (int c = 0; c < kSurveyNx; ++c)
      text += "grid " + rio::free_real64_exact(SurveyHeight(kSurveyX + c * d, kSurveyY + r * d)) + "\n";
  return text;
}

class SurveyFrame : public PrepareAndRun {
 protected:
  enum class Corner { Zero, Typed, Retrieved };

  // The pages as the user leaves them: the model's defaults, this spacing and corner.
  void SetPages(double spacing, std::array<double, 2> corner) {
    SetParameters(spacing);
    shell::CurrentParameters().Real(pn::East) = corner[0];
    shell::CurrentParameters().Real(pn::North) = corner[1];
    shell::LoadParameterFields(false);
  }

  // Saves the pages' set in a fresh database and retrieves it.
  void Retrieve() {
    std::filesystem::remove("site.sdb");
    std::filesystem::copy_file(QUENDO_EXAMPLES_DIR "/empty.sdb", "site.sdb");
    chooser.answers = {"site.sdb"};
    Choose(kPagesMenu, shell::kOpenDatabase);
    Answer("site.sdb", {"base"});   // OK is Retrieve: nothing chosen, so nothing read
    Choose(kPagesMenu, shell::kDatabaseRecord);
    const int window = shell::ParameterDatabase().databaseDialogId;
    ASSERT_NE(window, 0);
    shell::SetFieldText(window, 1, "base");
    PressButton(window, 4);   // Save
    Choose(kPagesMenu, shell::kDatabaseRecord);
    gui.Click(shell::ParameterDatabase().databaseListWindow, 20, 12);
    PressButton(shell::ParameterDatabase().databaseDialogId, 3);   // Retrieve
  }

  // The starting files as the model reads them: the frame, then every node inside the
  // boundary against the survey's height at its position, and no point lost.
  void ExpectEveryNodeInPlace(int X, int Y, double spacing, std::array<double, 2> corner, const char* headerField,
                              const char* answer) {
    testkit::SupportSession model;
    double version = 0.0;
    std::int32_t nfixed = 0;
    ASSERT_TRUE(landrix::ReadRST2Header("run-start.rst2", version, nfixed));
    const landrix::ParameterBlock& p = landrix::ModelParameters();
    ASSERT_EQ((std::array{p.i(pn::Domain_X), p.i(pn::Domain_Y)}), (std::array{X, Y}));
    EXPECT_EQ(p.r(pn::GridXY), spacing);
    EXPECT_EQ((std::array{p.r(pn::East), p.r(pn::North)}), corner);
    EXPECT_EQ(testkit::ReadLines("run-start.rst2")[11].substr(45, 15), headerField) << "GridXY in the restart";
    const std::vector<std::string> answers = testkit::ReadLines("landrixkb.input");
    const auto at = std::find(answers.begin(), answers.end(), "       54");
    ASSERT_NE(at, answers.end());
    EXPECT_EQ(*(at + 1), answer) << "GridXY in the answer file";

    ModelRestart read;
    ReadModelRestart("run-start.rst2", X, Y, read);
    const std::vector<std::string> bnd = testkit::ReadLines("run.bnd");
    ASSERT_EQ(bnd.size(), static_cast<std::size_t>(Y + 2));
    int inside = 0, misplaced = 0;
    for (int j = 1; j <= Y; ++j)
      for (int i = 1; i <= X; ++i) {
        if (bnd[static_cast<std::size_t>(j + 1)][static_cast<std::size_t>(i - 1)] == '.') continue;
        ++inside;
        const double z = SurveyHeight(corner[0] + (i - 1) * spacing, corner[1] + (j - 1) * spacing);
        // Raw node records carry seven digits; the next node is at least 0.09 away.
        if (std::fabs(read.grids.Z(i, j) - z) > 1e-3) ++misplaced;
      }
    EXPECT_EQ(inside, kSurveyNx * kSurveyNy);
    EXPECT_EQ(misplaced, 0);
  }
};

TEST_F(SurveyFrame, EveryPathPutsEveryPointAtItsNode) {
  using C = Corner;
  const struct {
    const char* what;
    std::string file;
    double spacing;   // the file's
    C corner;
    double page;      // the pages' GridXY
    const char* box;  // said before the files are written, with the file's name
    const char* headerField;
    const char* answer;
  } cases[] = {
      {"xyz, whole spacing, corner 0", SurveyXyz(10, true, false, false), 10, C::Zero, 1, "", "      10.000000", " 10.0"},
      {"xyz, corner typed", SurveyXyz(10, true, false, false), 10, C::Typed, 1, "", "      10.000000", " 10.0"},
      {"xyz, Retrieve", SurveyXyz(10, true, false, false), 10, C::Retrieved, 1, "", "      10.000000", " 10.0"},
      {"xyz, 2.5 apart", SurveyXyz(2.5, true, false, false), 2.5, C::Zero, 1, "", "       2.500000", " 2.5"},
      {"xyz, 1.5 apart, Retrieve", SurveyXyz(1.5, true, false, false), 1.5, C::Retrieved, 1, "", "       1.500000",
       " 1.5"},
      {"xyz, rows from the north", SurveyXyz(2.5, true, false, true), 2.5, C::Zero, 1, "", "       2.500000", " 2.5"},
      {"xyz, x falling", SurveyXyz(1.5, true, true, false), 1.5, C::Typed, 1, "", "       1.500000", " 1.5"},
      {"xyz, along y from the north-east", SurveyXyz(2.5, false, true, true), 2.5, C::Retrieved, 1, "",
       "       2.500000", " 2.5"},
      {"raw, page 0", SurveyRaw(10), 10, C::Zero, 0, "", "      10.000000", " 10.0"},
      {"raw, page the file's", SurveyRaw(10), 10, C::Typed, 10, "", "      10.000000", " 10.0"},
      {"raw, page 1", SurveyRaw(10), 10, C::Zero, 1,
       "Grid resolution 1.0 on the pages, 10.0 in ", "      10.000000", " 10.0"},
      {"raw, page 1, Retrieve", SurveyRaw(2.5), 2.5, C::Retrieved, 1, "", "       2.500000", " 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool raw = c.file.starts_with("par");
    const std::string name = raw ? "run.grid.raw" : "run.grid.xyz";
    testkit::WriteFile(name, c.file);
    ChooseInput(raw ? shell::kInputGridRaw : shell::kInputGridXyz, name);
    // Node (1, 1): a raw grid's south-west node; gridded XYZ rings its points with masked
    // nodes one spacing out.
    const double ring = raw ? 0.0 : c.spacing;
    const std::array corner{kSurveyX - ring, kSurveyY - ring};
    SetPages(c.page, c.corner == C::Typed ? corner : std::array{0.0, 0.0});
    if (c.corner == C::Retrieved) Retrieve();
    Choose(kLandrixMenu, shell::kPrepareOnly);
    const std::string box = *c.box ? c.box + std::string(rio::trim_right(RunPrep().RawGridName)) +
                                         ": the pages' value is used"
                                   : "";
    EXPECT_EQ(Warning(), box);
    if (*c.box) {
      CloseWarning();
      EXPECT_EQ(shell::CurrentParameters().Real(pn::GridXY), c.page) << "the pages' value stands";
      // The user sets the file's spacing and prepares again.
      SetPages(c.spacing, {0.0, 0.0});
      RunPrep().StartRestartName = BlankName();
      Choose(kLandrixMenu, shell::kPrepareOnly);
      EXPECT_EQ(Warning(), "");
    }
    const int X = kSurveyNx + (raw ? 0 : 1), Y = kSurveyNy + (raw ? 0 : 1);
    ExpectEveryNodeInPlace(X, Y, c.spacing, corner, c.headerField, c.answer);
  }
}

}  // namespace
}  // namespace prep
