/*
 * Tests FileDialog, CopyChosenFileName and OpenFileDialog by driving them through a console
 * chooser that reads scripted answer lines and writes its screen into a memory stream. Each test
 * runs in a scratch folder that holds one file matching the dialog's filter and one that does not.
 * Choose rebuilds the answer source, the screen stream and the chooser, installs the chooser and
 * runs the dialog with a check callback that only counts its calls. Results are read back from the
 * program-wide FileChoice record, from the captured screen text and from the recording backend's
 * console lines.
 */
#include "file_dialog.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "console_chooser.h"
#include "folder_fixture.h"
#include "front_end_fixture.h"

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

// Counts how often the dialog's check callback ran. SetUp zeroes it, so each test counts from
// zero.
int checks = 0;
void CountCheck() { ++checks; }

class FileDialogTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    checks = 0;
    // Canonical, so the expected absolute names compare equal to the names the dialog reports even
    // when the scratch path runs through a symbolic link.
    folder = fs::canonical(here.path()).string();
    // run1.grid.raw is the only file matching the dialog's filter; notes.txt is there to show that
    // the filter hides it.
    testkit::WriteFile("run1.grid.raw", "x");
    testkit::WriteFile("notes.txt", "x");
  }
  void TearDown() override {
    CloseScreen();
    FrontEndTest::TearDown();
  }
  // After fclose the caller must free an open_memstream buffer. Resetting the three fields lets
  // this run twice, since both Choose and TearDown call it.
  void CloseScreen() {
    if (screen != nullptr) std::fclose(screen);
    std::free(screenText);
    screen = nullptr;
    screenText = nullptr;
    screenSize = 0;
  }
  // Runs FileDialog with the console chooser answering from answers.
  void Choose(const std::string& answers, const std::string& start = ".") {
    // A fresh source for each call, so answers left over from one dialog never reach the next.
    source = rio::LineSource::from_string(answers);
    CloseScreen();
    screen = open_memstream(&screenText, &screenSize);
    chooser = std::make_unique<filechooser::ConsoleChooser>(*source, screen, start);
    UseFileChooser(chooser.get());
    FileDialog("Input Gridded RAW File", CountCheck, {{"Gridded RAW file", "*.grid.raw"}});
    // open_memstream updates screenText and screenSize only on flush or close, so Screen() reads
    // current text only after this.
    std::fflush(screen);
  }
  // Empty before any Choose, because no stream has been opened yet.
  std::string Screen() const { return screenText == nullptr ? "" : std::string(screenText, screenSize); }

  // Makes the scratch folder the current folder for the fixture's life, so the relative names the
  // tests write resolve there.
  InScratchFolder here;
  std::string folder;
  std::unique_ptr<rio::LineSource> source;
  std::unique_ptr<filechooser::ConsoleChooser> chooser;
  std::FILE* screen = nullptr;
  char* screenText = nullptr;
  std::size_t screenSize = 0;
};

