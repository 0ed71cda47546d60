// The names that enter on a command line: refused alike for every command that takes one,
// taken whole when a script puts them for "@", and never naming a file the session holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using NameChecks = testkit::ScratchTest;

std::vector<std::string> Entries(const testkit::ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(NameChecks, EveryCommandThatTakesANameRefusesItAlike) {
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("a.bnd", "boundary\n5 5\nxxxxx\nxxxxx\nxxxx^\nxxxxx\nxxxxx\n");
  dir.write("l.txt", "a.rst2\n");
  dir.write("s.scr", "PLOT\n");
  // N stands for the name; written tells a file the session was asked to write; compare
  // runs the line inside a COMPARE script, where the comparison files are written; fails
  // tells a session that fails without a file asked for (a script that does not start, a
  // COMPARE without its reference).
  struct Command {
    std::string line;
    bool written;
    bool compare = false;
    bool fails = false;
  } const commands[] = {
      {"input N", false},
      {"input a.rst2 -irregular N", false},
      {"script N l.txt", false, false, true},
      {"script s.scr N", false, false, true},
      {"compare N l.txt a.rst2", false, false, true},
      {"compare s.scr N a.rst2", false, false, true},
      {"compare s.scr l.txt N", false, false, true},
      {"set generic N", false},
      {"output N", true},
      {"analyse fractal N", true},
      {"analyse ase N", true},
      {"analyse cad N", true},
      {"analyse hypsometry N", true},
      {"analyse width1 N", true},
      {"analyse width2 N", true},
      {"analyse width3 N", true},
      {"analyse saturation unscaled N", true},
      {"analyse saturation scaled N", true},
      {"analyse saturation area-slopes N", true},
      {"analyse links output N", true},
      {"analyse energy N", true, true},
      {"analyse convergence N", true, true},
      {"analyse hypsometry N", true, true},
      {"analyse cad N", true, true},
      {"analyse ase N", true, true},
      {"analyse width2 N", true, true},
  };
  // Each kind of name refused: a control character, a name the 80-column line cuts, and
  // (for outputs) the open log under another spelling.
  enum Kind { kControl, kCut, kLog };
  for (const Command& c : commands) {
    for (const Kind kind : {kControl, kCut, kLog}) {
      if (kind == kLog && (!c.written || c.line.starts_with("output"))) continue;
      const std::size_t at = c.line.find('N');
      std::string name = kind == kControl ? "zz\x1b[1m.out" : kind == kLog ? "./run.log" : "zz";
      if (kind == kCut) name += std::string(84 - at - name.size(), 'n') + ".out";
      const std::string line = c.line.substr(0, at) + name + c.line.substr(at + 1);
      SCOPED_TRACE(rio::visible_name(line));
      std::string answers = "output run.log\nset clobber\ninput a.rst2\n";
      if (c.compare) {
        dir.write("c.scr", line + "\n");
        answers += "compare c.scr l.txt a.rst2\n";
      } else {
        answers += line + "\n";
      }
      const RunResult r = RunProgram(dir, answers);
      EXPECT_EQ(r.status, c.written || c.fails ? 1 : 0) << r.output;
      const std::string refusal = kind == kControl ? "  -- ERROR -- File name holding a control character: zz\\x1B[1m.out\n"
                                  : kind == kCut   ? "  -- ERROR -- File name does not fit in the 80-character command line: " + name + "\n"
                                                   : "  -- ERROR -- ./run.log is the open log file run.log: not written\n";
      EXPECT_EQ(testkit::Occurrences(r.output, refusal), 1) << r.output;
      for (const std::string& entry : Entries(dir)) {
        EXPECT_EQ(entry.find("zz"), std::string::npos) << entry;
        if (entry != "console.txt") {
          EXPECT_EQ(testkit::Occurrences(entry, "\x1b"), 0);
        }
      }
      EXPECT_EQ(testkit::ReadLines(Path("run.log")).front(), "          OUTPUT log file from kimbo : VERSION      1.140");
      std::filesystem::remove(Path("run.log"));
    }
  }
}

TEST_F(NameChecks, AScriptTakesEveryListedNameWholeAndGoesOnPastAFailedOne) {
  // filepick's list: one blank, then the name, blanks and accents included.
  const std::string third = "Parcela Nº 3 – año 2024", fourth = "Parcela Nº 4 – año 2024";
  for (const std::string& name : {third, fourth}) dir.write(name + ".rst2", Rst2Text(MeetingRestart(true)));
  dir.write("filelist.txt", " " + third + ".rst2\n missing one.rst2\n " + fourth + ".rst2\n");
  dir.write("s.scr", "INPUT @\nANALYSE HYPSOMETRY\nANALYSE CAD out/@.cad\nANALYSE FRACTAL @.hck\nANALYSE WIDTH1\n");
  std::filesystem::create_directory(Path("out"));
  const RunResult r = RunProgram(dir, "script s.scr filelist.txt\nplot\n");
  EXPECT_EQ(r.status, 1);   // an entry failed
  for (const std::string& name : {third, fourth}) {
    EXPECT_NE(r.output.find("  == RST2 input from " + name + ".rst2\n"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(Path(name + ".hyp"))) << name;   // the default name, whole
    EXPECT_TRUE(std::filesystem::exists(Path("out/" + name + ".rst2.cad")));
    EXPECT_TRUE(std::filesystem::exists(Path(name + ".rst2.hck")));
    // Each curve names its own file, whole.
    for (const std::string& file : {name + ".hyp", "out/" + name + ".rst2.cad", name + ".wth"}) {
      const std::vector<std::string> lines = testkit::ReadLines(Path(file));
      ASSERT_GE(lines.size(), 3u) << file;
      EXPECT_EQ(lines[2], "  Data filename " + name + ".rst2") << file;
    }
  }
  // The failed entry: its INPUT's error, then its name; its analyses do not run on the file
  // before it; at the script's end the count and the names.
  const std::size_t failed = r.output.find(" ***ERROR*** File does not exist");
  ASSERT_NE(failed, std::string::npos);
  EXPECT_EQ(r.output.find("   -- ERROR -- Script entry failed: missing one.rst2\n", failed),
            r.output.find('\n', failed) + 1);
  EXPECT_EQ(testkit::Occurrences(r.output, "Hypsometry written to"), 2);
  EXPECT_NE(r.output.find("   -- ERROR -- Script entries failed: 1 of 3\n      missing one.rst2\n"), std::string::npos)
      << r.output;
  EXPECT_EQ(Entries(dir).size(), 13u);   // nothing under a cut or partial name
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[1], "  -- Plotting of data disabled\n");
}

TEST_F(NameChecks, AnOutputNeverReplacesTheLogAnInputOrAFileBeingWritten) {
  dir.write("dend.rst2", Rst2Text(MeetingRestart(true)));
  std::filesystem::create_symlink("dend.hyp", Path("link.hyp"));
  std::filesystem::create_symlink("dend.hyp", Path("r.ase1"));
  struct Case {
    std::string lines;     // after OUTPUT dend.hyp, SET CLOBBER and INPUT dend.rst2
    std::string refusal;
  } const cases[] = {
      {"analyse hypsometry", "dend.hyp is the open log file dend.hyp"},   // the default name
      {"analyse hypsometry link.hyp", "link.hyp is the open log file dend.hyp"},
      {"analyse cad dend.rst2", "dend.rst2 is the input file dend.rst2"},
      {"analyse width1 ../" + dir.path().filename().string() + "/dend.rst2",
       "../" + dir.path().filename().string() + "/dend.rst2 is the input file dend.rst2"},
      {"compare c.scr l.txt dend.rst2", "e.egy is the comparison file e.egy"},
      {"output dend.rst2", "dend.rst2 is the input file dend.rst2"},   // a log, too
      {"analyse ase r.ase", "r.ase1 is the open log file dend.hyp"},      // the second file of two
  };
  dir.write("l.txt", "dend.rst2\n");
  dir.write("c.scr", "ANALYSE ENERGY e.egy\nOUTPUT e.egy\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string input = Rst2Text(MeetingRestart(true));
    const RunResult r = RunProgram(dir, "output dend.hyp\nset clobber\ninput dend.rst2\n" + c.lines + "\nplot\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- " + c.refusal + ": not written\n"), 1) << r.output;
    EXPECT_EQ(testkit::ReadFile(Path("dend.rst2")), input);
    EXPECT_FALSE(std::filesystem::exists(Path("r.ase")));   // nothing of an analysis refused
    const std::vector<std::string> log = testkit::ReadLines(Path("dend.hyp"));
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], "          OUTPUT log file from kimbo : VERSION      1.140");
    EXPECT_EQ(rio::trim_right(log[7]), "   -- LAST INPUT file was dend.rst2");
    std::filesystem::remove(Path("dend.hyp"));
    std::filesystem::remove(Path("e.egy"));
  }
}

}  // namespace
}  // namespace kimbo::testing
