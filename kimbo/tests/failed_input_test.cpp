// INPUTs that read no dataset, typed at the prompt, piped and in a script: no analysis
// writes or reports the file before under the failed name, a script fails only that entry,
// and the session ends with status 1. A new INPUT starts from nothing of the file before.
// The same for COMPAREs that cannot start or whose reference reads no dataset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using FailedInput = testkit::InScratchTest;

// Every analysis that writes files, and every one that only reports.
const std::vector<std::string> kWriters = {"FRACTAL", "ASE", "CAD", "HYPSOMETRY", "WIDTH1", "WIDTH2", "WIDTH3",
                                           "SATURATION UNSCALED", "SATURATION SCALED", "SATURATION AREA-SLOPES",
                                           "LINKS OUTPUT"};
const std::vector<std::string> kReporters = {"STRAHLER", "SCALES", "LINKS STRAHLER", "LINKS TOPOLOGICAL",
                                             "LINKS INTERIOR/EXTERIOR", "TOKUNAGA", "MAINSTREAM", "HILLSLOPES",
                                             "CONVERGENCE", "ENERGY", "AREA"};

// Good restart files with their boundaries, and the files an INPUT fails on: one without
// its boundary, boundaries of another grid (smaller, wider, taller) and one cut short, one
// restart cut short, one with a word for a number, one of another ending, and folders
// under the names of a restart and a boundary file (fbnd.rst2's own among them).
void WriteInputs(const testkit::ScratchDir& dir) {
  const std::string good = Rst2Text(MeetingRestart(true));
  const std::string boundary = "title\n 5 5\n*****\n*****\n****^\n*****\n*****\n";
  for (const char* name : {"good1", "good2"}) {
    dir.write(std::string(name) + ".rst2", good);
    dir.write(std::string(name) + ".bnd", boundary);
  }
  const std::pair<const char*, std::string> others[] = {
      {"small", "title\n 3 3\n***\n**^\n***\n"},
      {"wide", "title\n 6 5\n******\n******\n****^*\n******\n******\n"},
      {"tall", "title\n 5 6\n*****\n*****\n****^\n*****\n*****\n*****\n"},
      {"short", "title\n 5 5\n*****\n*****\n****^\n*****\n"},
  };
  for (const auto& [name, bnd] : others) {
    dir.write(std::string(name) + ".rst2", good);
    dir.write(std::string(name) + ".bnd", bnd);
  }
  dir.write("nobnd.rst2", good);
  dir.write("cut.rst2", good.substr(0, good.rfind('\n', good.size() - 2) + 1));
  std::string bad = good;
  bad.replace(bad.rfind("0.1000000000E+02"), 16, "ten");
  dir.write("bad.rst2", bad);
  dir.write("tiny.dat", good);
  dir.write("fbnd.rst2", good);
  for (const char* folder : {"folder.rst2", "folder.rst3", "folder.bnd", "fbnd.bnd"})
    std::filesystem::create_directory(dir.path() / folder);
}

