/*
 * Tests how the prep front end checks and takes its input files: the extension test, the restart
 * file callback that loads parameters and then asks for a boundary file, the gridded name checks,
 * and the menu entries run through a prepared fixture. Each test scripts the file dialogs by
 * queuing answers in a QueueChooser, which also records each dialog request and any refusal it was
 * shown. Results are read back from the shared RunPrep() state, the current parameter set and the
 * open dialogs. Because dialogs stay open between steps, tests close warnings and press dialog
 * buttons before making the next choice.
 */
#include "input_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_dialog.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "prep_preparation.h"
#include "prep_run_fixture.h"
#include "prepared_quendo_fixture.h"
#include "queue_chooser.h"
#include "restart_header_reader.h"

namespace prep {
namespace {

namespace fs = std::filesystem;
using testing::QueueChooser;

// A version-8 restart file: integer k is k, real number n is n + 0.5, names "m<k>.txt".
std::string RestartText() {
  // The header holds the version 8.17 formatted by rio::F; the rest follow the layout that the
  // tests below read back.
  std::string text = " LANDRIX" + rio::F(8.17, 13, 2) + "\n";
  for (int k = 1; k <= 20; ++k) text += std::to_string(k) + (k % 6 == 0 || k == 20 ? "\n" : " ");
  // Fifty reals, five to a line, are 21.5 through 70.5, so Real(21) is 21.5 and Real(70) is 70.5.
  for (int k = 1; k <= 50; ++k) text += std::to_string(20 + k) + ".5" + (k % 5 == 0 ? "\n" : " ");
  for (int k = 1; k <= 10; ++k) text += "m" + std::to_string(k) + ".txt\n";
  return text + "1\n1 1\n";
}

// Fixed-width fields carry trailing blanks, so comparisons trim them first.
std::string Text(std::string_view s) { return std::string(rio::trim_right(s)); }

TEST(ExtensionTest, TheTrimmedNameMustBeLongerThanTheExtensionAndEndInItInAnyCase) {
  const struct {
    const char* name;
    const char* extension;
    ExtensionCheck result;
  } cases[] = {
      {"a.rst2", ".RST2", ExtensionCheck::Accepted},       {"x.Rst2   ", ".RST2", ExtensionCheck::Accepted},
      {".rst2", ".RST2", ExtensionCheck::TooShort},        {"ab.rst", ".RST2", ExtensionCheck::Different},
      {"a.grid.xyz", ".GRID.XYZ", ExtensionCheck::Accepted}, {"a.xyz", ".GRID.XYZ", ExtensionCheck::TooShort},
      {"long.name.xyz", ".GRID.XYZ", ExtensionCheck::Different}, {"x.raw", ".RAW", ExtensionCheck::Accepted},
      {".bnd", ".BND", ExtensionCheck::TooShort},          {"a.bnd.txt", ".BND", ExtensionCheck::Different},
  };
  // Each name is padded to kNameWidth before the test. ".rst2" is TooShort because its five
  // characters only equal the extension's five. "a.xyz" is also TooShort, being shorter than
  // ".GRID.XYZ". "long.name.xyz" is long enough but ends otherwise, so it is Different.
  for (const auto& c : cases) EXPECT_EQ(ExtensionTest(rio::fixed(c.name, kNameWidth), c.extension), c.result) << c.name;
}

// A file chosen in the scratch folder as an 80-character name field takes it: the whole
// path, or the name relative to the current folder when the whole path does not fit; the
// suffix dropped.
std::string Taken(const std::string& folder, const std::string& file, const std::string& suffix = "") {
  // For example, a 70-character folder plus "/" plus "catch.bnd" is exactly 80 characters and
  // still keeps the whole path.
  const std::string full = folder + "/" + file;
  const std::string name = full.size() <= 80 ? full : file;
  // With suffix ".rst2", "start.rst2" gives "start". The default empty suffix keeps the name
  // whole.
  return name.substr(0, name.size() - suffix.size());
}

// The fixture builds on PrepRunTest and sends every file dialog to the member chooser, so each
// test sets chooser.answers before any step that opens a dialog.
class InputChoiceTest : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    // Restart parameters are cleared so that a later comparison against them reflects only this
    // test's read.
    RestartParameters() = {};
    shell::BuildParameterPages();
    shell::UseFileChooser(&chooser);
  }
  // The file dialog of a check procedure closed on name ("" for nothing chosen).
  template <class Check>
  void Chosen(const std::string& name, Check check) {
    // An empty name stands for a cancel: an empty path and a false chosen flag.
    shell::FileChoice() = {name.empty() ? "" : Path(name), !name.empty()};
    check();
  }
  // Returns the id of the open output details dialog, or 0 when that dialog is not open.
  int Details() const { return OpenDialogTitled("Landrix Output File Details"); }

