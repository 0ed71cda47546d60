/*
 * Tests ConsoleChooser by feeding answers from a string and writing the screen to a file, read
 * back after each choice. The fixture sets two filters, all files and "*.rst2". The tests cover
 * the full screen layout, the note and a refusal from the check, filter switching, entering
 * folders, cancelling, the message for each wrong answer, and names holding control characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_chooser.h"
#include "scratch_dir.h"

namespace {

using filechooser::Choice;
using filechooser::ConsoleChooser;
using filechooser::Request;
using testkit::Occurrences;

// A folder with b.rst2, a.rst2, c.hyp and a subfolder "sub" holding d.rst2.
class ConsoleChoice : public testkit::ScratchTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Path("sub"));
    for (const char* name : {"b.rst2", "a.rst2", "c.hyp", "sub/d.rst2"}) dir.write(name, "x\n");
  }
  Choice Choose(const std::string& answers, bool multi = true, Request request = {}) {
    // Filter f1 is "*.*", so the screen file itself appears among the files.
    request.filters = {{"All Files", "*.*"}, {"RST2 Files", "*.rst2"}};
    request.multiSelect = multi;
    const auto source = rio::LineSource::from_string(answers);
    // Opened before the chooser lists the folder, so screen.txt is file 4, after a.rst2, b.rst2
    // and c.hyp.
    std::FILE* f = std::fopen(Path("screen.txt").c_str(), "w");
    // The scratch folder itself is the start; the screen file is listed too, last in name order.
    const Choice c = ConsoleChooser(*source, f, dir.path()).Choose(request);
    std::fclose(f);
    // Read only after fclose, once all output is flushed.
    screen = testkit::ReadFile(Path("screen.txt"));
    return c;
  }
  std::string screen;
};

TEST_F(ConsoleChoice, ShowsTheFolderAndPicksInTheOrderGiven) {
  // The listing is in name order, so "2 1" picks b.rst2 then a.rst2.
  const Choice c = Choose("2 1\n");
  EXPECT_TRUE(c.confirmed);
  EXPECT_EQ(c.folder, dir.path().string());
  EXPECT_EQ(c.names, (std::vector<std::string>{"b.rst2", "a.rst2"}));
  // The whole screen of one pass, which ends with the prompt and no newline because the first
  // answer confirms.
  EXPECT_EQ(screen,
            " Open\n"
            " Folder: " + dir.path().string() + "\n"
            " Filter: f1 All Files (*.*)\n"
            " Filters: f1 All Files, f2 RST2 Files\n"
            " Folders:\n"
            "   ../\n"
            "   sub/\n"
            " Files:\n"
            "     1  a.rst2\n"
            "     2  b.rst2\n"
            "     3  c.hyp\n"
            "     4  screen.txt\n"
            " Files by number and range (\"3 1 5-7\"), a folder, f<n> for a filter; blank cancels: ");
}

TEST_F(ConsoleChoice, ShowsTheNoteAndAsksAgainForAFileTheCheckRefuses) {
  Request request;
  request.note = "Cancel if there is none";
  request.check = [](const std::string& path) {
    return path.ends_with("/b.rst2") ? "Not this one: " + path : std::string();
  };
  // "1 2" is refused for b.rst2 and the folder shown again, then "1" alone is accepted.
  const Choice c = Choose("1 2\n1\n", true, request);
  EXPECT_TRUE(c.confirmed);
  EXPECT_EQ(c.names, std::vector<std::string>{"a.rst2"});
  // rfind at position 0 tests that the screen begins with the title and the note.
  EXPECT_EQ(screen.rfind(" Open\n Cancel if there is none\n Folder: ", 0), 0u) << screen;
  // The message is followed straight away by the folder shown again, and appears once.
  EXPECT_EQ(Occurrences(screen, " -- Not this one: " + dir.path().string() + "/b.rst2\n Open\n"), 1) << screen;
}

TEST_F(ConsoleChoice, FilterNumbersOnlyTheMatchingFiles) {
  // "F2" in capitals switches filters; under "*.rst2" c.hyp and screen.txt leave the list, so 2 is
  // b.rst2.
  const Choice c = Choose("F2\n2\n");
  EXPECT_EQ(c.names, std::vector<std::string>{"b.rst2"});
  // The second pass is found by searching for " Open" after the first character.
  const std::string second = screen.substr(screen.find(" Open", 1));
  EXPECT_NE(second.find(" Filter: f2 RST2 Files (*.rst2)\n"), std::string::npos);
  EXPECT_NE(second.find("     1  a.rst2\n     2  b.rst2\n Files by"), std::string::npos) << second;
}

TEST_F(ConsoleChoice, EntersFoldersByNameOrPath) {
  std::filesystem::create_directories(Path(" lead"));
  dir.write(" lead/e.rst2", "x\n");
  struct Case {
    std::string answers;
    std::string folder;
    std::string name;
  };
  // Each row enters a folder by another route, then picks the file whose number is given.
  const Case cases[] = {
      {"sub\n1\n", Path("sub"), "d.rst2"},
      {"SUB\n1\n", Path("sub"), "d.rst2"},   // letter case forgiven
      {"sub/\n..\n3\n", dir.path().string(), "c.hyp"},
      {Path("sub") + "\n1\n", Path("sub"), "d.rst2"},
      {"./sub/../sub\n1\n", Path("sub"), "d.rst2"},
      {" lead\n1\n", Path(" lead"), "e.rst2"},   // a name's own blanks kept
      {"  sub \n1\n", Path("sub"), "d.rst2"},    // blanks no name holds dropped
  };
  for (const Case& c : cases) {
    const Choice choice = Choose(c.answers);
    EXPECT_TRUE(choice.confirmed) << c.answers;
    EXPECT_EQ(choice.folder, c.folder) << c.answers;
    EXPECT_EQ(choice.names, std::vector<std::string>{c.name}) << c.answers;
  }
}

TEST_F(ConsoleChoice, BlankLineOrEndOfAnswersCancels) {
  // A blank line ends the choice at once, before the "1" after it is read; a line of blanks trims
  // to blank; an empty input ends at once; "sub" enters the folder and then the input runs out.
  for (const char* answers : {"\n1\n", "   \n", "", "sub\n"}) {
    const Choice c = Choose(answers);
    EXPECT_FALSE(c.confirmed) << answers;
    EXPECT_EQ(c.error, "");
    EXPECT_TRUE(c.names.empty());
  }
}

TEST_F(ConsoleChoice, WrongAnswersAreExplainedAndAskedAgain) {
  struct Case {
    std::string answer;
    bool multi;
    std::string message;
  };
  const Case cases[] = {
      {"9", true, " -- No file numbered 9: the files are numbered 1 to 4\n"},
      {"f3", true, " -- No filter 3: the filters are f1 to f2\n"},
      {"nothing", true, " -- No folder nothing\n"},
      {"a.rst2", true, " -- No folder a.rst2\n"},
      {"1 2", false, " -- One file only\n"},
  };
  for (const Case& c : cases) {
    // Each wrong answer is followed by "2", which picks b.rst2 under the first filter.
    const Choice choice = Choose(c.answer + "\n2\n", c.multi);
    EXPECT_TRUE(choice.confirmed) << c.answer;
    EXPECT_EQ(choice.names, std::vector<std::string>{"b.rst2"}) << c.answer;
    EXPECT_EQ(Occurrences(screen, c.message), 1) << screen;
    // Exactly two passes: the wrong answer shows the folder once more.
    EXPECT_EQ(Occurrences(screen, " Open\n"), 2);
  }
}

TEST_F(ConsoleChoice, ControlCharactersShownEscaped) {
  dir.write("odd\nname.rst2", "x\n");
  // Under f2 the odd name sorts after b.rst2 and is file 3.
  const Choice c = Choose("f2\n3\n");
  EXPECT_NE(screen.find("     3  odd\\nname.rst2\n"), std::string::npos) << screen;
  // Only the screen escapes the newline; the chosen name keeps it.
  EXPECT_EQ(c.names, std::vector<std::string>{"odd\nname.rst2"});
}

}  // namespace
