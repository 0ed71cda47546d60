// SCRIPT and COMPARE through the real program, and the script step's line substitution.
#include <gtest/gtest.h>

#include <filesystem>

#include "network_fixture.h"
#include "scripts.h"

namespace kimbo::testing {
namespace {

using Scripts = testkit::InScratchTest;

// Three restart files for the list and a reference with areas.
void WriteRun(const testkit::ScratchDir& dir, bool areas = true) {
  for (const char* name : {"a.rst2", "b.rst2", "c.rst2"}) dir.write(name, Rst2Text(MeetingRestart(areas)));
  dir.write("ref.rst2", Rst2Text(MeetingRestart(true)));
}

TEST_F(Scripts, EachNameRunsThePassAndListEndsStopIt) {
  WriteRun(dir);
  dir.write("s.txt", "INPUT @\n  analyse scales\n");
  struct Case {
    std::string list;
    int inputs;
    int status = 0;
  } const cases[] = {
      {"a.rst2\nb.rst2\nc.rst2\n", 3},
      {"a.rst2\r\nb.rst2\r\n", 2},                  // CRLF list
      {"a.rst2\n\nb.rst2\n", 1},                    // a blank line ends the list
      {"a.rst2\n     b.rst2\nc.rst2\n", 1},         // so do five leading blanks
      {"  a.rst2\n    b.rst2\n", 2},                // fewer do not
      {"a.rst2\nmissing.rst2\nc.rst2\n", 2, 1},     // a failed INPUT skips the rest of its entry
      {"a.rst2\nnotes.txt\nc.rst2\n", 2, 1},        // as does one that reads no dataset
      {"", 0},
  };
  dir.write("notes.txt", "not a restart file\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    dir.write("l.txt", c.list);
    const RunResult r = RunProgram(dir, "script s.txt l.txt\nplot\n");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(testkit::Occurrences(r.output, "== RST2 input from "), c.inputs);
    EXPECT_EQ(testkit::Occurrences(r.output, " -- Scales analysis"), c.inputs);
    // Back at the prompt after the script: the plot line is read there.
    const std::vector<std::string> replies = Replies(r.output);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(testkit::Occurrences(replies[1], "Plotting"), 1);
  }
  dir.write("l.txt", "a.rst2\nb.rst2\n");
  const RunResult two = RunProgram(dir, "script s.txt l.txt\n");
  const std::size_t a = two.output.find("input from a.rst2"), b = two.output.find("input from b.rst2");
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(two.output.find(" -- Scales analysis"), b);   // the whole pass before the next name
}

// An entry that fails before its "@" line has used its name all the same: each name runs
// one pass, and the script ends with the list.
TEST_F(Scripts, AnEntryFailingBeforeItsNameIsReadUsesThatName) {
  dir.write("s.txt", "INPUT missing.rst2\nANALYSE HYPSOMETRY @.hyp\n");
  dir.write("l.txt", "a\nb\n");
  const RunResult r = RunProgram(dir, "script s.txt l.txt\nplot\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(testkit::Occurrences(r.output, "Script entry failed: "), 2) << r.output;
  EXPECT_EQ(testkit::Occurrences(r.output, "Script entries failed: 2 of 2"), 1) << r.output;
  EXPECT_EQ(Replies(r.output).size(), 3u);   // back at the prompt for the plot line
}

// Each entry names its outputs after its own file, and no later entry replaces what an
// earlier one wrote, whatever CLOBBER says.
TEST_F(Scripts, EntriesKeepTheirOwnOutputs) {
  for (const char* name : {"run1.rst", "run2.rst"}) dir.write(name, RstText(MeetingRestart(false)));
  dir.write("l.txt", "run1.rst\nrun2.rst\n");
  struct Case {
    std::string script;
    std::vector<std::string> written;   // with the entry that wrote each
    std::string refusal;                // of the second entry, empty when none
  } const cases[] = {
      {"INPUT @\nANALYSE HYPSOMETRY\n", {"run1.hyp", "run2.hyp"}, ""},
      {"INPUT @\nANALYSE HYPSOMETRY same.hyp\n", {"same.hyp"},
       "same.hyp was written by the script entry run1.rst: not replaced by the entry run2.rst"},
      {"INPUT @\nANALYSE ASE out\n", {"out", "out1"},
       "out was written by the script entry run1.rst: not replaced by the entry run2.rst"},
      {"INPUT @\nANALYSE CAD ./@.cad\nANALYSE WIDTH1 run1.rst.cad\n", {"run1.rst.cad", "run2.rst.cad"},
       "run1.rst.cad was written by the script entry run1.rst: not replaced by the entry run2.rst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (!entry.path().filename().string().starts_with("run") || entry.path().extension() != ".rst")
        if (entry.path().filename() != "l.txt") std::filesystem::remove(entry.path());
    dir.write("s.txt", c.script);
    const RunResult r = RunProgram(dir, "set clobber\nscript s.txt l.txt\n");
    EXPECT_EQ(r.status, c.refusal.empty() ? 0 : 1);
    for (const std::string& name : c.written) {
      EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
      // The first entry's file is intact: its Data filename record names run1.
      if (name.ends_with(".hyp") && name != "run2.hyp") {
        EXPECT_EQ(testkit::ReadLines(Path(name))[2], "  Data filename run1.rst2");
      }
    }
    if (c.refusal.empty()) continue;
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- " + c.refusal + "\n"), 1) << r.output;
    EXPECT_NE(r.output.find("  -- ERROR -- Script entries failed: 1 of 2\n      run2.rst\n"), std::string::npos);
  }
}

// Lines before the "@" line belong to the entry of the name: they run once per listed
// name, and the count of failed entries is one of the listed ones. Each entry starts
// without a dataset, so such a line never writes the entry before's data under this
// entry's name (nor the prompt's).
TEST_F(Scripts, LinesBeforeTheNameRunOncePerEntryWithoutADataset) {
  WriteRun(dir);
  dir.write("s.txt", "ANALYSE HYPSOMETRY @.pre\nANALYSE STRAHLER\nINPUT @\n");
  dir.write("l.txt", "a.rst2\nb.rst2\nc.rst2\n");
  const RunResult r = RunProgram(dir, "input ref.rst2\nscript s.txt l.txt\nplot\n");
  EXPECT_EQ(r.status, 1);
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: " + std::string(name) + ".rst2.pre not written\n"), 1);
    EXPECT_FALSE(std::filesystem::exists(Path(std::string(name) + ".rst2.pre")));
  }
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: STRAHLER not run\n"), 3);
  EXPECT_NE(r.output.find("  -- ERROR -- Script entries failed: 3 of 3\n      a.rst2\n      b.rst2\n      c.rst2\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(testkit::Occurrences(r.output, "== RST2 input from "), 4);
  EXPECT_EQ(Replies(r.output).size(), 4u);
}

TEST_F(Scripts, LinesKeptAndScriptsThatNeverReadTheList) {
  dir.write("l.txt", "a\nb\n");
  std::string script;
  for (int k = 0; k < 25; ++k) script += "plot\n";
  dir.write("25.txt", script);
  dir.write("empty.txt", "");
  const RunResult r = RunProgram(dir, "script 25.txt l.txt\nscript empty.txt l.txt\nplot\n");
  EXPECT_EQ(r.status, 0);
  // 20 lines kept, one pass (no "@"), then the prompt; an empty script ends at once.
  EXPECT_EQ(testkit::Occurrences(r.output, "Plotting"), 21);
  EXPECT_EQ(Replies(r.output).size(), 4u);
}

// A SCRIPT or COMPARE that cannot start (a missing name, a file that cannot be opened, a
// folder) runs nothing and fails the session; in a script, the entry of its line fails and
// the rest of that entry runs. A folder is never read as an empty script or list.
TEST_F(Scripts, ScriptsThatCannotStartFailTheSession) {
  WriteRun(dir);
  dir.write("s.txt", "plot\n");
  std::filesystem::create_directory(Path("sub"));
  const std::pair<std::string, std::string> cases[] = {
      {"script", "  -- ERROR -- Name for script file required"},
      {"script s.txt", "  -- ERROR -- Name for file list required"},
      {"script nothere.txt s.txt", "  -- ERROR opening script file nothere.txt"},
      {"script s.txt nolist.txt", "  -- ERROR opening file list file nolist.txt"},
      {"script sub s.txt", "  -- ERROR -- Script file sub is a folder, not a file"},
      {"script s.txt sub", "  -- ERROR -- File list sub is a folder, not a file"},
      {"compare sub s.txt ref.rst2", "  -- ERROR -- Script file sub is a folder, not a file"},
      {"compare s.txt sub ref.rst2", "  -- ERROR -- File list sub is a folder, not a file"},
      {"compare s.txt s.txt", "  -- ERROR -- Name for reference file required"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const RunResult prompt = RunProgram(dir, line + "\n");
    EXPECT_EQ(prompt.status, 1);
    EXPECT_EQ(Replies(prompt.output), (std::vector<std::string>{" " + message + "\n", ""}));
    dir.write("outer.scr", line + "\nplot\n");
    const RunResult inScript = RunProgram(dir, "script outer.scr s.txt\n");
    EXPECT_EQ(inScript.status, 1);
    EXPECT_EQ(Replies(inScript.output),
              (std::vector<std::string>{" " + message + "\n  -- Plotting of data disabled\n"
                                        "   -- ERROR -- Script entry failed: outer.scr\n"
                                        "   -- ERROR -- Script entries failed: 1 of 1\n      outer.scr\n",
                                        ""}));
  }
  const RunResult started = RunProgram(dir, "script s.txt s.txt\n");
  EXPECT_EQ(started.status, 0);
  EXPECT_EQ(Replies(started.output), (std::vector<std::string>{"  -- Plotting of data disabled\n", ""}));
}

TEST_F(Scripts, OnlyTheFirstAtIsReplacedAndLinesStayWithin80) {
  const std::string longName = std::string(70, 'n') + ".rst2";
  dir.write("s.txt", "SET GENERICFILENAME @-@\r\nINPUT  @ -IRREGULAR x.bnd\n");
  dir.write("l.txt", "run.rst2\n" + longName + "\n");
  Session session;
  int pos = 8;
  OpenScript(session.s, rio::fixed("SCRIPT " + Path("s.txt") + " " + Path("l.txt"), 200), pos);
  ASSERT_TRUE(session.s.loop.ScriptMode) << session.output;
  std::string line;
  ASSERT_TRUE(NextScriptLine(session.s, line));
  EXPECT_EQ(line, rio::fixed("SET GENERICFILENAME run.rst2-@", 80));
  ASSERT_TRUE(NextScriptLine(session.s, line));
  EXPECT_EQ(line, rio::fixed("INPUT  run.rst2 -IRREGULAR x.bnd", 80));
  ASSERT_TRUE(NextScriptLine(session.s, line));
  EXPECT_EQ(line, ("SET GENERICFILENAME " + longName).substr(0, 80));
  ASSERT_TRUE(NextScriptLine(session.s, line));
  EXPECT_EQ(line.size(), 80u);
  EXPECT_FALSE(NextScriptLine(session.s, line));   // the list is exhausted
  EXPECT_FALSE(session.s.loop.ScriptMode);
}

TEST_F(Scripts, CompareWritesEachHeadingOncePerRun) {
  WriteRun(dir, false);
  dir.write("s.txt", "INPUT @\nANALYSE ENERGY\nANALYSE ENERGY\nANALYSE CAD\nANALYSE MAINSTREAM\nANALYSE WIDTH2 w.wth\n");
  dir.write("l1.txt", "a.rst2\nb.rst2\n");
  dir.write("l2.txt", "c.rst2\n");
  const RunResult r = RunProgram(dir, "compare s.txt l1.txt ref.rst2\nanalyse energy\ncompare s.txt l2.txt ref.rst2\n");
  // The second run finds w.wth there already: an output it could not write fails the run.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- Cannot open file w.wth\n"), 1);
  // The reference is the third word, read before the script runs.
  EXPECT_LT(r.output.find("== RST2 input from ref.rst2"), r.output.find("== RST2 input from a.rst2"));
  const std::string heading = "  Output from KIMBO Comparison option V 1.140000\n  Compared with file\n";
  EXPECT_EQ(testkit::ReadFile(Path("a.egy")), heading + " " + rio::fixed("a", 80) + "\n  FileName AreaEnergy AreaEnergyDiff\n");
  EXPECT_EQ(testkit::ReadFile(Path("a.cad")),
            heading + " " + rio::fixed("a", 80) + "\n  FileName CADIntegral CADIntegralDiff CADDiff Log(CADDiff)\n");
  EXPECT_EQ(testkit::ReadFile(Path("w.wth")), heading + " " + rio::fixed("a", 80) + "\n  FileName AbsWidthDiff RMSWidthDiff\n");
  // The second run opens its files again.
  EXPECT_EQ(testkit::ReadLines(Path("c.egy")).size(), 4u);
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- Compare Energy"), 6);   // 2 per name
  EXPECT_EQ(testkit::Occurrences(r.output, "   -- Compare CAD"), 3);
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- Compare Width"), 3);
  // MAINSTREAM does nothing in comparison mode (no area analysis of the area-less files),
  // and after the run ANALYSE is back to normal: ENERGY finds the areas of the area-less
  // file first.
  EXPECT_EQ(testkit::Occurrences(r.output, "Area analysis"), 1);
  EXPECT_EQ(Replies(r.output)[1].find("  -- Area analysis\n\n   Energy Statistics\n"), 0u) << Replies(r.output)[1];
}

TEST_F(Scripts, CompareAseRunsBothPrerequisitesAndFailedOpensAreNotRetried) {
  WriteRun(dir);
  dir.write("a.ase", "mine\n");
  dir.write("s.txt", "INPUT @\nANALYSE ASE\nANALYSE SCALES\n");
  dir.write("l.txt", "a.rst2\nb.rst2\n");
  const RunResult r = RunProgram(dir, "compare s.txt l.txt ref.rst2\n");
  EXPECT_EQ(r.status, 1);   // a.ase could not be written
  EXPECT_EQ(testkit::ReadFile(Path("a.ase")), "mine\n");
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- Cannot open file a.ase"), 1);
  // Reference, then current: two scales and Strahler banners, then SCALES reports as usual.
  EXPECT_NE(r.output.find("  -- Compare ASE\n  -- Scales analysis\n  -- Strahler stream analysis\n"
                          "  -- Scales analysis\n  -- Strahler stream analysis\n   -- ERROR"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(testkit::Occurrences(r.output, "Statistics for the complete network"), 2);
}

}  // namespace
}  // namespace kimbo::testing