std::vector<std::string> FilesIn(const testkit::ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "answers.txt" && name != "console.txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FailedInput, NoAnalysisWritesOrReportsTheFileBefore) {
  WriteInputs(dir);
  const std::vector<std::string> inputs = FilesIn(dir);
  std::string analyses;
  for (const std::string& option : kWriters) analyses += "analyse " + option + "\n";
  for (const std::string& option : kReporters) analyses += "analyse " + option + "\n";
  struct Case {
    std::string input, message;
    std::string generic;   // the name the refused files take; empty when the program ends
  } const cases[] = {
      {"nothere.rst2", " ***ERROR*** File does not exist", "nothere"},
      {"nobnd.rst2 -I", " --- ERROR --- Cannot open boundary file nobnd.bnd", "nobnd"},
      {"tiny.dat", "  -- ERROR -- Unsupported file format tiny.dat", "tiny"},
      {"folder.rst2", "  -- ERROR -- Restart file folder.rst2 is a folder, not a file\n", "folder"},
      {"folder.rst3", "  -- ERROR -- Restart file folder.rst3 is a folder, not a file\n", "folder"},
      {"good2.rst2 -I folder.bnd", "  -- ERROR -- Boundary file folder.bnd is a folder, not a file\n", "good2"},
      // A file that cannot be read ends the program at the prompt.
      {"cut.rst2", " -- ERROR -- Premature end of file", ""},
      {"bad.rst2", " -- ERROR -- While data @ 5 5", ""},
      // So does a boundary of another grid, or one cut short.
      {"small.rst2 -I", " -- ERROR -- Boundary file has (kx,ky) 3 3 but the restart file 5 5\n  -- in small.bnd at line 2\n", ""},
      {"wide.rst2 -I", " -- ERROR -- Boundary file has (kx,ky) 6 5 but the restart file 5 5\n", ""},
      {"tall.rst2 -I", " -- ERROR -- Boundary file has (kx,ky) 5 6 but the restart file 5 5\n", ""},
      {"short.rst2 -I", " -- ERROR -- Premature end of file\n  -- End of file reading short.bnd after line 6\n", ""},
  };
  for (const Case& c : cases) {
    for (const bool piped : {false, true}) {
      SCOPED_TRACE(c.input + (piped ? ", piped" : ", at the prompt"));
      const std::string answers = "input good1.rst2 -I\ninput " + c.input + "\n" + analyses;
      const RunResult r = piped ? RunProgram(dir, answers) : RunInProcess(answers);
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
      EXPECT_EQ(FilesIn(dir), inputs);
      const std::vector<std::string> replies = Replies(r.output);
      if (c.generic.empty()) {
        EXPECT_EQ(replies.size(), 2u);
        continue;
      }
      // One refusal per analysis, each its own reply; no figure of good1.
      ASSERT_EQ(replies.size(), 3 + kWriters.size() + kReporters.size());
      EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: "), static_cast<int>(kWriters.size() + kReporters.size()));
      EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: " + c.generic + ".hyp not written\n"), 1);
      for (std::size_t k = 0; k < kReporters.size(); ++k)
        EXPECT_EQ(replies[2 + kWriters.size() + k], "   -- No dataset: " + kReporters[k] + " not run\n");
    }
  }
}

TEST_F(FailedInput, AScriptFailsOnlyThatEntry) {
  WriteInputs(dir);
  const std::vector<std::string> inputs = FilesIn(dir);
  // Each output its own name, so that no two of an entry meet.
  std::string script = "INPUT @ -I\n";
  for (std::size_t k = 0; k < kWriters.size(); ++k) script += "ANALYSE " + kWriters[k] + " @." + std::to_string(k) + "\n";
  script += "ANALYSE STRAHLER\n";
  dir.write("s.txt", script);
  const std::vector<std::string> failing = {"nothere.rst2", "nobnd.rst2", "cut.rst2", "bad.rst2", "tiny.dat",
                                            "small.rst2", "wide.rst2", "tall.rst2", "short.rst2", "folder.rst2",
                                            "fbnd.rst2"};
  std::string list = "good1.rst2\n";
  for (const std::string& name : failing) list += name + "\n";
  dir.write("l.txt", list + "good2.rst2\n");
  const RunResult r = RunProgram(dir, "script s.txt l.txt\nplot\n");
  EXPECT_EQ(r.status, 1);
  std::string summary = "  -- ERROR -- Script entries failed: " + std::to_string(failing.size()) + " of " +
                        std::to_string(failing.size() + 2) + "\n";
  for (const std::string& name : failing) {
    EXPECT_EQ(testkit::Occurrences(r.output, "  -- ERROR -- Script entry failed: " + name + "\n"), 1) << r.output;
    summary += "      " + name + "\n";
  }
  EXPECT_NE(r.output.find(summary), std::string::npos) << r.output;
  // The good entries, the last after every failure, write all their files; the failed
  // ones analyse nothing; then the prompt.
  EXPECT_EQ(testkit::Occurrences(r.output, "Catchment Average Strahler Statistics"), 2);
  EXPECT_EQ(testkit::Occurrences(r.output, "No dataset"), 0);
  std::map<std::string, int> written;
  for (const std::string& name : FilesIn(dir))
    if (!std::binary_search(inputs.begin(), inputs.end(), name) && name != "s.txt" && name != "l.txt")
      ++written[name.substr(0, name.find('.'))];
  EXPECT_EQ(written, (std::map<std::string, int>{{"good1", 15}, {"good2", 15}}));
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[1], "  -- Plotting of data disabled\n");
}

// 9 by 4 nodes draining to an outlet at (9,3): row 3 east, the rows above south, the row
// below north; the streams (channel nodes) are row 3, the odd columns above it and the
// even ones below: nine sources. Areas are left to the analysis.
GridText Comb() {
  GridText g;
  g.kx = 9;
  g.ky = 4;
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 9; ++i) {
      const int code = j == 3 ? (i == 9 ? 5 : 3) : (j < 3 ? 4 : 2);
      const bool channel = j == 3 || (j < 3 ? i % 2 == 1 : i % 2 == 0);
      const double z = 30.0 - i + (j == 3 ? 0.0 : 2.0 + std::abs(j - 3));
      g.nodes.push_back({channel ? "1.0000" : "0.0000", rio::E(z, 16, 10), "1", code});
    }
  }
  return g;
}

