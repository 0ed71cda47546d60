// The front end's main road end to end: a gridded input chosen from the menu, its layout and
// output answered in the dialogs, the parameters set on a page, then "Prepare and Run
// Landrix" with a command file that runs the real model on the answer file.
#include <gtest/gtest.h>

#include <algorithm>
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
};

TEST_F(PrepareAndRun, AGriddedXyzSurvey) {
  const std::optional<testkit::AsciiDem> dem = testing::FixtureDem("hugo_site.asc");
  if (!dem) GTEST_SKIP() << "no fixture folder";
  testkit::WriteFile("hugo.grid.xyz", testing::GriddedXyzText(*dem));
  ChooseInput(shell::kInputGridXyz, "hugo.grid.xyz");
  SetParameters(1.0);   // the input's spacing replaces it
  PrepareAndRunLandrix();

  ModelRestart at10;
  ExpectTheRun(dem->ncols + 1, dem->nrows + 1, 10.0, at10);
  // Cell (c, r), row r from the north, is node (c + 1, nrows - r + 2); the heights change by
  // about 0.1 m a year.
  const auto start = [&](int i, int j) -> std::optional<double> {
    const int c = i - 1, r = dem->nrows - j + 2;
    if (i < 2 || j < 2 || !dem->has_data(c, r)) return std::nullopt;
    return dem->at(c, r);
  };
  ExpectStartedFrom(at10, start, 5.0);
}

// The fixture DEM as a gridded XYZ file at another spacing, rows listed from the north.
std::string NorthFirstXyz(const testkit::AsciiDem& dem, double spacing) {
  std::string text;
  for (int r = 1; r <= dem.nrows; ++r)
    for (int c = 1; c <= dem.ncols; ++c)
      text += rio::FreeRecord().d_exact((c - 1) * spacing).d_exact((dem.nrows - r) * spacing).d_exact(dem.at(c, r))
                  .str() + "\n";
  return text;
}

TEST_F(PrepareAndRun, AFractionalSpacingSurveyListedFromTheNorth) {
  const std::optional<testkit::AsciiDem> dem = testing::FixtureDem("hugo_site.asc");
  if (!dem) GTEST_SKIP() << "no fixture folder";
  testkit::WriteFile("hugo.grid.xyz", NorthFirstXyz(*dem, 2.5));
  ChooseInput(shell::kInputGridXyz, "hugo.grid.xyz");
  SetParameters(1.0);
  PrepareAndRunLandrix();

  ModelRestart at10;
  ExpectTheRun(dem->ncols + 1, dem->nrows + 1, 2.5, at10);
  const auto start = [&](int i, int j) -> std::optional<double> {
    const int c = i - 1, r = dem->nrows - j + 2;
    if (i < 2 || j < 2 || !dem->has_data(c, r)) return std::nullopt;
    return dem->at(c, r);
  };
  ExpectStartedFrom(at10, start, 5.0);
}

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

}  // namespace
}  // namespace prep
