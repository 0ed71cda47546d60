// Scripts that would start themselves over are refused, failing the entry of that line, and
// go on; file names that do not fit the 80-character command line, or that hold a control
// character, are refused, never used cut or echoed raw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using ScriptNames = testkit::ScratchTest;

TEST_F(ScriptNames, ScriptsStartedSinceThePromptAreRefusedAndTheScriptGoesOn) {
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("l.txt", "a.rst2\na.rst2\n");
  dir.write("s.scr", "SCRIPT r.scr l.txt\n");
  struct Case {
    std::string script;   // r.scr
    int refusals, inputs;
    std::string failed;   // the script's list of failed entries
  } const cases[] = {
      // itself, on each pass (none after the list's end)
      {"SCRIPT r.scr l.txt\nINPUT @\n", 2, 2, "failed: 2 of 2\n      a.rst2\n      a.rst2\n"},
      // the same file by another name
      {"SCRIPT ./r.scr l.txt\nINPUT @\n", 2, 2, "failed: 2 of 2\n      a.rst2\n      a.rst2\n"},
      // s.scr replaces it and would start it again
      {"INPUT @\nSCRIPT s.scr l.txt\n", 1, 1, "failed: 1 of 1\n      s.scr\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.write("r.scr", c.script);
    const RunResult r = RunProgram(dir, "script r.scr l.txt\nplot\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- Script file already running "), c.refusals) << r.output;
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- Script entries " + c.failed), 1) << r.output;
    EXPECT_EQ(testkit::Occurrences(r.output, "== RST2 input from a.rst2"), c.inputs);
    const std::vector<std::string> replies = Replies(r.output);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[1], "  -- Plotting of data disabled\n");
  }
  // From the prompt a script may be started again after it ended.
  dir.write("r.scr", "INPUT @\n");
  const RunResult again = RunProgram(dir, "script r.scr l.txt\nscript r.scr l.txt\n");
  EXPECT_EQ(testkit::Occurrences(again.output, "== RST2 input from a.rst2"), 4);
  EXPECT_EQ(again.output.find("already running"), std::string::npos);
}

TEST_F(ScriptNames, NamesThatRunPastColumn80AreRefused) {
  // The refusal names the file whole, as the line gave it.
  const std::string refused = "   -- ERROR -- File name does not fit in the 80-character command line: ";
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  // A name of n characters ending in ".hyp" after the words of a line; a CJK letter (three
  // bytes) is one column as "h" is.
  auto name = [](std::size_t n, std::string_view letter = "h") {
    std::string text;
    for (std::size_t k = 4; k < n; ++k) text += letter;
    return text + ".hyp";
  };
  const std::string word = "analyse hypsometry ";   // 19 characters
  struct Case {
    std::string line;
    std::string written;   // the file written, empty when none
  } const cases[] = {
      {word + name(89), ""},                                    // 28 characters past column 80
      {word + name(62), ""},                                    // one character past column 80
      {word + name(61), name(61)},                              // ends at column 80
      {word + name(61) + " and more words", name(61)},          // later words are lost as before
      {"  " + word + name(61), ""},                             // the leading blanks count
      {word + std::string(62, ' ') + name(8), ""},              // a name wholly beyond the cut
      {word + "x.hyp" + std::string(60, ' ') + "y", "x.hyp"},   // a whole name, a lost word
      {word + name(29, "山"), name(29, "山")},                   // 29 characters, 79 bytes
      {word + name(61, "山"), name(61, "山")},                   // ends at column 80, byte 194
      {word + name(62, "山"), ""},                               // refused, shown whole
      {word + name(62, "é"), ""},                                // so is one of two-byte letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::filesystem::remove_all(Path("out"));
    std::filesystem::create_directory(Path("out"));
    const RunResult r = RunProgram(dir, "input a.rst2\n" + c.line + "\n");
    EXPECT_EQ(r.status, c.written.empty() ? 1 : 0);   // a file asked for and not written
    const std::vector<std::string> replies = Replies(r.output);
    ASSERT_EQ(replies.size(), 3u);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().extension() == ".hyp") files.push_back(entry.path().filename().string());
    if (c.written.empty()) {
      std::string given(rio::trim_left(std::string_view(c.line).substr(c.line.find(word) + word.size())));
      EXPECT_EQ(replies[1], refused + given.substr(0, given.find(' ')) + "\n");
      EXPECT_TRUE(files.empty()) << files.front();
    } else {
      EXPECT_EQ(files, std::vector<std::string>{c.written});
      EXPECT_EQ(replies[1].find(refused), std::string::npos);
    }
    for (const std::string& f : files) std::filesystem::remove(Path(f));
  }

  // A name from the file list that makes the line too long: the output is refused, and an
  // INPUT of a name cut so fails like a missing file, which ends its entry.
  dir.write("s.scr", "INPUT a.rst2\nANALYSE HYPSOMETRY @\n");
  dir.write("l.txt", std::string(70, 'l') + ".hyp\n");
  const RunResult listed = RunProgram(dir, "script s.scr l.txt\n");
  EXPECT_EQ(testkit::Occurrences(listed.output, refused + std::string(70, 'l') + ".hyp\n"), 1);
  const std::string longInput = "INPUT " + std::string(70, 'd') + "/" + "a.rst2\nANALYSE ENERGY\n";
  dir.write("t.scr", longInput);
  dir.write("m.txt", "a.rst2\n");
  const RunResult input = RunProgram(dir, "script t.scr m.txt\n");
  EXPECT_EQ(testkit::Occurrences(input.output, refused + std::string(70, 'd') + "/a.rst2\n"), 1);
  EXPECT_EQ(input.output.find("Energy Statistics"), std::string::npos) << input.output;
  // The other names: the generic name, the script and its list.
  const RunResult others = RunProgram(dir, "set generic " + std::string(70, 'g') + "\nscript " +
                                               std::string(70, 's') + " " + std::string(5, 'l') + "\nshow\n");
  EXPECT_EQ(testkit::Occurrences(others.output, refused), 2);
}