  QueueChooser chooser;
};

TEST_F(InputChoiceTest, ARestartChoiceTakesItsParametersAndAsksForTheBoundaryFile) {
  testkit::WriteFile("start.rst2", RestartText());
  testkit::WriteFile("catch.bnd", "title\n");
  // The old name is set first so the test shows that the dialog's answer replaces it.
  RunPrep().BoundaryFileName = rio::fixed("old.bnd", 80);
  // The single answer is used by the boundary dialog that opens once the restart has been read.
  chooser.answers = {"catch.bnd"};
  Chosen("start.rst2", Rst2FileCB);

  const RunPrepState& s = RunPrep();
  EXPECT_EQ(s.InputKind, "rst2");
  EXPECT_EQ(s.StartRestartName, rio::fixed(Path("start.rst2"), 80));
  EXPECT_TRUE(shell::FrontEnd().parametersSet);
  shell::ParameterSet& p = shell::CurrentParameters();
  // Integers 15 and 16 come from the third line of integers in RestartText.
  EXPECT_EQ((std::array{p.Integer(1), p.Integer(20), p.Integer(15), p.Integer(16)}), (std::array{1, 20, 15, 16}));
  EXPECT_EQ((std::array{p.Real(21), p.Real(70)}), (std::array{21.5, 70.5}));
  EXPECT_EQ(p.files, RestartParameters().files);
  // The index is zero-based, so [3] is the fourth name, m4.txt.
  EXPECT_EQ(s.RestartHeaderFiles[3], rio::fixed("m4.txt", 80));
  // The boundary dialog: no title, its own filter, then the output details.
  ASSERT_EQ(chooser.requests.size(), 1u);
  EXPECT_EQ(chooser.requests[0].title, "");
  EXPECT_EQ(chooser.requests[0].filters[0].name, "LANDRIX BND file");
  EXPECT_EQ(chooser.requests[0].filters[0].pattern, "*.bnd");
  EXPECT_EQ(s.BoundaryFileName, rio::fixed(Taken(folder.path(), "catch.bnd"), 80));
  EXPECT_NE(Details(), 0);
  EXPECT_EQ(Warning(), "");
}

// Cases: a cancel keeps going with a warning, a wrong extension stops before the details, and a
// mixed-case ".BnD" is accepted.
TEST_F(InputChoiceTest, BoundaryAnswersAndWhereTheChoiceEnds) {
  testkit::WriteFile("start.rst2", RestartText());
  const struct {
    std::string boundary;   // "" for a cancel
    const char* warning;
    bool details;
    const char* kept;
  } cases[] = {
      {"", "Assuming Regular Boundary", true, ""},
      {"b.txt", "Name of File specified does not have a .BND extension", false, ""},
      {"b.BnD", "", true, "b.BnD"},
  };
  for (const auto& c : cases) {
    chooser.answers = {c.boundary};
    Chosen("start.rst2", Rst2FileCB);
    EXPECT_EQ(Warning(), c.warning) << c.boundary;
    EXPECT_EQ(Details() != 0, c.details) << c.boundary;
    EXPECT_EQ(Text(RunPrep().BoundaryFileName), *c.kept ? Taken(folder.path(), c.kept) : "") << c.boundary;
    // A refused boundary leaves the restart choice unfinished, with no name behind.
    EXPECT_EQ(Text(RunPrep().StartRestartName), c.details ? Path("start.rst2") : "") << c.boundary;
    // The warning is closed and the details dialog dismissed so the next case starts with neither
    // one open.
    CloseWarning();
    if (Details() != 0) PressButton(Details(), 2);
  }
  // A name of four characters or less: "/bnd" from the root folder.
  shell::FileChoice() = {"/bnd", true};
  BndNameCheck();
  EXPECT_EQ(Warning(), "Name of File specified is too short to be a .BND file");
  EXPECT_EQ(Text(RunPrep().BoundaryFileName), "");
  EXPECT_EQ(Details(), 0);
}

