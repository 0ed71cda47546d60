#include "survey_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "folder_fixture.h"
#include "front_end_fixture.h"
#include "run_prep_state.h"
#include "run_program.h"

namespace prep {
namespace {

namespace fs = std::filesystem;
using shell::testing::InScratchFolder;
using testkit::ReadFile;

constexpr const char* kAreaTitle = "Select Area of Interest in dxf";
constexpr const char* kSpacingTitle = "Discretise Output Raw File";

class SurveyImportTest : public shell::testing::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    RunPrep().Reset();
  }
  void TearDown() override {
    RunPrep().Reset();
    FrontEndTest::TearDown();
  }
  // The import file dialog closes on name (empty: nothing chosen).
  void Choose(const std::string& name) {
    shell::FileChoice() = {name, !name.empty()};
    CheckImportName();
  }
  // Answers the open dialog with these field texts (from field 1) and presses button.
  void Answer(const char* title, std::vector<std::string> fields, int button) {
    const int d = OpenDialogTitled(title);
    ASSERT_NE(d, 0) << title << " is not open";
    for (std::size_t f = 0; f < fields.size(); ++f) shell::SetFieldText(d, static_cast<int>(f + 1), fields[f]);
    PressButton(d, button);
  }
  // The whole import of a survey file: corners south-west and north-east, then a spacing.
  void Import(const std::string& name, std::vector<std::string> corners, const std::string& spacing) {
    Choose(name);
    Answer(kAreaTitle, std::move(corners), 1);
    Answer(kSpacingTitle, {spacing}, 1);
  }
  std::vector<std::string> Console() const { return gui.console(); }

  InScratchFolder here;
};

TEST_F(SurveyImportTest, AnImportWritesBothAnswerFilesAndRunsTheCommandFile) {
  here.Script("extractcmd", "#!/bin/sh\ncat extractkb.input discretekb.input > seen.txt\nexit 3\n", true);
  Choose("site1.dxf");
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 1);
  const int area = OpenDialogTitled(kAreaTitle);
  ASSERT_NE(area, 0);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(Edit(area, f), "-1");
  Answer(kAreaTitle, {"500000", "6100000", "510000", "6110000"}, 1);

  // The extractor's answers exist before the spacing is asked.
  const std::string extract = " site1.dxf\nsite1.spt\nsite1.ctr\nsite1.raw\nsite1.ctr.dxf\n"
                              " 6110000.0\n 6100000.0\n 510000.0\n 5E+05\n";   // shortest exact form
  EXPECT_EQ(ReadFile("extractkb.input"), extract);
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 1);
  const int spacing = OpenDialogTitled(kSpacingTitle);
  ASSERT_NE(spacing, 0);
  EXPECT_EQ(Edit(spacing, 1), "");
  Answer(kSpacingTitle, {"10"}, 1);

  const std::string discrete = "site1.raw\nsite1.grid.raw\n 10.0\n";
  EXPECT_EQ(ReadFile("discretekb.input"), discrete);
  // Run and waited for; a failing status ends the import in a warning.
  EXPECT_EQ(ReadFile("seen.txt"), extract + discrete);
  EXPECT_EQ(Warning(), "Survey import failed: extractcmd ended with status 3. Check Console");
  CloseWarning();
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
  EXPECT_EQ(OpenDialogTitled(kSpacingTitle), 0);
  EXPECT_EQ(rio::trim_right(RunPrep().ImportBase), "site1");
  EXPECT_EQ(RunPrep().InputKind, "    ");
  EXPECT_EQ(Console(), std::vector<std::string>{" -- Survey import failed: extractcmd ended with status 3. Check Console"});
}

TEST_F(SurveyImportTest, NamesKeepTheirFolderAndTheDefaultWindowIsWrittenAsMinusOne) {
  struct Case {
    const char* survey;
    std::vector<std::string> extract, discrete;
  } cases[] = {
      {"/srv/survey 2/site1.dxf",
       {" /srv/survey 2/site1.dxf", "/srv/survey 2/site1.spt", "/srv/survey 2/site1.ctr", "/srv/survey 2/site1.raw",
        "/srv/survey 2/site1.ctr.dxf"},
       {"/srv/survey 2/site1.raw", "/srv/survey 2/site1.grid.raw"}},
      // A survey chosen under "Import .DXF" may be an XYZ file.
      {"pts.xYz", {" pts.xYz", "pts.spt", "pts.ctr", "pts.raw", "pts.ctr.dxf"}, {"pts.raw", "pts.grid.raw"}},
      // A RAW survey is the point file itself: the extractor reads nothing and writes nothing.
      {"/d/scan.RAW", {" /d/scan.RAW", "/d/scan.spt", "/d/scan.ctr", "/d/scan.RAW", "/d/scan.ctr.dxf"},
       {"/d/scan.RAW", "/d/scan.grid.raw"}},
  };
  for (const Case& c : cases) {
    Choose(c.survey);
    Answer(kAreaTitle, {}, 1);
    Answer(kSpacingTitle, {"2.5"}, 1);
    std::vector<std::string> extract = c.extract, discrete = c.discrete;
    extract.insert(extract.end(), 4, " -1.0");
    discrete.push_back(" 2.5");
    EXPECT_EQ(testkit::ReadLines("extractkb.input"), extract) << c.survey;
    EXPECT_EQ(testkit::ReadLines("discretekb.input"), discrete) << c.survey;
  }
}