TEST_F(ScriptNames, NamesHoldingAControlCharacterAreRefusedAndShownEscaped) {
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("l.txt", "a.rst2\n");
  const std::string refused = "   -- ERROR -- File name holding a control character: ";
  struct Case {
    std::string line;
    std::string shown;     // the name as the refusal shows it
    int status;            // 1 for a file the session was asked to write, or a script not run
    std::string written;   // the file the next line wrote, empty when none
  } const cases[] = {
      {"analyse hypsometry h\x1b[31m.hyp", "h\\x1B[31m.hyp", 1, ""},
      {"analyse cad c\tx.cad", "c\\tx.cad", 1, ""},
      {"output log\x07.txt", "log\\x07.txt", 1, ""},
      {"set generic g\x01\nanalyse hypsometry", "g\\x01", 0, "a.hyp"},   // the default name stays
      {"input b\x1b.rst2", "b\\x1B.rst2", 0, ""},
      {"input a.rst2 -irregular b\x1b.bnd", "b\\x1B.bnd", 0, ""},
      {"script s\x1b.scr l.txt", "s\\x1B.scr", 1, ""},
  };
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const RunResult r = RunProgram(dir, "input a.rst2\n" + c.line + "\n");
    EXPECT_EQ(r.status, c.status);
    const std::vector<std::string> replies = Replies(r.output);
    ASSERT_GE(replies.size(), 2u);
    EXPECT_EQ(replies[1], refused + c.shown + "\n");
    std::vector<std::string> expected = {"a.rst2", "answers.txt", "console.txt", "l.txt"};
    if (!c.written.empty()) expected.insert(expected.begin(), c.written);
    EXPECT_EQ(files(), expected);
    if (!c.written.empty()) std::filesystem::remove(Path(c.written));
  }
}

// Listed names holding control characters: every line that names an entry shows them
// escaped, as the refusal of such a file name does; none reaches the terminal raw.
TEST_F(ScriptNames, EntryNamesAreShownEscaped) {
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("s.scr", "INPUT a.rst2\nANALYSE HYPSOMETRY same.hyp\n# @\n");
  dir.write("l.txt", "one\x1b[31m\ntwo\x1b[0m\n");
  const RunResult r = RunProgram(dir, "script s.scr l.txt\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
  for (const std::string line :
       {"same.hyp was written by the script entry one\\x1B[31m: not replaced by the entry two\\x1B[0m\n",
        "  -- ERROR -- Script entry failed: two\\x1B[0m\n",
        "  -- ERROR -- Script entries failed: 1 of 2\n      two\\x1B[0m\n"})
    EXPECT_EQ(testkit::Occurrences(r.output, line), 1) << line;
}

TEST_F(ScriptNames, InputWordsPastColumn80AreRefusedBeforeAnythingIsRead) {
  // A restart file and its boundary in a folder whose name sets where the words fall.
  auto name = [](std::size_t n) { return std::string(n - 7, 'd') + "/a.rst2"; };
  auto place = [&](std::size_t n) {
    const std::string folder(n - 7, 'd');
    std::filesystem::create_directories(Path(folder));
    dir.write(folder + "/a.rst2", Rst2Text(MeetingRestart(true)));
    dir.write(folder + "/a.bnd", "boundary\n5 5\nxxxxx\nxxxxx\nxxxx^\nxxxxx\nxxxxx\n");
  };
  for (const std::size_t n : {63, 64, 68, 74}) place(n);
  const std::string cut = "   -- ERROR -- The word after ";
  const std::string fits = " does not fit in the 80-character command line: ";
  struct Case {
    std::string line;
    std::string refusal;   // empty when the INPUT runs, with the boundary
  } const cases[] = {
      {"input " + name(63) + " -IRREGULAR", ""},                               // ends at column 80
      {"input " + name(64) + " -IRREGULAR", cut + name(64) + fits + "-IRREGULAR"},   // one column past it
      {"input " + name(68) + " -IRREGULAR", cut + name(68) + fits + "-IRREGULAR"},   // cut after "-IRRE"
      {"input " + name(74) + " -IRREGULAR", cut + name(74) + fits + "-IRREGULAR"},   // wholly beyond
      {"input " + name(63) + " -I" + std::string(20, ' ') + "b.bnd",
       "   -- ERROR -- File name does not fit in the 80-character command line: b.bnd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RunResult r = RunProgram(dir, c.line + "\nanalyse energy\n");
    const std::vector<std::string> replies = Replies(r.output);
    ASSERT_EQ(replies.size(), 3u);
    if (c.refusal.empty()) {
      EXPECT_EQ(r.status, 0);
      EXPECT_NE(replies[0].find("  -- IRREGULAR BOUNDARY input from "), std::string::npos) << replies[0];
      EXPECT_NE(replies[0].find("  -- Area of catchment =  25\n"), std::string::npos);
    } else {
      // Nothing read: no dataset to analyse, and the analysis asked for fails the session.
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(replies[0], c.refusal + "\n");
      EXPECT_EQ(replies[1], "   -- No dataset: ENERGY not run\n");
    }
  }
}

}  // namespace
}  // namespace kimbo::testing