TEST_F(InputChoiceTest, RefusedAndUnreadableRestartFilesLeaveTheEarlierChoice) {
  testkit::WriteFile("first.rst2", RestartText());
  // Cancelling the boundary still finishes this first restart choice, which becomes the baseline.
  chooser.answers = {""};
  Chosen("first.rst2", Rst2FileCB);
  CloseWarning();
  PressButton(Details(), 2);
  const std::string first = RunPrep().StartRestartName;
  // The flag is cleared so the failed reads below can be shown not to set it again.
  shell::FrontEnd().parametersSet = false;

  // Cannot be read: console lines only, and the earlier restart stands.
  testkit::WriteFile("bad.rst2", " LANDRIX         8.17\n1 2 x\n");
  // "gone.rst2" is never written, so it covers a missing file; "bad.rst2" covers a malformed one.
  for (const char* name : {"gone.rst2", "bad.rst2"}) {
    Chosen(name, Rst2FileCB);
    EXPECT_EQ(RunPrep().StartRestartName, first) << name;
    EXPECT_EQ(RunPrep().InputKind, "rst2");
    EXPECT_FALSE(shell::FrontEnd().parametersSet);
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ(Details(), 0);
  }
  EXPECT_EQ(chooser.requests.size(), 1u) << "no boundary dialog after a failed read";
  // A refused name and a cancel both blank it; neither changes the input kind.
  Chosen("first.txt", Rst2FileCB);
  EXPECT_EQ(Warning(), "File specified is not a RST2 file");
  EXPECT_EQ(RunPrep().StartRestartName, BlankName());
  CloseWarning();
  Chosen("", Rst2FileCB);
  EXPECT_EQ(RunPrep().StartRestartName, BlankName());
  EXPECT_EQ(RunPrep().InputKind, "rst2");
  EXPECT_EQ(Warning(), "");
}

TEST_F(InputChoiceTest, GriddedChecksRefuseOtherExtensionsAndCancelBlanksTheName) {
  // The kind is preset so the test can show that neither a refusal nor a cancel changes it.
  RunPrep().InputKind = "rst2";
  const struct {
    void (*check)();
    // A pointer to member picks the state field that each check fills.
    std::string RunPrepState::*name;
    const char* refused;
    const char* warning;
  } cases[] = {
      {GridRawNameCheck, &RunPrepState::RawGridName, "a.grid.txt", "File specified is not a RAW file"},
      {GridXyzNameCheck, &RunPrepState::GriddedXyzName, "a.xyz", "File specified is not a .GRID.XYZ file"},
  };
  for (const auto& c : cases) {
    Chosen(c.refused, c.check);
    EXPECT_EQ(Warning(), c.warning);
    EXPECT_EQ(RunPrep().*c.name, BlankName());
    CloseWarning();
    Chosen("", c.check);
    EXPECT_EQ(RunPrep().*c.name, BlankName());
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ(RunPrep().InputKind, "rst2");
  }
}

using testing::PreparedQuendoTest;