TEST_F(SurveyImportTest, RefusedSurveyNamesWarnAndAskNothing) {
  const char* tooShort = "Filename is too short to be one of a DXF, XYZ or RAW file";
  const char* notSurvey = "File extension specified is not a DXF, XYZ or RAW file";
  struct Case {
    const char* name;
    const char* warning;
  } cases[] = {{".dxf", tooShort}, {"a.dx", tooShort}, {"site1.txt", notSurvey}, {"site1.dxf.bak", notSurvey},
               {"site1_dxf", notSurvey}, {"", ""}};
  for (const Case& c : cases) {
    Choose(c.name);
    EXPECT_EQ(Warning(), c.warning) << c.name;
    EXPECT_EQ(OpenDialogTitled(kAreaTitle), 0) << c.name;
    // The refused name is kept; nothing chosen leaves it blank.
    EXPECT_EQ(rio::trim_right(RunPrep().ImportFileName), c.name);
    if (!Warning().empty()) CloseWarning();
  }
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
  EXPECT_FALSE(fs::exists("extractkb.input"));
}

TEST_F(SurveyImportTest, ABoundaryThatIsNoNumberEndsTheImportWithNothingWritten) {
  for (const char* bad : {"abc", "", "1e999"}) {
    Choose("site1.dxf");
    Answer(kAreaTitle, {"500000", "6100000", bad, "6110000"}, 1);
    EXPECT_EQ(Warning(), "Error in Boundary Coordinates") << bad;
    CloseWarning();
    EXPECT_EQ(OpenDialogTitled(kSpacingTitle), 0);
    EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
    EXPECT_FALSE(fs::exists("extractkb.input"));
    EXPECT_EQ(RunPrep().EastRange, (std::array<double, 2>{0.0, 0.0}));
  }
}

TEST_F(SurveyImportTest, ASpacingOfZeroOrLessOrNoNumberWritesNoGriddingAnswersAndRunsNothing) {
  here.Script("extractcmd", "#!/bin/sh\ntouch ran\n", true);
  for (const char* bad : {"0", "-5", "ten", ""}) {
    Choose("site1.dxf");
    Answer(kAreaTitle, {}, 1);
    Answer(kSpacingTitle, {bad}, 1);
    EXPECT_EQ(Warning(), "Grid Spacing Error") << bad;
    CloseWarning();
    EXPECT_TRUE(fs::exists("extractkb.input"));
    EXPECT_FALSE(fs::exists("discretekb.input"));
    EXPECT_FALSE(fs::exists("ran"));
    EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
  }
}

TEST_F(SurveyImportTest, CancelEndsTheImportWhereItStands) {
  here.Script("extractcmd", "#!/bin/sh\ntouch ran\n", true);
  Choose("site1.dxf");
  Answer(kAreaTitle, {"1", "2", "3", "4"}, 2);
  EXPECT_FALSE(fs::exists("extractkb.input"));
  EXPECT_EQ(OpenDialogTitled(kSpacingTitle), 0);

  Choose("site1.dxf");
  Answer(kAreaTitle, {}, 1);
  Answer(kSpacingTitle, {"10"}, 2);
  EXPECT_TRUE(fs::exists("extractkb.input"));
  EXPECT_FALSE(fs::exists("discretekb.input"));
  EXPECT_FALSE(fs::exists("ran"));
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
}

