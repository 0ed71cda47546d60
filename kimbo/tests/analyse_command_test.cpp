// ANALYSE through the real program: option lookup, prerequisites and their banners.
#include <gtest/gtest.h>

#include <filesystem>

#include "network_fixture.h"

namespace kimbo::testing {
namespace {

const std::string kOptionRequired = "  -- Option on ANALYSE command required or invalid option\n";

using AnalyseCommand = testkit::ScratchTest;

TEST_F(AnalyseCommand, OptionWordsAndHelp) {
  const RunResult r = RunProgram(dir, "analyse\nanalyse w\nanalyse WIDTH\nanalyse width2\nanalyse h\nanalyse help\n");
  EXPECT_EQ(r.status, 1);   // the width file asked for had no dataset to hold
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 7u);
  EXPECT_EQ(replies[0], kOptionRequired);
  EXPECT_EQ(replies[1], AmbiguousLine("W") + kOptionRequired);
  EXPECT_EQ(replies[2], AmbiguousLine("WIDTH") + kOptionRequired);
  // Option 17 needs nothing first; without an input nothing is written.
  EXPECT_EQ(replies[3], "   -- No dataset: .wth2 not written\n");
  EXPECT_EQ(replies[4], AmbiguousLine("H") + kOptionRequired);
  const std::vector<std::string> help = testkit::SplitLines(replies[5]);
  ASSERT_EQ(help.size(), 22u);
  EXPECT_EQ(help[1], "  HELP -- allowable commands");
  EXPECT_EQ(help[3], "  HELP" + std::string(21, ' ') + " : " + rio::fixed("Display this help", 40));
  EXPECT_EQ(help[15], "  CONVERGENCE" + std::string(14, ' ') + " : " + rio::fixed("Network convergence properties", 40));
  EXPECT_EQ(help[20], "  WIDTH3" + std::string(19, ' ') + " : " + rio::fixed("Weigthing Width function <filename>", 40));
}

// Every analysis that writes files, with no dataset read (none yet, or after an INPUT that
// read none): refused before anything is written, naming the files, and status 1.
TEST_F(AnalyseCommand, NoDatasetWritesNothing) {
  struct Case {
    std::string option;
    std::string files;   // as the refusal names them, after a missing "lost.rst2"
  } const cases[] = {
      {"fractal", "lost.hck"},
      {"ase", "lost.ase, lost.ase1"},
      {"cad", "lost.cad, lost.cad1, lost.cad4, lost.cad5"},
      {"hypsometry", "lost.hyp"},
      {"width1", "lost.wth"},
      {"width2", "lost.wth2"},
      {"width3", "lost.wth"},
      {"saturation unscaled", "lost.sat"},
      {"saturation scaled", "lost.sat"},
      {"saturation area-slopes", "lost.a-s"},
      {"links output", "lost.lnk"},
  };
  for (const Case& c : cases) {
    for (const std::string before : {"", "input lost.rst2\n", "input lost.rst2\nset debug\n"}) {
      SCOPED_TRACE(before + c.option);
      const RunResult r = RunProgram(dir, before + "analyse " + c.option + "\n");
      EXPECT_EQ(r.status, 1);
      std::string files = c.files;
      for (std::size_t at = 0; before.empty() && (at = files.find("lost", at)) != std::string::npos;)
        files.erase(at, 4);   // no name read: the bare extensions
      if (before.ends_with("debug\n") && c.option == "cad") files += ", lost.cad2, lost.cad3";
      if (before.ends_with("debug\n") && c.option.starts_with("width")) files += ", " + files + ".debug";
      EXPECT_EQ(testkit::Occurrences(r.output, "  -- No dataset: " + files + " not written\n"), 1) << r.output;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "answers.txt" || name == "console.txt") << name;
      }
    }
  }
}

TEST_F(AnalyseCommand, PrerequisitesRunOncePerDataset) {
  dir.write("flat.rst2", Rst2Text(MeetingRestart(false)));
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  const RunResult r = RunProgram(dir,
                                 "input flat.rst2\nanalyse tokunaga\nanalyse t\n"
                                 "set channels 2\nanalyse tokunaga\n"
                                 "input net.rst2\nanalyse strahler\nanalyse strahler\nanalyse tokunaga\n"
                                 "analyse area\nanalyse mainstream\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 12u);
  // Right after INPUT: only the one-line banners of the prerequisites.
  const std::string tokunaga = "  -- Tokunaga analysis\n\n Tokunaga statistics";
  EXPECT_EQ(replies[1].find("  -- Area analysis\n  -- Scales analysis\n  -- Strahler stream analysis\n" + tokunaga), 0u);
  EXPECT_EQ(replies[2].find(tokunaga), 0u);
  // New channels: the ordering is done again.
  EXPECT_NE(replies[3].find(" -- Sources found "), std::string::npos);
  EXPECT_EQ(replies[4].find("  -- Scales analysis\n  -- Strahler stream analysis\n" + tokunaga), 0u);
  // Areas read from the file: no area analysis; the report each time it is asked for.
  for (const int k : {6, 7}) {
    EXPECT_EQ(replies[k].find("  -- Scales analysis\n  -- Strahler stream analysis\n\n"), 0u) << replies[k];
    EXPECT_EQ(testkit::Occurrences(replies[k], "STATISTICS FOR STRAHLER ORDER =   2"), 1);
    EXPECT_NE(replies[k].find("  Bifurcation ratio =    2.00000"), std::string::npos);
    EXPECT_NE(replies[k].find("Strahler Stream Areas"), std::string::npos);
  }
  EXPECT_EQ(replies[8].find(tokunaga), 0u);
  EXPECT_EQ(replies[9], "   -- Reanalysis of areas\n  -- Area analysis\n");
  EXPECT_EQ(replies[10].find(" -- Main stream analysis\n  Main Stream Statistics"), 0u);   // areas done
}

}  // namespace
}  // namespace kimbo::testing
