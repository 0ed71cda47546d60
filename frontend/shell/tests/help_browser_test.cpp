/*
 * Tests how quendo's help finds, remembers and starts a browser, inside a scratch folder. The fake
 * browsers are shell scripts that write the page they are given into a file named opened, which
 * Opened waits for, reads and removes; each test picks help entries with Choose and checks that
 * page, the winSetup file and the console lines. Setup builds the winSetup text the program is
 * expected to write.
 */
#include "help_browser.h"

#include "folder_fixture.h"
#include "quendo_fixture.h"
#include "wait_until.h"

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

class HelpTest : public QuendoTest {
 protected:
  void SetUp() override {
    QuendoTest::SetUp();
    // Symbolic links in the scratch path are resolved, so the expected page paths compare as plain
    // strings.
    cwd = fs::canonical(here.path()).string();
    // Relative to the current folder, as are the folders set below and the files Browser and
    // Opened use.
    fs::create_directories("bin1");
    fs::create_directories("bin2");
    // Relative folders: the browser's name is a 100-character field of the setup file,
    // which a long scratch folder alone may fill.
    HelpBrowser().searchFolders[0] = "bin1/";
    HelpBrowser().searchFolders[1] = "bin2/";
  }
  // A browser that writes the page it was given into "opened".
  void Browser(const std::string& path) const {
    // The page goes to opened.tmp and is then renamed, so Opened, which waits only for opened to
    // exist, never reads a half-written file; printf '%s' adds no newline.
    here.Script(path, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + cwd + "/opened.tmp\"; mv \"" + cwd + "/opened.tmp\" \"" +
                          cwd + "/opened\"\n", true);
  }
  std::string Opened() const {
    // Removing the file after reading keeps one Choose's page from being taken for the next one's.
    testkit::WaitUntil([] { return fs::exists("opened"); });
    const std::string page = testkit::ReadFile("opened");
    fs::remove("opened");
    return page;
  }
  static std::string Setup(const std::string& path) {
    // The path padded with spaces to 100 characters: "bin1/xdg-open" (13) gets 87. The path must
    // be at most 100 characters.
    return "START BROWSER\n" + path + std::string(100 - path.size(), ' ') + "\nEND BROWSER\n";
  }

  InScratchFolder here;
  std::string cwd;
};

TEST_F(HelpTest, WithoutASetupFileTheFirstBrowserFoundIsUsedAndRemembered) {
  Browser("bin1/xdg-open");
  Browser("bin2/xdg-open");
  Choose(5, 21);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-homepage.html");
  EXPECT_EQ(testkit::ReadFile("winSetup"), Setup("bin1/xdg-open"));
  // Next time the file is read: the search folders no longer matter.
  HelpBrowser().searchFolders[0] = HelpBrowser().searchFolders[1] = "/nonexistent/";
  // The first entry is chosen again, now with the remembered browser.
  Choose(5, 41);
  EXPECT_EQ(Opened(), cwd + "/help/Troubleshooting/Trouble-index.html");
  EXPECT_EQ(gui.console().size(), 3u);   // the banner only
}

TEST_F(HelpTest, ASetupFileThatCannotBeWrittenIsSaidAndTheSessionEndsWithStatusOne) {
  Browser("bin1/xdg-open");
  fs::create_directory("winSetup");
  Choose(5, 21);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-homepage.html");
  EXPECT_EQ(gui.console().back(), "  --- Error writing winSetup");
  EXPECT_TRUE(fs::is_directory("winSetup"));
  EXPECT_EQ(QuitStatuses(), (std::array{1, 1}));
}

TEST_F(HelpTest, TheSecondFolderServesWhenTheFirstHasNoBrowser) {
  Browser("bin2/xdg-open");
  Choose(5, 31);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-howto/index.html");
  EXPECT_EQ(testkit::ReadFile("winSetup"), Setup("bin2/xdg-open"));
}

TEST_F(HelpTest, TheEntryMayFollowOtherLinesAndNeedsNoEnd) {
  Browser("viewer");
  // A comment line, a near-miss "START BROWSERX", trailing blanks and CRLF endings; the file is
  // read, never rewritten.
  testkit::WriteFile("winSetup", "# browser\nSTART BROWSERX\nSTART BROWSER   \r\n./viewer\r\n");
  const std::string before = testkit::ReadFile("winSetup");
  Choose(5, 21);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-homepage.html");
  EXPECT_EQ(testkit::ReadFile("winSetup"), before);
}

TEST_F(HelpTest, ASetupLineLongerThanItsFieldIsSaidAndReadAsItsFirstHundred) {
  Browser("viewer");
  // "./viewer" and 92 spaces fill the 100 characters exactly, so "tail" is cut off and ./viewer
  // still starts.
  testkit::WriteFile("winSetup", "START BROWSER\n./viewer" + std::string(92, ' ') + "tail\n");
  Choose(5, 21);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-homepage.html");
  EXPECT_EQ(gui.console().at(3),
            " -- The browser's path in winSetup is longer than 100 characters: it is read as its first 100");
}

TEST_F(HelpTest, ABrowserThatCannotStartIsReportedEachTimeAndTheFileKept) {
  const std::string setup = Setup("./missing-browser");
  testkit::WriteFile("winSetup", setup);
  Browser("bin1/xdg-open");
  Choose(5, 21);
  Choose(5, 21);
  const std::string line = " f-executeProg/Could not execute ./missing-browser";
  ASSERT_EQ(gui.console().size(), 5u);
  // One line after the three banner lines for each of the two choices, each padded with spaces to
  // 129 characters.
  for (int k : {3, 4}) {
    EXPECT_EQ(gui.console()[static_cast<std::size_t>(k)], line + std::string(129 - line.size(), ' '));
  }
  EXPECT_EQ(testkit::ReadFile("winSetup"), setup);
}

TEST_F(HelpTest, NoBrowserAndACancelledChoiceStartNothingAndWriteNothing) {
  struct Cancel : filechooser::FileChooser {
    // Records the request and returns a default Choice, which counts as cancelled.
    filechooser::Choice Choose(const filechooser::Request& r) override {
      request = r;
      return {};
    }
    filechooser::Request request;
  } chooser;
  UseFileChooser(&chooser);
  Choose(5, 21);
  EXPECT_EQ(gui.console().back(),
            " To setup Tamrel help use the OPEN file dialog to locate the Internet Explorer file iexplore.exe");
  EXPECT_EQ(chooser.request.filters.front().pattern, "*.exe");
  EXPECT_FALSE(fs::exists("winSetup"));
  // The path is one 100-character line of the setup file: the chooser says so of a longer one.
  const std::string longPath = "/" + std::string(49, 'd') + "/" + std::string(50, 'b');
  EXPECT_EQ(chooser.request.check(longPath), "Name too long: more than 100 characters");

  // A chosen program is written and started.
  Browser("mybrowser");
  struct Pick : filechooser::FileChooser {
    std::string folder;
    // The picker answers folder "." and file "mybrowser", which winSetup holds as "./mybrowser".
    filechooser::Choice Choose(const filechooser::Request&) override { return {true, "", folder, {"mybrowser"}}; }
  } pick;
  pick.folder = ".";
  UseFileChooser(&pick);
  Choose(5, 21);
  EXPECT_EQ(Opened(), cwd + "/help/quendo-homepage.html");
  EXPECT_EQ(testkit::ReadFile("winSetup"), Setup("./mybrowser"));
}

}  // namespace
}  // namespace shell::testing