TEST_F(SurveyImportTest, FileFailuresAreSaidOnTheConsoleAndAnAnswerFileNotWrittenInAWarning) {
  // No command file: the answers are written, and the console says why nothing ran.
  Import("site1.dxf", {}, "10");
  EXPECT_TRUE(fs::exists("discretekb.input"));
  EXPECT_EQ(Console(), (std::vector<std::string>{
                           " -- No command file extractcmd in the current folder: the survey was not extracted"}));
  EXPECT_EQ(QuitStatuses(), (std::array{0, 0})) << "every file asked for was written";

  // An answer file that cannot be written ends the import: no spacing asked, nothing run.
  here.Script("extractcmd", "#!/bin/sh\ntouch ran\n", true);
  fs::remove("extractkb.input");
  fs::create_directory("extractkb.input");
  Choose("site1.dxf");
  Answer(kAreaTitle, {}, 1);
  EXPECT_EQ(Console().back(), " -- Unable to write extractkb.input: the import ends");
  EXPECT_EQ(Warning(), "Unable to write extractkb.input: the import ends");
  CloseWarning();
  EXPECT_EQ(OpenDialogTitled(kSpacingTitle), 0);
  EXPECT_EQ(shell::FrontEnd().openDialogCount, 0);
  EXPECT_EQ(QuitStatuses(), (std::array{1, 1}));

  fs::remove("extractkb.input");
  fs::remove("discretekb.input");
  fs::create_directory("discretekb.input");
  Import("site1.dxf", {}, "10");
  EXPECT_EQ(Console().back(), " -- Unable to write discretekb.input: the import ends");
  EXPECT_EQ(Warning(), "Unable to write discretekb.input: the import ends");
  EXPECT_FALSE(fs::exists("ran"));
}

// The example command file of examples/quendo.
std::string ExampleExtractCommand() {
  return std::string(QUENDO_EXAMPLES_DIR) + "/extractcmd";
}

// Runs a copy of the example command file in a scratch folder whose bin folder holds the
// programs it may find; nothing else of the PATH but the system's own folders.
class ExtractCommandFile : public testkit::ScratchTest {
 protected:
  void SetUp() override {
    fs::create_directory(Path("bin"));
    fs::copy_file(ExampleExtractCommand(), Path("extractcmd"));
    dir.write("extractkb.input", " site1.dxf\n");
    dir.write("discretekb.input", "site1.raw\n");
  }
  // A program that keeps its standard input in <name>.in and ends with status.
  void Program(const std::string& name, int status) {
    const std::string path = Path("bin/" + name);
    testkit::WriteFile(path, "#!/bin/sh\ncat > " + name + ".in\nexit " + std::to_string(status) + "\n");
    fs::permissions(path, fs::perms::owner_all);
  }
  testkit::ProgramRun Run() {
    const std::string command = "cd " + testkit::ShellQuoted(dir.path().string()) + " && PATH=" +
                                testkit::ShellQuoted(Path("bin") + ":/usr/bin:/bin") + " ./extractcmd > console.txt 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(Path("console.txt"))};
  }
};

TEST_F(ExtractCommandFile, RunsTheExtractorThenTheGridderOnTheirAnswersAndFailsWithEitherStep) {
  struct Case {
    int extractor, gridder;   // -1: the gridder is not on the PATH
    bool succeeds;
    const char* says;
  } cases[] = {{0, 0, true, ""},
               {1, 0, false, " -- extractcmd: cadharvest failed: no gridding done\n"},
               {0, -1, false, " -- extractcmd: the gridding program discretise is not on the PATH: no gridded raw file made\n"},
               {0, 2, false, " -- extractcmd: discretise failed\n"}};
  for (const Case& c : cases) {
    fs::remove(Path("discretise.in"));
    fs::remove(Path("bin/discretise"));
    Program("cadharvest", c.extractor);
    if (c.gridder >= 0) Program("discretise", c.gridder);
    const testkit::ProgramRun run = Run();
    EXPECT_EQ(run.status == 0, c.succeeds) << c.extractor << " " << c.gridder;
    EXPECT_EQ(run.console, c.says);
    EXPECT_EQ(ReadFile(Path("cadharvest.in")), " site1.dxf\n");
    EXPECT_EQ(ReadFile(Path("discretise.in")), c.extractor == 0 && c.gridder >= 0 ? "site1.raw\n" : "");
  }
}

// The PATH with a folder in front for the life of the object.
class PathInFront {
 public:
  explicit PathInFront(const std::string& folder) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", (folder + ":" + old_).c_str(), 1);
  }
  ~PathInFront() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST_F(SurveyImportTest, TheExtractorRunByTheExampleCommandFileWritesThePointsInsideTheWindow) {
  const std::string drawing = std::string(SUITE_FIXTURES_DIR) + "/dxf/entities_only.dxf";
  if (!fs::exists(drawing)) GTEST_SKIP() << "no fixture folder";
  fs::copy_file(drawing, "site1.dxf");
  fs::copy_file(ExampleExtractCommand(), "extractcmd");
  const PathInFront path(fs::path(CADHARVEST_PROGRAM).parent_path().string());

  // The left easting goes as 6E+05.
  Import("site1.dxf", {"600000", "241000", "673000", "243000"}, "10");
  const std::vector<std::string> points = testkit::ReadLines("site1.raw");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], "data sptht      672500.000      242000.000   539.986");
  EXPECT_EQ(testkit::ReadLines("extractkb.input")[8], " 6E+05");
  EXPECT_FALSE(fs::exists("site1.grid.raw"));   // no gridding program here
}

