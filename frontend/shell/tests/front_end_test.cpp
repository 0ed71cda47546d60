/*
 * Drives the front end through the QuendoTest fixture's recording window backend and recording
 * prep layer. Each test sets front-end and prep fields, picks menu entries with Choose, and then
 * checks what was recorded: windows, menus, console lines, the warning text and the list of prep
 * calls. Cases within one test share that state, so each case sets the fields it depends on,
 * clears prep.calls and closes any warning before the next. Tests that run Landrix write command
 * scripts into a scratch folder and detect a run by the file those scripts leave behind. The last
 * test swaps in a backend that refuses subwindows, to reach the start-up failure path.
 */
#include "front_end.h"

#include "folder_fixture.h"
#include "quendo_fixture.h"

namespace shell::testing {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;
using Shape = RecordingBackend::Shape;

// The banner is three console lines, the last one empty. The main window is window 1, and the menu
// bar is its child at (1,1).
TEST_F(QuendoTest, StartsWithTheBannerTheMainWindowAndTheMenuBar) {
  EXPECT_EQ(gui.console(), (std::vector<std::string>{"              ZOLT-Quendo V 2.04",
                                                     "             ---------------------  ", ""}));
  const auto& main = gui.window(FrontEnd().mainWindowId);
  EXPECT_EQ(FrontEnd().mainWindowId, 1);
  EXPECT_EQ(main.title, "Quendo V2.04                  ");
  EXPECT_EQ((std::array{main.x, main.y, main.width, main.height}), (std::array{50, 50, 350, 50}));
  EXPECT_EQ(main.displayMode, kDisplayDouble | kDisplayRgb);
  const auto& bar = gui.window(FrontEnd().menuBarId);
  EXPECT_EQ((std::array{bar.parent, bar.x, bar.y, bar.width, bar.height}), (std::array{1, 1, 1, 350, 22}));
  // Buttons step by 71 pixels but are 70 wide, which leaves a one-pixel gap between them; for
  // example, button 2 starts at x 142.
  for (int b = 0; b < kMenuButtons; ++b) {
    const auto& button = gui.window(FrontEnd().buttonIds[static_cast<std::size_t>(b)]);
    EXPECT_EQ((std::array{button.parent, button.x, button.y, button.width, button.height}),
              (std::array{FrontEnd().menuBarId, 71 * b, 0, 70, 20}));
    // Buttons 0 to 2 show menus 0 to 2, button 3 shows menu 4 and button 4 shows menu 5. Menu 3 is
    // reached only as the submenu inside menu 4.
    EXPECT_EQ(button.menu, Menu(b == 3 ? 4 : b == 4 ? 5 : b));
  }
  EXPECT_EQ(prep::RunPrep().InputKind, "    ");
  EXPECT_EQ(FrontEnd().contourMode, -1);
  // 24 is the value of the Close entry, the highest of the values 1 to 24 used by menus 0 to 4.
  EXPECT_EQ(FrontEnd().menuValueCounter, 24);
  EXPECT_EQ(ParameterPages().pageDialogId[9], 9);   // the pages are built, none open
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
}

// Value 0 marks the separator. A negative value names a submenu, as -Menu(3) does in menu 4. The
// help menu numbers its entries 11, 21, 31 and 41 and has its own callback, HelpMenu, apart from
// MenuDispatch.
TEST_F(QuendoTest, MenusCarryTheirEntriesAndValues) {
  EXPECT_EQ(gui.menu(Menu(0)).entries, (Entries{{"Exit", 1}}));
  EXPECT_EQ(gui.menu(Menu(1)).entries, (Entries{{"Import .DXF", 2}, {"Import .XYZ File", 3}, {"Import .RAW File", 4}}));
  EXPECT_EQ(gui.menu(Menu(2)).entries, (Entries{{"Input from Rst2", 8},
                                                {"Input from Gridded Raw", 9},
                                                {"Input from Gridded XYZ", 10},
                                                {"------------------------", 0},
                                                {"Prepare Landrix Only", 11},
                                                {"Prepare and Run Landrix", 12}}));
  EXPECT_EQ(gui.menu(Menu(3)).entries, (Entries{{"Run Parameters", 13},
                                                {"Erosion Parameters", 14},
                                                {"Hydrology Parameters", 15},
                                                {"DTM Parameters", 16},
                                                {"Channel Parameters", 17},
                                                {"Tectonic Parameters", 18},
                                                {"Dependent Model Parameters", 19},
                                                {"Advanced Parameters #1", 20},
                                                {"Advanced Parameters #2", 21}}));
  EXPECT_EQ(gui.menu(Menu(4)).entries,
            (Entries{{"Open Database", 22}, {"Database Record", 23}, {"Edit Parameters", -Menu(3)}, {"Close", 24}}));
  EXPECT_EQ(gui.menu(Menu(5)).entries,
            (Entries{{"About ZOLT-Quendo", 11}, {"Using ZOLT-Quendo", 21}, {"How To", 31}, {"Troubleshooting", 41}}));
  EXPECT_EQ(gui.menu(Menu(5)).callback, &HelpMenu);
  EXPECT_EQ(gui.menu(Menu(2)).callback, &MenuDispatch);
}

// Display records each window's clear colour and what it draws. The menu bar draws no text of its
// own; each button draws only its label, in black.
TEST_F(QuendoTest, TheWindowsDrawTheirColoursAndCentredLabels) {
  gui.Display(FrontEnd().mainWindowId);
  const auto& main = gui.window(FrontEnd().mainWindowId);
  EXPECT_EQ((std::array{main.clear[0], main.clear[1], main.clear[2]}), (std::array{0.0f, 0.7f, 1.0f}));
  gui.Display(FrontEnd().menuBarId);
  EXPECT_EQ(gui.window(FrontEnd().menuBarId).clear[0], 0.4f);
  EXPECT_TRUE(gui.Texts(FrontEnd().menuBarId).empty());
  const char* labels[] = {"File", "Import TIN", "Landrix", "Parameters", "Help"};
  for (int b = 0; b < kMenuButtons; ++b) {
    const int w = FrontEnd().buttonIds[static_cast<std::size_t>(b)];
    gui.Display(w);
    EXPECT_EQ(gui.window(w).clear[0], 0.7f);
    const auto texts = gui.Shapes(w, Shape::Kind::Text, {0, 0, 0});
    ASSERT_EQ(texts.size(), 1u) << labels[b];
    EXPECT_EQ(texts[0].text, labels[b]);
    // The label is centred by integer division of the spare width: a label 25 pixels wide starts
    // at (70 - 25) / 2 = 22.
    EXPECT_EQ(texts[0].x1, static_cast<float>((70 - TextWidth(labels[b])) / 2)) << labels[b];
    EXPECT_EQ(texts[0].y1, 16.0f);
  }
}

// After About, the console holds the three banner lines plus one. Help value 51 has no menu entry,
// and neither it nor the separator adds a console line or opens a warning.
TEST_F(QuendoTest, ExitEndsWithStatusZeroAndAboutPrintsOneLine) {
  Choose(5, 11);
  EXPECT_EQ(gui.console().back(), "     ZOLT-Quendo: win32 Version");
  Choose(5, 51);
  Choose(2, 0);   // the separator
  EXPECT_EQ(gui.console().size(), 4u);
  EXPECT_EQ(OpenDialogTitled("ZOLT Warning"), 0);
  try {
    // Exit ends through the recording backend, which throws ProgramEnded with the exit status
    // rather than leaving the process.
    Choose(0, kExit);
    FAIL() << "Exit did not end the program";
  } catch (const RecordingBackend::ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
}

// A chooser that keeps the last request it was given and answers with a preset choice, so a test
// can check titles and filters and feed in a path.
class RecordingChooser : public filechooser::FileChooser {
 public:
  filechooser::Choice Choose(const filechooser::Request& r) override {
    request = r;
    return choice;
  }
  filechooser::Request request;
  filechooser::Choice choice;
};

TEST_F(QuendoTest, FileEntriesChooseWithTheirTitleAndFilterAndRunTheirCheck) {
  RecordingChooser chooser;
  // The chosen folder and file are joined into the path that each check receives, so every case
  // below expects "/data/run1.grid.raw" whatever its filter.
  chooser.choice = {true, "", "/data", {"run1.grid.raw"}};
  UseFileChooser(&chooser);
  WarningBox("something");   // an open dialog does not stop them
  struct Case {
    int menu, value;
    const char *title, *filter, *pattern, *check;
  } cases[] = {{1, 2, "Import dxf File", "DXF ASCII file", "*.dxf", "CheckImportName"},
               {1, 3, "Import .xyz File", "XYZ ASCII file", "*.xyz", "CheckImportName"},
               {1, 4, "Import .raw File", "RAW ASCII file", "*.raw", "CheckImportName"},
               {2, 8, "Input RST2 File", "LANDRIX RST2 file", "*.rst2", "Rst2FileCB"},
               {2, 9, "Input Gridded RAW File", "Gridded RAW file", "*.grid.raw", "GridRawNameCheck"},
               {2, 10, "Input Gridded XYZ File", "Gridded XYZ file", "*.grid.xyz", "GridXyzNameCheck"}};
  for (const Case& c : cases) {
    prep.calls.clear();
    Choose(c.menu, c.value);
    EXPECT_EQ(chooser.request.title, c.title);
    ASSERT_EQ(chooser.request.filters.size(), 2u);
    EXPECT_EQ(chooser.request.filters[0].name, c.filter);
    EXPECT_EQ(chooser.request.filters[0].pattern, c.pattern);
    EXPECT_EQ(chooser.request.filters[1].name, "All files");
    EXPECT_EQ(chooser.request.filters[1].pattern, "*.*");
    EXPECT_FALSE(chooser.request.multiSelect);
    // The recording prep logs each call as its name followed by the path it was given.
    EXPECT_EQ(prep.calls, (std::vector<std::string>{std::string(c.check) + " /data/run1.grid.raw"}));
  }
  // With a default Choice the entry's check is still called, and the recording prep logs "(none)"
  // for the missing name.
  chooser.choice = {};
  prep.calls.clear();
  Choose(2, 8);
  EXPECT_EQ(prep.calls, (std::vector<std::string>{"Rst2FileCB (none)"}));
}

// The order of refusals: no input kind (four spaces) comes first, then parameters not set, then a
// missing name, then a failed RST2 creation. The "rst2" kind prepares without parameters being
// set, and a failed CreateRst2 stops the run before CreateLandrixInput.
TEST_F(QuendoTest, PrepareChecksTheInputInTheirOrder) {
  struct Case {
    const char* kind;
    bool parametersSet;
    const char* raw;
    const char* restart;
    bool rst2Result;
    const char* warning;
    std::vector<std::string> calls;
    // Every case uses this gridded XYZ name except the last, which sets it empty.
    const char* xyz = "a.grid.xyz";
  } cases[] = {
      {"    ", true, "a.raw", "a.rst2", true, "Input File Not Specified", {}},
      {"raw ", false, "", "", true, "You MUST Set Parameters First", {}},
      {"grd1", false, "", "", true, "You MUST Set Parameters First", {}},
      {"raw ", true, "", "", true, "Raw File Not Specified", {}},
      {"grd1", true, "", "", true, "", {"CreateRst2", "CreateLandrixInput"}},
      {"raw ", true, "a.grid.raw", "", false, "Unable to create RST2 file from RAW or gridded XYZ data", {"CreateRst2"}},
      {"rst2", false, "", "a.rst2", true, "", {"CreateLandrixInput"}},
      {"rst2", true, "", "", true, "Input File Not Specified", {}},
      // A gridded XYZ choice cancelled or refused leaves no name to prepare from.
      {"grd1", true, "", "", true, "Input File Not Specified", {}, ""},
  };
  for (const Case& c : cases) {
    prep::RunPrep().InputKind = c.kind;
    FrontEnd().parametersSet = c.parametersSet;
    prep::RunPrep().RawGridName = c.raw;
    prep::RunPrep().GriddedXyzName = c.xyz;
    prep::RunPrep().StartRestartName = c.restart;
    prep.rst2Result = c.rst2Result;
    prep.calls.clear();
    Choose(2, kPrepareOnly);
    EXPECT_EQ(Warning(), c.warning) << "'" << c.kind << "' " << c.warning;
    EXPECT_EQ(prep.calls, c.calls) << "'" << c.kind << "' " << c.warning;
    // Closing the box matters because an open dialog stops Prepare, which would turn the next case
    // into a silent no-op.
    if (!Warning().empty()) CloseWarning();
  }
}

// What the pages' typed values change of the input is said before anything is written or
// run, on both entries and for every kind of input; the next Prepare goes ahead.
TEST_F(QuendoTest, ANoteOnTypedValuesComesBeforeAnythingIsWrittenOrRun) {
  // The script is made executable. It leaves a file named "ran", so the test can see whether
  // Landrix was run.
  InScratchFolder here;
  here.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  FrontEnd().parametersSet = true;
  const struct {
    const char* kind;
    int entry;
    std::vector<std::string> calls;
  } cases[] = {
      {"grd1", kPrepareAndRun, {"CreateRst2", "CreateLandrixInput"}},
      {"raw ", kPrepareOnly, {"CreateRst2", "CreateLandrixInput"}},
      {"rst2", kPrepareAndRun, {"CreateLandrixInput"}},
  };
  for (const auto& c : cases) {
    prep::RunPrep().InputKind = c.kind;
    prep::RunPrep().RawGridName = "a.grid.raw";
    prep::RunPrep().GriddedXyzName = "a.grid.xyz";
    prep::RunPrep().StartRestartName = "a.rst2";
    prep.calls.clear();
    // The note is set before each Prepare and never cleared, yet the third Choose goes ahead. So
    // the note stops only the first Prepare after it is set.
    prep.note = "Grid resolution 1.0 on the pages, 10.0 in a: Prepare again to use the pages' value";
    Choose(2, c.entry);
    EXPECT_EQ(Warning(), "Grid resolution 1.0 on the pages, 10.0 in a: Prepare again to use the pages' value") << c.kind;
    EXPECT_TRUE(prep.calls.empty()) << c.kind;
    EXPECT_FALSE(std::filesystem::exists("ran")) << c.kind;
    // With the box up, this Choose records no calls and shows no second message.
    Choose(2, c.entry);   // not while the box is up
    EXPECT_TRUE(prep.calls.empty()) << c.kind;
    CloseWarning();
    Choose(2, c.entry);
    EXPECT_EQ(Warning(), "") << c.kind;
    EXPECT_EQ(prep.calls, c.calls) << c.kind;
    EXPECT_EQ(std::filesystem::exists("ran"), c.entry == kPrepareAndRun) << c.kind;
    std::filesystem::remove("ran");
  }
}

// What would end the run at its start is said at every Prepare, with or without output times,
// and nothing is written or run until it is mended.
TEST_F(QuendoTest, ARefusalBeforeWritingStopsEveryPrepareUntilItIsMended) {
  InScratchFolder here;
  here.Script("landrix250cmd", "#!/bin/sh\ntouch ran\n", true);
  FrontEnd().parametersSet = true;
  prep::RunPrep().InputKind = "raw ";
  prep::RunPrep().RawGridName = "a.grid.raw";
  prep.refusal = "ModeMCarlo 2 (Advanced Parameters #2) needs a Monte-Carlo input file";
  // The refusal is shown at each of these three attempts, on both entries, not only at the first.
  for (int entry : {kPrepareAndRun, kPrepareOnly, kPrepareAndRun}) {
    Choose(2, entry);
    EXPECT_EQ(Warning(), prep.refusal) << entry;
    CloseWarning();
  }
  // No attempt reached any prep step or the script.
  EXPECT_TRUE(prep.calls.empty());
  EXPECT_FALSE(std::filesystem::exists("ran"));
  prep.refusal.clear();
  Choose(2, kPrepareAndRun);
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(prep.calls, (std::vector<std::string>{"CreateRst2", "CreateLandrixInput"}));
  EXPECT_TRUE(std::filesystem::exists("ran"));
}

TEST_F(QuendoTest, AnOpenDialogStopsPrepareAndTheDatabaseEntries) {
  FrontEnd().databaseOpen = true;
  prep::RunPrep().InputKind = "rst2";
  prep::RunPrep().StartRestartName = "a.rst2";
  WarningBox("Open");
  // Values 11 and 12 are the Prepare entries of menu 2, and 23 and 24 belong to menu 4. None of
  // them may record a call while the warning is open.
  for (int value : {11, 12, 23, 24}) Choose(value >= 22 ? 4 : 2, value);
  Choose(3, 13);   // not while a dialog other than a page is open
  EXPECT_TRUE(prep.calls.empty());
  EXPECT_FALSE(ParameterPages().pageOpen[1]);
  Choose(4, kOpenDatabase);   // always acts: closes the open database first
  EXPECT_EQ(prep.calls, (std::vector<std::string>{"CloseDatabase", "OpenDatabase"}));
  // After Open Database, databaseOpen reads false, so the block below starts with no open
  // database.
  EXPECT_FALSE(FrontEnd().databaseOpen);
  CloseWarning();

  prep.calls.clear();
  Choose(4, kDatabaseRecord);
  Choose(4, kCloseDatabase);
  EXPECT_TRUE(prep.calls.empty());   // nothing without an open database
  // With the flag set, both database entries act, in the order chosen.
  FrontEnd().databaseOpen = true;
  Choose(4, kDatabaseRecord);
  Choose(4, kCloseDatabase);
  EXPECT_EQ(prep.calls, (std::vector<std::string>{"DatabaseRecordWindow", "CloseDatabase"}));

  // Edit Parameters entries work while only pages are open, in the menu's page order.
  Choose(3, 16);
  // Both pages open. openDialogCount counts the two pages, since the warning was closed before.
  Choose(3, 17);
  EXPECT_TRUE(ParameterPages().pageOpen[5]);
  EXPECT_TRUE(ParameterPages().pageOpen[4]);
  EXPECT_EQ(FrontEnd().openDialogCount, 2);
}

// The script is picked by grid size: if both nx and ny are under 250, landrix250cmd runs; if both
// are under 500, landrix500cmd; otherwise landrixcmd. For example, 249x100 picks the first,
// 250x100 the second and 100x500 the third.
TEST_F(QuendoTest, RunPicksTheCommandFileByGridSizeAndWarnsOnFailure) {
  InScratchFolder here;
  // Each script appends its own name to ran.txt and exits with the status read from the file
  // "status". A non-zero status gives the warning that names that script's size.
  for (const char* file : {"landrix250cmd", "landrix500cmd", "landrixcmd"})
    here.Script(file, std::string("echo ") + file + " >> ran.txt\nexit $(cat status)\n", false);
  prep::RunPrep().InputKind = "rst2";
  prep::RunPrep().StartRestartName = "a.rst2";
  struct Case {
    int nx, ny;
    const char* status;
    const char* ran;
    const char* warning;
  } cases[] = {{249, 100, "0", "landrix250cmd", ""},
               {250, 100, "0", "landrix500cmd", ""},
               {100, 500, "0", "landrixcmd", ""},
               {249, 249, "3", "landrix250cmd", "Landrix 250 Failed. Check Console"},
               {499, 12, "1", "landrix500cmd", "Landrix 500 Failed. Check Console"},
               {1, 900, "2", "landrixcmd", "Landrix Failed. Check Console"}};
  for (const Case& c : cases) {
    testkit::WriteFile("status", c.status);
    std::filesystem::remove("ran.txt");
    prep.nx = c.nx;
    prep.ny = c.ny;
    Choose(2, kPrepareAndRun);
    // Exactly one line means exactly one script ran for the case.
    EXPECT_EQ(testkit::ReadFile("ran.txt"), std::string(c.ran) + "\n") << c.nx << "x" << c.ny;
    EXPECT_EQ(Warning(), c.warning) << c.nx << "x" << c.ny;
    if (!Warning().empty()) CloseWarning();
  }
  std::filesystem::remove("ran.txt");
  Choose(2, kPrepareOnly);   // prepares only
  EXPECT_FALSE(std::filesystem::exists("ran.txt"));

  // An answer file not written: the model would read an earlier one, so nothing runs.
  prep.answersWritten = false;
  for (const int entry : {kPrepareAndRun, kPrepareOnly}) {
    Choose(2, entry);
    EXPECT_FALSE(std::filesystem::exists("ran.txt")) << entry;
    EXPECT_EQ(Warning(), entry == kPrepareAndRun ? "Unable to write landrixkb.input: Landrix was not run"
                                                 : "Unable to write landrixkb.input")
        << entry;
    CloseWarning();
  }
}

}  // namespace
}  // namespace shell::testing

namespace shell::testing {
namespace {

// A window system that refuses subwindows: the menu bar cannot be made.
class NoSubWindows : public RecordingBackend {
 public:
  // Returning 0 refuses the subwindow, which is how the menu bar fails to be made.
  int CreateSubWindow(int, int, int, int, int) override { return 0; }
};

// FrontEndMain, given a plain one-argument argv, prints a fatal line and ends with status 1 when
// the menu bar cannot be built.
TEST(FrontEndStart, WithoutAMenuBarItEndsWithStatusOne) {
  NoSubWindows gui;
  UseBackend(gui);
  // Resetting first makes FrontEndMain start from default front-end state, not from what earlier
  // tests left.
  ResetFrontEnd();
  int argc = 1;
  char name[] = "quendo";
  char* argv[] = {name, nullptr};
  try {
    FrontEndMain(argc, argv);
    FAIL() << "the program went on without a menu bar";
  } catch (const RecordingBackend::ProgramEnded& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(gui.console().back(), " Fatal - Unable to build menu bar");
}

}  // namespace
}  // namespace shell::testing
