// SET, SHOW and OUTPUT: the real program for the console and log texts, a session for the
// channel threshold.
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "settings_commands.h"

namespace kimbo::testing {
namespace {

// Builds SHOW's separator: one space, then eight ten-column blocks of "----+----|", 81 characters
// before the newline.
std::string Ruler() {
  std::string r = " ";
  for (int k = 0; k < 8; ++k) r += "----+----|";
  return r + "\n";
}

using SettingsCommands = testkit::ScratchTest;

// SHOW right after start: the reply opens with the cursor-home and clear-screen escapes, and the
// empty input and output names are padded to 40 blanks each.
TEST_F(SettingsCommands, ShowRightAfterStartIsByteExact) {
  const RunResult r = RunProgram(dir, "sh\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 2u);
  // The title line is padded to the full 80 columns; the node, direction, element and source lines
  // each say "No ... Input" before anything is read.
  EXPECT_EQ(replies[0], " \x1b[1;1H\x1b[2J\n" + Ruler() + std::string(21, ' ') + "RUN TITLE IS\n" + " " +
                            rio::fixed("   OUTPUT from PROGRAM KIMBO V 1.14", 80) + "\n\n" + " LAST input file name  = " +
                            std::string(40, ' ') + "\n LAST output file name = " + std::string(40, ' ') + "\n" +
                            Ruler() + " No  NODES   Input\n No  DIRECT  Input\n No ELEMENTS Input\n No SOURCES  Input\n" +
                            Ruler() + "   -- No File Clobber\n" + Ruler());
}

// The third reply is SHOW's; once a file is read, the counts from net.rst2 replace the "No ...
// Input" lines, except ELEMENTS, which the file does not give.
TEST_F(SettingsCommands, ShowAfterInputAndClobber) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  const RunResult r = RunProgram(dir, "input net.rst2\nset cl\nshow\n");
  const std::vector<std::string> lines = testkit::SplitLines(Replies(r.output)[2]);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[5], " LAST input file name  = " + rio::fixed("net.rst2", 40));
  EXPECT_EQ(lines[8], " Number of Nodes Input =         25");
  EXPECT_EQ(lines[9], " Directions Input =         25");
  EXPECT_EQ(lines[10], " No ELEMENTS Input");
  EXPECT_EQ(lines[11], " Number of Sources Input =          2 First Source is at Node =          3");
  // SET CL turns the clobber line from "No File Clobber" into "File Clobber".
  EXPECT_EQ(lines[13], "   -- File Clobber");
}

// Each SET line gives its reply in order: the abbreviations C and N are ambiguous and also print
// the invalid-option line; a bare SET prints only that.
TEST_F(SettingsCommands, SetOptionWords) {
  const RunResult r = RunProgram(dir, "set cl\nset noc\nset DEBUG\nset nod\nset c\nset n\nset\nset ch\nset channels abc\n"
                                      "set channels 2.5\nset channels 99999999999\nset g\nset gen Hill\n");
  EXPECT_EQ(r.status, 0);
  const std::string invalid = "  -- Option on SET command required or invalid option\n";
  const std::vector<std::string> expected = {
      "  -- Output file overwrite mode set\n",
      "  -- Output file overwrite mode unset\n",
      "  -- DEBUG output mode set\n",
      "  -- DEBUG output mode unset\n",
      AmbiguousLine("C") + invalid,
      AmbiguousLine("N") + invalid,
      invalid,
      "  -- ERROR -- No support area was specified\n",
      "  -- ERROR -- Invalid input for support area :abc\n",
      "  -- ERROR -- Invalid input for support area :2.5\n",
      "  -- ERROR -- Invalid input for support area :99999999999\n",
      "  -- ERROR -- New generic file name was not specified\n",
      "",
      "",
  };
  EXPECT_EQ(Replies(r.output), expected);
}

// SET CHANNELS works straight on a session, with no program run, so the direction codes can be
// read back node by node.
TEST(SetChannels, ThresholdSignsCodesKeepsOutsideAndClearsTheOrdering) {
  Network net(4, 2);
  net.at(1, 1, -3, 3, 49).at(2, 1, 3, 2, 50).at(3, 1, -3, 1, 51).at(4, 1, 5, 0, 52);
  net.at(1, 2, 6, 0, 99).at(2, 2, -6, 0, 99).at(3, 2, 13, 0, 1).at(4, 2, 5, 0, 0);
  net.done().StrahlerDone = true;
  const std::string line = rio::fixed("SET CHANNELS 50", 80);
  int pos = 4;
  SetCommand(net.session.s, line, pos);
  // Codes keep their size and take their sign from the threshold; 6 and -6 stay as they were, and
  // 5 turns negative at node 8. Node 2 is then the only source, and the Strahler ordering is
  // marked as not done.
  const std::vector<std::int32_t> expected = {-3, 3, 3, 5, 6, -6, -13, -5};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(net.d.Direct(n), expected[static_cast<std::size_t>(n - 1)]) << n;
  EXPECT_EQ(net.d.Sources, std::vector<std::int32_t>{2});
  EXPECT_FALSE(net.d.StrahlerDone);
  EXPECT_EQ(net.session.output,
            "  -- Channels will be set for support area (pixels) greater than  50\n  -- Sources found  1\n");
}

// The whole OUTPUT path in one run: a new log, NOSCREEN and SCREEN, an existing name, no name at
// all, NOFILE, the ambiguous N, and two names read as typed.
TEST_F(SettingsCommands, OutputLogScreenAndOptions) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("keep.log", "old\n");
  const RunResult r = RunProgram(dir,
                                 "output run.log\ninput net.rst2\nOUTPUT NOS\nanalyse scales\nOUTPUT S\n"
                                 "output keep.log\nanalyse scales\noutput\nOUTPUT N\nOUTPUT NOFILE\n"
                                 "output screen\noutput abcdefghijklmnopqrstuvwxyz0123456789.log\nshow\n");
  // Without SET CLOBBER an existing keep.log is refused, and that refusal alone makes the run end
  // with status 1.
  EXPECT_EQ(r.status, 1);   // keep.log could not be created
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 14u);

  // The log: its header, the input record and the report that the console did not show.
  const std::vector<std::string> log = testkit::ReadLines(Path("run.log"));
  // The log header names no input, because it is written before INPUT; the record made at INPUT
  // names net.rst2.
  ASSERT_GE(log.size(), 10u);
  EXPECT_EQ(log[0], std::string(10, ' ') + "OUTPUT log file from kimbo : VERSION      1.140");
  EXPECT_EQ(log[1], std::string(10, ' ') + std::string(26, '='));
  EXPECT_EQ(log[2], "");
  EXPECT_EQ(log[3], " " + rio::fixed("   OUTPUT from PROGRAM KIMBO V 1.14", 70));
  EXPECT_EQ(log[4], "");
  EXPECT_EQ(log[5], std::string(5, ' ') + "LAST INPUT FILE was " + std::string(40, ' '));
  EXPECT_EQ(log[6], "");
  EXPECT_EQ(log[7], "   -- LAST INPUT file was net.rst2" + std::string(32, ' '));
  EXPECT_EQ(log[9], std::string(11, ' ') + " Statistics for the complete network");
  // Only the first SCALES report reaches the log: after keep.log is refused the log no longer
  // takes records, and the second report goes to the console.
  EXPECT_EQ(testkit::Occurrences(testkit::ReadFile(Path("run.log")), "Drainage Density"), 1);
  EXPECT_EQ(replies[3], "  -- Scales analysis\n");   // NOSCREEN: the banner only

  // An existing log file is left alone; its records are dropped.
  EXPECT_EQ(replies[5], "  --- ERROR --- Cannot open output file keep.log\n                Does it already exist?\n");
  EXPECT_EQ(testkit::ReadFile(Path("keep.log")), "old\n");
  EXPECT_NE(replies[6].find("Drainage Density"), std::string::npos);

  // N is ambiguous: error 4, then the option list.
  EXPECT_EQ(replies[8], AmbiguousLine("N") + "\n  HELP -- allowable commands\n\n" + std::string(18, ' ') + "HELP\n <filename>\n" +
                            std::string(16, ' ') + "NOFILE\n" + std::string(16, ' ') + "SCREEN\n" +
                            std::string(14, ' ') + "NOSCREEN\n\n");
  // Option words are read as typed: lower-case screen names a log file.
  EXPECT_TRUE(rio::file_exists(Path("screen")));
  // The whole name names the file, as SHOW shows it.
  EXPECT_TRUE(rio::file_exists(Path("abcdefghijklmnopqrstuvwxyz0123456789.log")));
  // The name is not cut at 25 characters: no file is made under that prefix, and SHOW gives the
  // whole name.
  EXPECT_FALSE(rio::file_exists(Path("abcdefghijklmnopqrstuvwxy")));
  EXPECT_NE(replies[12].find(" LAST output file name = abcdefghijklmnopqrstuvwxyz0123456789.log\n"), std::string::npos)
      << replies[12];
}

}  // namespace
}  // namespace kimbo::testing