// An ordinary drawing, read to its end, opens no box: the objects cadharvest passes over
// (LAYOUT, DICTIONARYVAR, ...) are no warning.
TEST_F(SurveyImportTest, AnOrdinaryDrawingImportsWithoutAWarningOfItsOwn) {
  const std::string drawing = std::string(SUITE_FIXTURES_DIR) + "/dxf/cc_dxflib.dxf";
  if (!fs::exists(drawing)) GTEST_SKIP() << "no fixture folder";
  fs::copy_file(drawing, "site4.dxf");
  here.Script("extractcmd", "#!/bin/sh\ncadharvest < extractkb.input\n", true);
  const PathInFront path(fs::path(CADHARVEST_PROGRAM).parent_path().string());
  Import("site4.dxf", {}, "10");
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(testkit::ReadLines("site4.raw").size(), 5u);
  EXPECT_FALSE(fs::exists("cadharvestError.log"));
}

// A survey the extractor gets no point from (an export with semicolons, a drawing of text
// only) fails the import at the extractor: the box and the console say why, and nothing is
// gridded from an empty point file.
TEST_F(SurveyImportTest, ASurveyThatGivesNoPointEndsTheImportInAWarning) {
  fs::copy_file(ExampleExtractCommand(), "extractcmd");
  const PathInFront path(fs::path(CADHARVEST_PROGRAM).parent_path().string());
  const std::string failed = "Survey import failed: extractcmd ended with status 1. Check Console. cadharvest failed "
                             "(cadharvestError.log): No point read from ";
  const struct {
    const char* name;
    const char* survey;
    const char* why;
  } cases[] = {
      {"site2.xyz", "672500;242000;539.9\n672510;242000;540.1\n",
       "no line holds x y z (three numbers separated by blanks or commas)"},
      {"site3.dxf", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nnote\n0\nENDSEC\n0\nEOF\n",
       "it holds no POINT, LINE, 3DFACE, VERTEX or LWPOLYLINE that gives a point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::WriteFile(c.name, c.survey);
    Import(c.name, {}, "10");
    const std::string box = failed + c.name + ": " + c.why + "; nothing written";
    EXPECT_EQ(Warning(), box);
    EXPECT_EQ(Console().back(), " -- " + box);
    CloseWarning();
    EXPECT_FALSE(fs::exists(fs::path(c.name).replace_extension(".raw")));
  }
}

// A drawing cut short (no EOF entity) still extracts with status 0: what cadharvest warned
// of in its log, and what the surface lacks, is said in a box and on the console before the
// gridded surface is used. Entities it passes over unread (text) change nothing it read: a
// drawing read to its end opens no box. A later clean run, which leaves the log as it was,
// says nothing.
TEST_F(SurveyImportTest, AWarningThatChangesTheSurfaceIsSaidInABoxAndAPassedOverEntityIsNot) {
  here.Script("extractcmd", "#!/bin/sh\ncadharvest < extractkb.input || exit 1\ntouch site.grid.raw\n", true);
  const PathInFront path(fs::path(CADHARVEST_PROGRAM).parent_path().string());
  const std::string points = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nA\n10\n15.0\n20\n150\n30\n250\n"
                             "0\nPOINT\n10\n30\n20\n150\n30\n260\n";
  const std::string text = "0\nMTEXT\n8\nA\n1\nnote\n";
  const std::string end = "0\nENDSEC\n0\nEOF\n";
  const auto cut = [](const std::string& drawing) {
    return "cadharvest warned (cadharvestError.log): The drawing ends without its EOF entity: it may have been cut "
           "short after line " +
           std::to_string(std::count(drawing.begin(), drawing.end(), '\n')) +
           ": an entity cut there and anything after it are not read. The gridded surface holds only what it read";
  };
  // A point is kept when the group code 0 after it is read: a cut drawing loses its last.
  struct Case {
    std::string drawing, box;
    std::size_t kept;
  } cases[] = {
      {points, cut(points), 1},
      {points + end, "", 2},
      {points + text + text, cut(points + text + text), 2},
      {text + points + text + end, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    testkit::WriteFile("site.dxf", c.drawing);
    const std::size_t before = Console().size();
    Import("site.dxf", {}, "10");
    EXPECT_EQ(Warning(), c.box);
    if (!c.box.empty()) {
      EXPECT_EQ(Console().back(), " -- " + c.box);
      CloseWarning();
    } else {
      EXPECT_EQ(Console().size(), before);
    }
    EXPECT_EQ(testkit::ReadLines("site.raw").size(), c.kept);
    EXPECT_TRUE(fs::exists("site.grid.raw"));
  }
}

}  // namespace
}  // namespace prep