TEST_F(PreparedQuendoTest, AfterARefusedChoicePrepareWarnsAndWritesNothing) {
  testkit::WriteFile("start.rst2", RestartText());
  testkit::WriteFile("start.txt", RestartText());
  testkit::WriteFile("b.txt", "title\n");
  testkit::WriteFile("a.xyz", "0 0 1\n1 0 1\n");
  const struct {
    const char* kindBefore;
    int entry;
    std::deque<std::string> answers;
    const char* refusal;
  } cases[] = {
      {"rst2", shell::kInputRst2, {"start.txt"}, "File specified is not a RST2 file"},
      {"    ", shell::kInputRst2, {"start.rst2", "b.txt"}, "Name of File specified does not have a .BND extension"},
      {"grd1", shell::kInputGridXyz, {"a.xyz"}, "File specified is not a .GRID.XYZ file"},
  };
  for (const auto& c : cases) {
    RunPrep().InputKind = c.kindBefore;
    // Parameters are marked set so that the refused input is the only thing each case changes.
    shell::FrontEnd().parametersSet = true;
    chooser.answers = c.answers;
    // Menu 2's entry opens the dialogs, which take the queued answers in order. In the second
    // case, "b.txt" is the boundary answer that gets refused after the restart is accepted.
    Choose(2, c.entry);
    EXPECT_EQ(Warning(), c.refusal);
    CloseWarning();
    Choose(2, shell::kPrepareOnly);
    EXPECT_EQ(Warning(), "Input File Not Specified") << c.refusal;
    CloseWarning();
    // Prepare must stop at the warning without producing its input file.
    EXPECT_FALSE(fs::exists("landrixkb.input")) << c.refusal;
  }
}

TEST_F(PreparedQuendoTest, AFileOfAnotherKindIsRefusedInTheDialogAndEarlierChoicesStay) {
  testkit::WriteFile("start.rst2", RestartText());
  testkit::WriteFile("bad.rst2", " LANDRIX         8.17\n1 2 x\n");
  for (const char* name : {"b.txt", "catch.bnd", "a.xyz", "a.grid.xyz", "a.grid.raw", "site.dwg", "site.DXF"})
    testkit::WriteFile(name, "x\n");
  // With checked set, the chooser runs each request's check on every answer, records the refusal
  // text, and moves on to the next queued answer.
  chooser.checked = true;
  // At the boundary step a wrong file is said in the dialog; the restart chosen stays.
  chooser.answers = {"b.txt", "bad.rst2", "start.rst2", "b.txt", "catch.bnd"};
  Choose(2, shell::kInputRst2);
  EXPECT_EQ(chooser.refusals, (std::vector<std::string>{"File specified is not a RST2 file",
                                                        "File specified cannot be read as a RST2 file: see the console",
                                                        "Name of File specified does not have a .BND extension"}));
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(Text(RunPrep().StartRestartName), Taken(folder.path(), "start.rst2"));
  EXPECT_EQ(Text(RunPrep().BoundaryFileName), Taken(folder.path(), "catch.bnd"));
  ASSERT_NE(OpenDialogTitled("Landrix Output File Details"), 0);
  PressButton(OpenDialogTitled("Landrix Output File Details"), 2);
  // Probing a restart leaves the parameters of the one chosen.
  EXPECT_EQ(RestartParameters().Integer(7), 7);

  // The other entries: a refusal each, then the right kind taken.
  const struct {
    int menu, entry;
    const char *wrong, *right, *refusal;
  } cases[] = {
      {2, shell::kInputGridXyz, "a.xyz", "a.grid.xyz", "File specified is not a .GRID.XYZ file"},
      {2, shell::kInputGridRaw, "a.xyz", "a.grid.raw", "File specified is not a RAW file"},
      {1, shell::kImportDxf, "site.dwg", "site.DXF", "File extension specified is not a DXF, XYZ or RAW file"},
  };
  for (const auto& c : cases) {
    chooser.refusals.clear();
    // The trailing "" cancels the dialog after its single refusal, so no input is taken.
    chooser.answers = {c.wrong, ""};
    Choose(c.menu, c.entry);
    EXPECT_EQ(chooser.refusals, std::vector<std::string>{c.refusal}) << c.wrong;
    EXPECT_EQ(Warning(), "") << c.wrong;
    // The last request's check is asked directly, and an empty string means the right name is
    // accepted.
    EXPECT_EQ(chooser.requests.back().check(fs::current_path().string() + "/" + c.right), "") << c.right;
  }
  EXPECT_EQ(RunPrep().InputKind, "rst2");
  EXPECT_EQ(Text(RunPrep().StartRestartName), Taken(folder.path(), "start.rst2"));
}