// What the analyses of one file leave (orders, magnitudes, a pruned network, outlets,
// channels set) never reaches the next file's figures: the same as in a fresh session.
TEST_F(FailedInput, ANewInputStartsFromNothingOfTheFileBefore) {
  dir.write("comb.rst2", Rst2Text(Comb()));
  dir.write("comb.bnd", "title\n 9 4\n\n\n        ^\n\n");
  dir.write("net.rst2", Rst2Text(MeetingRestart(false)));
  std::string analyses;
  for (const std::string& option : kReporters) analyses += "analyse " + option + "\n";
  const std::string before = "input comb.rst2 -I\nanalyse strahler\nanalyse mainstream\nanalyse hillslopes\n"
                             "analyse links strahler\nanalyse tokunaga\nset channels 2\nanalyse saturation scaled\n";
  const RunResult after = RunInProcess(before + "input net.rst2\n" + analyses);
  const RunResult alone = RunInProcess("input net.rst2\n" + analyses);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(alone.status, 0);
  const std::vector<std::string> a = Replies(after.output), b = Replies(alone.output);
  ASSERT_EQ(a.size(), 8 + 1 + kReporters.size() + 1);
  ASSERT_EQ(b.size(), 1 + kReporters.size() + 1);
  EXPECT_NE(a[0].find("Sources found  9"), std::string::npos) << a[0];
  for (std::size_t k = 0; k < b.size(); ++k) EXPECT_EQ(a[8 + k], b[k]) << "reply " << k;
}


// The files a session wrote in dir (those not in inputs), by name, with their bytes; they
// are removed, for the next session.
std::map<std::string, std::string> TakeOutputs(const testkit::ScratchDir& dir, const std::vector<std::string>& inputs) {
  std::map<std::string, std::string> written;
  for (const std::string& name : FilesIn(dir)) {
    if (std::binary_search(inputs.begin(), inputs.end(), name)) continue;
    written[name] = testkit::ReadFile(dir.path() / name);
    std::filesystem::remove(dir.path() / name);
  }
  return written;
}