TEST_F(FileDialogTest, AChosenFileJoinsFolderAndNameAndTheCheckRuns) {
  Choose("1\n");
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(FileChoice().fileChosen);
  // The chosen name is the absolute path: the canonical folder joined to the file name.
  EXPECT_EQ(FileChoice().chosenFileName, folder + "/run1.grid.raw");
  std::string name;
  EXPECT_TRUE(CopyChosenFileName(name));
  EXPECT_EQ(name, folder + "/run1.grid.raw");
  // The caller's title and filter first, "All files" after it.
  EXPECT_NE(Screen().find(" Input Gridded RAW File"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("f1 Gridded RAW file, f2 All files"), std::string::npos) << Screen();
  // notes.txt stays hidden because the first filter is in force.
  EXPECT_EQ(Screen().find("notes.txt"), std::string::npos);
}

TEST_F(FileDialogTest, ACancelStillRunsTheCheckWithNothingChosen) {
  // Three ways to end without a file: an empty line, no input at all, and switching to the second
  // filter with f2 and then giving an empty line.
  for (const char* answers : {"\n", "", "f2\n\n"}) {
    Choose(answers);
    EXPECT_FALSE(FileChoice().fileChosen) << answers;
    EXPECT_EQ(FileChoice().chosenFileName, "") << answers;
    std::string name = "old";
    EXPECT_FALSE(CopyChosenFileName(name));
    EXPECT_EQ(name, "");
  }
  // The check runs once per cancel as well, so the count is 3.
  EXPECT_EQ(checks, 3);
}

TEST_F(FileDialogTest, AFileBelowTheCurrentFolderIsNamedRelativeWhenTheFullPathDoesNotFit) {
  // A field that holds the path relative to the current folder but not the full path: the
  // full path is kept where it fits (200), the relative one goes into the narrower field.
  const std::string deep = std::string(20, 'f') + "/" + std::string(20, 'g');
  // The relative name is 20 + 1 + 20 + 11 = 52 characters.
  const std::string relative = deep + "/a.grid.raw";
  fs::create_directories(deep);
  testkit::WriteFile(relative, "x");
  // The chooser starts inside deep, so answer 1 picks a.grid.raw there.
  Choose("1\n", deep);
  EXPECT_EQ(checks, 1);
  ASSERT_TRUE(FileChoice().fileChosen);
  EXPECT_EQ(FileChoice().chosenFileName, folder + "/" + relative);
  std::string name;
  EXPECT_TRUE(CopyChosenFileName(name, 200));
  EXPECT_EQ(name, folder + "/" + relative);
  // A width of exactly 52 takes the relative form, so a name as long as the field is accepted.
  ASSERT_TRUE(CopyChosenFileName(name, static_cast<int>(relative.size())));
  EXPECT_EQ(name, relative);
  // Neither form fits: refused, never cut.
  EXPECT_FALSE(CopyChosenFileName(name, static_cast<int>(relative.size()) - 1));
  EXPECT_EQ(name, "");
  ASSERT_EQ(gui.console().size(), 1u);
  EXPECT_EQ(gui.console()[0], " -- File name too long, not taken: " + folder + "/" + relative);
}

TEST_F(FileDialogTest, AFullPathOver200CharactersIsKeptRelativeOrRefused) {
  // Sized so that only the relative form fits. For a 30-character folder the name is 170 n's plus
  // the 9 of .grid.raw, 179 in all, and the full path is 30 + 1 + 179 = 210.
  const std::string longName = std::string(200 - folder.size(), 'n') + ".grid.raw";
  testkit::WriteFile(longName, "x");
  fs::remove("run1.grid.raw");
  Choose("1\n");
  ASSERT_TRUE(FileChoice().fileChosen);
  // From the working folder only the 179-character relative name fits, so FileChoice holds that
  // form.
  EXPECT_EQ(FileChoice().chosenFileName, longName);

  // Outside the current folder it fits neither way: refused in the chooser, which asks again.
  fs::create_directories("elsewhere");
  // From here the file is not below the working folder, so only the 210-character full path
  // remains. The chooser refuses it, asks again and finds no more input, so nothing is chosen and
  // the check runs a second time.
  fs::current_path("elsewhere");
  Choose("1\n", folder);
  fs::current_path(folder);
  EXPECT_FALSE(FileChoice().fileChosen);
  EXPECT_EQ(FileChoice().chosenFileName, "");
  EXPECT_EQ(checks, 2);
  EXPECT_NE(Screen().find(" -- Name too long: more than 200 characters, also from the working folder\n"),
            std::string::npos)
      << Screen();
  // A refusal inside the chooser goes to the chooser's screen, not to the console.
  EXPECT_TRUE(gui.console().empty());
}

TEST_F(FileDialogTest, ANameHoldingAControlCharacterIsRefusedWhereItIsChosen) {
  fs::remove("run1.grid.raw");
  // The file name holds a real newline, which the refusal shows escaped.
  testkit::WriteFile("ev\nil.grid.raw", "x");
  Choose("1\n");
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(FileChoice().fileChosen);
  EXPECT_EQ(FileChoice().chosenFileName, "");
  const std::string refusal = " -- A name holding a control character is not taken: " + folder + "/ev\\nil.grid.raw\n";
  EXPECT_NE(Screen().find(refusal), std::string::npos) << Screen();

  // The same through the open-file step of the help browser.
  std::string name = "old", chosenFolder = "old";
  // The same screen stream is kept, so this second refusal is appended after the first one.
  source = rio::LineSource::from_string("1\n");
  chooser = std::make_unique<filechooser::ConsoleChooser>(*source, screen, ".");
  UseFileChooser(chooser.get());
  // On refusal both the name and the folder output are cleared from their old values.
  OpenFileDialog({{"Gridded RAW file", "*.grid.raw"}}, "", name, 100, chosenFolder, 100);
  std::fflush(screen);
  EXPECT_EQ(name, "");
  EXPECT_EQ(chosenFolder, "");
  // Different positions from rfind and find prove that the refusal appears twice.
  EXPECT_NE(Screen().rfind(refusal), Screen().find(refusal));
  EXPECT_TRUE(gui.console().empty());
}

TEST_F(FileDialogTest, OpenFileDialogRefusesANameFolderOrPathLongerThanItsField) {
  std::string name, chosenFolder;
  // run1.grid.raw has 13 characters, so a name width of 13 passes and 12 fails. The last two rows
  // give exactly the folder's length, and the folder's length plus 13, which leaves no room for
  // the slash; each row is refused with its own message.
  const struct {
    std::size_t nameWidth, folderWidth, pathWidth;
    std::string refusal;
  } cases[] = {
      {13, 200, 200, ""},
      {12, 200, 200, "Name too long: more than 12 characters in the name"},
      {13, folder.size(), 200, "Name too long: more than " + std::to_string(folder.size()) + " characters in the folder"},
      {13, 200, folder.size() + 13, "Name too long: more than " + std::to_string(folder.size() + 13) + " characters"},
  };
  // Each case gets a fresh source, screen and chooser, so a refusal found on the screen belongs to
  // that case alone.
  for (const auto& c : cases) {
    source = rio::LineSource::from_string("1\n");
    CloseScreen();
    screen = open_memstream(&screenText, &screenSize);
    chooser = std::make_unique<filechooser::ConsoleChooser>(*source, screen, ".");
    UseFileChooser(chooser.get());
    OpenFileDialog({{"Gridded RAW file", "*.grid.raw"}}, "", name, c.nameWidth, chosenFolder, c.folderWidth,
                   c.pathWidth);
    std::fflush(screen);
    // name holds the plain file name, not a path, when accepted.
    EXPECT_EQ(name, c.refusal.empty() ? "run1.grid.raw" : "") << c.refusal;
    if (!c.refusal.empty()) {
      EXPECT_NE(Screen().find(" -- " + c.refusal + "\n"), std::string::npos) << Screen();
    }
  }
}

TEST_F(FileDialogTest, CopyChosenFileNameRefusesANameLongerThanTheCallersField) {
  // Set directly, without a dialog: a path of 11 + 80 = 91 characters outside the working folder,
  // so only the full form exists.
  FileChoice() = {"/elsewhere/" + std::string(80, 'x'), true};
  std::string name;
  EXPECT_FALSE(CopyChosenFileName(name, 80));
  EXPECT_EQ(name, "");
  EXPECT_TRUE(CopyChosenFileName(name, 200));
  // Below the current folder the relative form is taken when it fits.
  FileChoice() = {folder + "/" + std::string(80, 'x'), true};
  EXPECT_TRUE(CopyChosenFileName(name, 80));
  EXPECT_EQ(name, std::string(80, 'x'));
  FileChoice() = {folder + "/" + std::string(81, 'x'), true};
  EXPECT_FALSE(CopyChosenFileName(name, 80));
}

}  // namespace
}  // namespace shell::testing