TEST_F(PreparedQuendoTest, InputFromRst2FillsTheStateAndTheParameterPages) {
  testkit::WriteFile("start.rst2", RestartText());
  // The empty second answer cancels the boundary dialog, which leads to the regular-boundary
  // warning below.
  chooser.answers = {"start.rst2", ""};
  Choose(2, shell::kInputRst2);
  EXPECT_EQ(RunPrep().InputKind, "rst2");
  EXPECT_EQ(Text(RunPrep().StartRestartName), Taken(folder.path(), "start.rst2"));
  EXPECT_TRUE(shell::FrontEnd().parametersSet);
  // Parameter n shows n in its page row, matching the restart's integers.
  for (const int number : {1, 3, 17}) {
    const int page = shell::PageOfParameter(number);
    EXPECT_EQ(shell::GetFieldInt(shell::ParameterPages().pageDialogId[static_cast<std::size_t>(page)],
                                 shell::PageRowOfParameter(number)),
              number);
  }
  const int page = shell::PageOfParameter(54);
  bool error = false;
  // Real parameter 54 was written as 54.5 in the restart text.
  EXPECT_EQ(shell::GetFieldReal(shell::ParameterPages().pageDialogId[static_cast<std::size_t>(page)],
                                shell::PageRowOfParameter(54), error),
            54.5);
  EXPECT_EQ(Warning(), "Assuming Regular Boundary");
  // The boundary dialog keeps its empty title and says what its cancel means; both dialogs
  // refuse a name longer than a model file name's field, in the dialog.
  ASSERT_EQ(chooser.requests.size(), 2u);
  EXPECT_EQ(chooser.requests[1].title, "");
  EXPECT_EQ(chooser.requests[1].note, "Cancel if there is no boundary file: a regular boundary is then assumed");
  for (const filechooser::Request& r : chooser.requests) {
    ASSERT_TRUE(r.check);
    // "/elsewhere/" is 11 characters: adding 69 makes 80, which is accepted, and adding 70 makes
    // 81, which is refused.
    EXPECT_EQ(r.check("/elsewhere/" + std::string(69, 'x')).find("Name too long"), std::string::npos);
    EXPECT_EQ(r.check("/elsewhere/" + std::string(70, 'x')),
              "Name too long: more than 80 characters, also from the working folder");
  }
  CloseWarning();
  // The output details offer the restart's name less its extension.
  const int details = OpenDialogTitled("Landrix Output File Details");
  ASSERT_NE(details, 0);
  EXPECT_EQ(Edit(details, 3), Taken(folder.path(), "start.rst2", ".rst2"));
}

TEST_F(PreparedQuendoTest, InputFromGriddedXyzEndsAsGrd1AfterTheSubsamplingStep) {
  std::string text;
  // Four columns by three rows at spacing 5 cover x 100–115 and y 200–210, each point at height
  // 7.5.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) text += std::to_string(100 + 5 * c) + " " + std::to_string(200 + 5 * r) + " 7.5\n";
  testkit::WriteFile("hill.grid.xyz", text);
  // An earlier restart name is set so the test shows that a gridded choice blanks it.
  RunPrep().StartRestartName = rio::fixed("earlier.rst2", 80);
  chooser.answers = {"hill.grid.xyz"};
  Choose(2, shell::kInputGridXyz);
  EXPECT_EQ(RunPrep().InputKind, "grd1");
  EXPECT_EQ(RunPrep().StartRestartName, BlankName());
  // The test expects 5 by 4 for this grid of 4 columns and 3 rows.
  EXPECT_EQ((std::array{RunPrep().InputNx, RunPrep().InputNy}), (std::array{5, 4}));
  const int number = OpenDialogTitled("Input Number");
  ASSERT_NE(number, 0);
  // Button 1 of the number dialog completes the subsampling step, which then opens the output
  // details.
  PressButton(number, 1);
  EXPECT_NE(OpenDialogTitled("Landrix Output File Details"), 0);
  EXPECT_EQ(Edit(OpenDialogTitled("Landrix Output File Details"), 3), Taken(folder.path(), "hill.grid.xyz", ".grid.xyz"));
}

}  // namespace
}  // namespace prep