// A COMPARE that cannot open its script or list, or lacks a name, reads no reference: the
// dataset before and its name stay, every analysis writes exactly what it writes without
// that line, and the session fails. One whose reference reads no dataset runs no script,
// leaves no dataset and fails the session (in a script, its entry). One whose list names nothing leaves the
// reference's name and no dataset. No file ever takes the name of data it does not hold.
TEST_F(FailedInput, ACompareThatCannotStartRunsNothingUnderAnotherName) {
  WriteInputs(dir);
  dir.write("comb.rst2", Rst2Text(Comb()));
  dir.write("comb.bnd", "title\n 9 4\n\n\n        ^\n\n");
  dir.write("s.scr", "INPUT @ -I\nANALYSE HYPSOMETRY\n");
  dir.write("l.txt", "good2.rst2\n");
  dir.write("empty.txt", "");
  std::filesystem::create_directory(dir.path() / "sub");
  const std::vector<std::string> inputs = FilesIn(dir);
  std::string analyses = "show\n";
  for (const std::string& option : kWriters) analyses += "analyse " + option + "\n";
  const std::string before = "input good1.rst2 -I\nset clobber\n";

  const RunResult clean = RunInProcess(before + analyses);
  ASSERT_EQ(clean.status, 0) << clean.output;
  const std::map<std::string, std::string> good1 = TakeOutputs(dir, inputs);
  ASSERT_EQ(good1.count("good1.hyp"), 1u);
  const std::vector<std::string> cleanReplies = Replies(clean.output);

  struct Case {
    std::string words, message;
    // The names the session goes on with: good1 when the dataset stays, another when none
    // is left; empty when the program ends.
    std::string generic;
  } const cases[] = {
      {"nos.scr l.txt comb.rst2 -I", "  -- ERROR opening script file nos.scr\n", "good1"},
      {"s.scr", "  -- ERROR -- Name for file list required\n", "good1"},
      {"s.scr nol.txt comb.rst2 -I", "  -- ERROR opening file list file nol.txt\n", "good1"},
      {"s.scr sub comb.rst2 -I", "  -- ERROR -- File list sub is a folder, not a file\n", "good1"},
      {"s.scr l.txt", "  -- ERROR -- Name for reference file required\n", "good1"},
      {"s.scr l.txt nothere.rst2", " ***ERROR*** File does not exist", "nothere"},
      {"s.scr l.txt nobnd.rst2 -I", " --- ERROR --- Cannot open boundary file nobnd.bnd\n", "nobnd"},
      {"s.scr l.txt tiny.dat", "  -- ERROR -- Unsupported file format tiny.dat\n", "tiny"},
      {"s.scr l.txt small.rst2 -I", " -- ERROR -- Boundary file has (kx,ky) 3 3 but the restart file 5 5\n", ""},
      {"s.scr l.txt cut.rst2", " -- ERROR -- Premature end of file\n", ""},
      {"s.scr empty.txt comb.rst2 -I", "  -- RST2 file has (kx,ky) 9 4\n", "comb"},
  };
  for (const Case& c : cases) {
    for (const bool piped : {false, true}) {
      SCOPED_TRACE("compare " + c.words + (piped ? ", piped" : ", at the prompt"));
      const std::string answers = before + "compare " + c.words + "\n" + analyses;
      const RunResult r = piped ? RunProgram(dir, answers) : RunInProcess(answers);
      EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
      EXPECT_EQ(testkit::Occurrences(r.output, "input from good2"), 0) << "the script ran";
      const std::map<std::string, std::string> written = TakeOutputs(dir, inputs);
      const std::vector<std::string> replies = Replies(r.output);
      EXPECT_EQ(r.status, 1);
      if (c.generic == "good1") {
        EXPECT_EQ(written, good1);
        ASSERT_EQ(replies.size(), cleanReplies.size() + 1);
        for (std::size_t k = 2; k < cleanReplies.size(); ++k) EXPECT_EQ(replies[k + 1], cleanReplies[k]) << "reply " << k;
        continue;
      }
      EXPECT_TRUE(written.empty()) << written.begin()->first;
      if (c.generic.empty()) {
        EXPECT_EQ(replies.size(), 3u);
        continue;
      }
      ASSERT_EQ(replies.size(), 5 + kWriters.size());
      EXPECT_EQ(testkit::Occurrences(replies[2], "  -- No reference dataset: COMPARE s.scr not run\n"),
                c.generic == "comb" ? 0 : 1);
      // SHOW names the file whose counts it shows; no analysis finds a dataset.
      EXPECT_NE(replies[3].find(" LAST input file name  = " + c.generic + "."), std::string::npos) << replies[3];
      EXPECT_NE(replies[3].find(c.generic == "comb" ? " Number of Nodes Input =         36\n" : " No  NODES   Input\n"),
                std::string::npos)
          << replies[3];
      EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: "), static_cast<int>(kWriters.size()));
      EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: " + c.generic + ".hyp not written\n"), 1);
    }
  }
}

// In a script, a COMPARE whose reference reads no dataset fails only its entry; the first
// one that reads it starts its own script, in comparison mode.
TEST_F(FailedInput, ACompareInAScriptFailsOnlyItsEntry) {
  WriteInputs(dir);
  dir.write("s.scr", "INPUT @ -I\nANALYSE HYPSOMETRY\n");
  dir.write("l.txt", "good2.rst2\n");
  dir.write("outer.scr", "COMPARE s.scr l.txt @ -I\nANALYSE HYPSOMETRY @.outer\n");
  dir.write("outer.txt", "nothere.rst2\nsmall.rst2\nnobnd.rst2\ngood1.rst2\n");
  const std::vector<std::string> inputs = FilesIn(dir);
  const RunResult r = RunProgram(dir, "input good1.rst2 -I\nscript outer.scr outer.txt\nplot\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("  -- ERROR -- Script entries failed: 3 of 4\n      nothere.rst2\n      small.rst2\n"
                          "      nobnd.rst2\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(testkit::Occurrences(r.output, "  -- No reference dataset: COMPARE s.scr not run\n"), 2);
  // The failed entries skip their analysis; good1's COMPARE replaces the outer script, whose
  // own line after it never runs, and compares good2 against it: headings only.
  const std::map<std::string, std::string> written = TakeOutputs(dir, inputs);
  ASSERT_EQ(written.size(), 1u) << written.begin()->first;
  EXPECT_EQ(testkit::SplitLines(written.at("good2.hyp")).size(), 4u);
  EXPECT_EQ(testkit::SplitLines(written.at("good2.hyp"))[1], "  Compared with file");
  EXPECT_EQ(Replies(r.output).size(), 4u);   // back at the prompt for the plot line
}

}  // namespace
}  // namespace kimbo::testing
