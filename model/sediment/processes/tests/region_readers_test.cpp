/*
 * Drives the region readers, which read the ERODIBILITY, EROSION, CHANNEL and RUNOFF lines of a
 * model file and apply each line's values to the nodes its region file marks. Lines can be
 * relative multipliers or absolute values. The tests check the grid values after the lines in file
 * order, the absolute flag, the console report, and the run-ending errors for bad headers,
 * unreadable lines, missing files and files without a line of the reader's sections.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "process_fixture.h"

namespace landrix::testing {
namespace {

class RegionReadersTest : public ProcessTest {
 protected:
  // Distinct starting values (b1 1, m1 2, n1 3) make it visible which grid a line changed and
  // whether a relative line multiplied an earlier value.
  RegionReadersTest() {
    b1.fill(1.0);
    m1.fill(2.0);
    n1.fill(3.0);
  }
  void Erodibility() { RegionReaders().InputRegionErodibility(b1, absolute, w, p); }
  void Erosion() { RegionReaders().InputRegionErosion(b1, m1, n1, absolute, w, p); }
  void ErosionFile(const std::vector<std::string>& body, const std::string& header = "LANDRIX erosion") {
    Name(pn::Erosion, ModelFile("model.txt", body, header));
  }

  // 6 by 5 matches the fixture's default Size(5, 4), whose grids are kx+1 by ky+1.
  Grid<double> m1{6, 5}, n1{6, 5};
  bool absolute = false;
};

TEST_F(RegionReadersTest, SectionWordsAndTheLinesThatAreNeverRead) {
  const std::string a = NodeRegion("a.rgn", 2, 2);
  const std::string b = NodeRegion("b.rgn", 3, 2);
  const std::string c = NodeRegion("c.rgn", 4, 2);
  Name(pn::Erosion, dir.write("model.txt", "landrix erodibility\nERODIBILITY REL 7 " + a + "\n\n\n" +
                                               "   erodi REL 2.0 " + b + "\n" +
                                               "# ERODIBILITY REL 9 " + c + "\n" + "! ERODIBILITY REL 9 " + c +
                                               "\n" + "EROS ABS 9 9 9 " + c + "\nTRANSPORT x\n\n"));
  Erodibility();
  EXPECT_EQ(b1(2, 2), 1.0);
  EXPECT_EQ(b1(3, 2), 2.0);
  // c appears only on the skipped comment lines and on the EROS line, which the erodibility reader
  // passes over.
  EXPECT_EQ(b1(4, 2), 1.0);
  EXPECT_FALSE(absolute);
  // One heading, one region numbered 1, the open line, the relative line and its multiplier:
  // nothing is reported for the lines that were skipped.
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{" -- Region input for Erodibility Model", "  Region 1",
                                                       "  -- Opening RGN file = " + b,
                                                       " Input Relative Erodibility Region " + b,
                                                       "        b1_multiplier= 2.000000"}));

  // EROS selects EROSION for the erosion reader, which also takes ERODIBILITY lines.
  console.clear();
  Erosion();
  // b's relative 2.0 is applied again on top of the first call's result: 2 × 2 = 4.
  EXPECT_EQ(b1(3, 2), 4.0);
  // The absolute EROS line sets b1 and m1 of c outright to 9.
  EXPECT_EQ(b1(4, 2), 9.0);
  EXPECT_EQ(m1(4, 2), 9.0);
  EXPECT_TRUE(absolute);
  EXPECT_TRUE(ConsoleHas(" Input Absolute Erosion Model Region " + c));
  EXPECT_TRUE(ConsoleHas("        b1= 9.000000 m1= 9.000000 n1= 9.000000"));
  EXPECT_TRUE(ConsoleHas("  Region 2"));   // the erosion reader's own count
}

TEST_F(RegionReadersTest, OverlapsFollowTheFileOrder) {
  // Rows run from j = 1, so the second row ".11.." marks (2, 2) and (3, 2).
  const std::string both = RegionFile("both.rgn", {".....", ".11..", ".....", "....."});
  const std::string one = NodeRegion("one.rgn", 2, 2);
  ErosionFile({"EROSION ABSOLUTE 4 5 6 " + both, "EROSION ABSOLUTE 7 8 9 " + one, "ERODIBILITY RELATIVE 2.0 " + both,
               "ERODIBILITY RELATIVE 3.0 " + one});
  Erosion();
  // (2, 2) is set to 7 by the second absolute line, then multiplied by 2 and by 3, giving 42. (3,
  // 2) is set to 4, then multiplied by 2, giving 8.
  EXPECT_EQ(b1(2, 2), 7.0 * 6.0);
  EXPECT_EQ(b1(3, 2), 4.0 * 2.0);
  EXPECT_EQ(m1(2, 2), 8.0);
  EXPECT_EQ(n1(3, 2), 6.0);
  EXPECT_EQ(b1(4, 2), 1.0);
  // The file ends with relative lines, and after them the flag reads false.
  EXPECT_FALSE(absolute);
  EXPECT_EQ(testkit::Occurrences(console, " Input Relative Erodibility Region "), 2);
  EXPECT_TRUE(ConsoleHas("        b1_multiplier= 3.000000"));
  // A line of one space follows each ERODIBILITY line's values.
  EXPECT_TRUE(ConsoleHas(" "));   // the empty line after an ERODIBILITY line's values
}

// In physical coordinates (GridXY 10) b1 is held divided by 1 / 10^(m1 - 1 - n1) of the
// node's exponents: the run's for an ERODIBILITY line, an EROSION line's own, and an
// ERODIBILITY line after it takes those. The console shows the values as given.
TEST_F(RegionReadersTest, PhysicalCoordinatesConvertWithTheNodesExponents) {
  // ModeErode 23 is at least 20, which the tests treat as physical coordinates.
  p.i(pn::ModeErode) = 23;
  p.r(pn::GridXY) = 10.0;
  p.r(pn::m1) = 2.0;
  p.r(pn::n1) = 3.0;
  const std::string a = NodeRegion("a.rgn", 2, 2), b = NodeRegion("b.rgn", 3, 2);
  ErosionFile({"ERODIBILITY ABSOLUTE 2.0 " + a});
  Erodibility();
  // With m1 2 and n1 3 the factor is 1 / 10^(-2) = 100, so 2.0 is held as 0.02.
  EXPECT_DOUBLE_EQ(b1(2, 2), 0.02);   // 2 / (1 / 10^(2 - 1 - 3))
  EXPECT_TRUE(ConsoleHas("        b1= 2.000000"));
  EXPECT_TRUE(absolute);

  ErosionFile({"EROSION ABSOLUTE 0.5 1.5 2.0 " + a, "ERODIBILITY ABSOLUTE 4.0 " + b, "ERODIBILITY ABSOLUTE 4.0 " + a});
  Erosion();
  // b is named in no EROSION line, so the run's exponents apply: 4 / 100.
  EXPECT_DOUBLE_EQ(b1(3, 2), 0.04);                           // the run's exponents
  EXPECT_DOUBLE_EQ(b1(2, 2), 4.0 / std::pow(10.0, 1.5));     // the EROSION line's: 1 / 10^(1.5 - 1 - 2)
  EXPECT_TRUE(ConsoleHas("        b1= 0.5000000 m1= 1.500000 n1= 2.000000"));
  // Doubling m1 to 3 makes the factor 1 / 10^0: b1 of 4 is held as 4.
  ErosionFile({"EROSION REL 1 2 1 " + a});
  Erosion();
  EXPECT_DOUBLE_EQ(m1(2, 2), 3.0);
  EXPECT_DOUBLE_EQ(b1(2, 2), 4.0);
}

// A line of the reader's own section that it cannot carry out ends the run at that line,
// before the region file is read, in every member.
TEST_F(RegionReadersTest, LinesTheReaderCannotCarryOutEndTheRun) {
  const std::string a = NodeRegion("a.rgn", 2, 2);
  // The layout an ERODIBILITY line must follow, appended to each structural error message.
  const std::string erodibility = "; the line reads ERODIBILITY RELATIVE|ABSOLUTE b1 region-file";
  const std::string missing = "its values are missing or unreadable" + erodibility;
  const struct {
    // An empty error stands for a value that is read but is NaN or infinite; these get a message
    // of their own.
    std::string line, error;   // error: the text behind the line's place, or a whole non-finite text
  } cases[] = {
      {"ERODIBILITY DEFAULT 2.0 " + a, "DEFAULT is no mode of ERODIBILITY lines (RELATIVE, ABSOLUTE)" + erodibility},
      {"ERODIBILITY", "a mode of ERODIBILITY lines is missing (RELATIVE, ABSOLUTE)" + erodibility},
      {"ERODIBILITY ABSOLUTE 2.0", missing},
      {"ERODIBILITY ABSOLUTE x2 " + a, missing},
      {"ERODIBILITY ABSOLUTE 2.0 /", missing},
      {"ERODIBILITY REL nan " + a, ""},
      {"ERODIBILITY REL -Infinity " + a, ""},
  };
  const std::string file = Path("model.txt");
  for (const auto& c : cases) {
    ErosionFile({"ERODIBILITY REL 5.0 " + a, c.line});
    const std::string where = c.error.empty()
                                  ? "Non-finite value (NaN or Infinity) in " + file + ": line 6, \"" + c.line + "\""
                                  : "Line 6 of " + file + ", \"" + c.line + "\", cannot be carried out: " + c.error;
    EXPECT_TRUE(EndsWith([&] { Erodibility(); }, "  --- ERROR --- " + where)) << console;
  }
  // Erosion, channel and runoff lines likewise, each with its own layout.
  ErosionFile({"EROSION ABS 1 2 " + a});
  EXPECT_TRUE(EndsWith([&] { Erosion(); }, "  --- ERROR --- Line 5 of " + file + ", \"EROSION ABS 1 2 " + a +
                                               "\", cannot be carried out: its values are missing or unreadable; "
                                               "the line reads EROSION RELATIVE|ABSOLUTE b1 m1 n1 region-file"));
  // "inf" as m1 is caught as non-finite in a channel file too.
  Name(pn::Channel, ModelFile("chan.txt", {"CHANNEL ABS 1 inf 3 " + a}));
  EXPECT_TRUE(EndsWith([&] { RegionReaders().InputRegionChannel(b1, m1, n1, absolute, w, p); },
                       "  --- ERROR --- Non-finite value (NaN or Infinity) in " + Path("chan.txt") +
                           ": line 5, \"CHANNEL ABS 1 inf 3 " + a + "\""));
  Name(pn::Runoff, ModelFile("run.txt", {"RUNOFF OFF 1 2 " + a}));
  EXPECT_TRUE(EndsWith([&] { RegionReaders().InputRegionRunoff(b1, m1, absolute, w, p); },
                       "  --- ERROR --- Line 5 of " + Path("run.txt") + ", \"RUNOFF OFF 1 2 " + a +
                           "\", cannot be carried out: OFF is no mode of RUNOFF lines (RELATIVE, ABSOLUTE); the line "
                           "reads RUNOFF RELATIVE|ABSOLUTE b3 m3 region-file"));
}

// A file that holds no line of the member's sections would run as without it: each member
// ends the run naming the file, the mode that reads it, the sections and what the file holds.
TEST_F(RegionReadersTest, AFileOfNoLineOfTheMembersSectionsEndsTheRun) {
  const std::string a = NodeRegion("a.rgn", 2, 2);
  // Builds the shared middle of the message: the mode parameter and its value, the model-file
  // number and its label.
  const auto asked = [&](const char* mode, int number, int file, const char* label) {
    return std::string(mode) + " = " + std::to_string(p.i(number)) + " (model file -" + std::to_string(file) + ", " +
           label + ") reads: its body (line 5 on) holds ";
  };
  const std::string end = "; the run cannot be carried out as asked";
  // The erodibility reader finds only an EROSION line, and the message names that line with its
  // line number.
  ErosionFile({"EROSION ABSOLUTE 0.05 1.5 2.0 " + a});
  EXPECT_TRUE(EndsWith([&] { Erodibility(); },
                       "  --- ERROR --- Model file " + Path("model.txt") + " holds no ERODIBILITY line, the section " +
                           asked("ModeErode", pn::ModeErode, 1, "Erosion") +
                           "only lines of other sections (EROSION on line 5)" + end));
  ErosionFile({"# uplift and aggradation only", "UPLIFT D_T 1 3 0.5", "AGGRADATION 0.1 " + a, "UPLIFT D_T 1 3 0.5"});
  EXPECT_TRUE(EndsWith([&] { Erosion(); },
                       "  --- ERROR --- Model file " + Path("model.txt") + " holds no EROSION or ERODIBILITY line, the "
                       "sections " + asked("ModeErode", pn::ModeErode, 1, "Erosion") +
                           "only lines of other sections (UPLIFT on line 6, AGGRADATION on line 7)" + end));
  // A section line on lines 2 to 4 is named: the layout never reads it.
  Name(pn::Channel, dir.write("chan.txt", "LANDRIX\n\n  channel abs 1 2 3 " + a + "\n\n"));
  EXPECT_TRUE(EndsWith([&] { RegionReaders().InputRegionChannel(b1, m1, n1, absolute, w, p); },
                       "  --- ERROR --- Model file " + Path("chan.txt") + " holds no CHANNEL line, the section " +
                           asked("ModeChanel", pn::ModeChanel, 6, "Channel") + "no line, and line 3, \"channel abs 1 2 3 " +
                           a + "\", stands on lines 2 to 4, which the layout never reads" + end));
  // A file whose body holds only a ! comment counts as holding no line at all.
  Name(pn::Runoff, ModelFile("run.txt", {"! no lines"}));
  EXPECT_TRUE(EndsWith([&] { RegionReaders().InputRegionRunoff(b1, m1, absolute, w, p); },
                       "  --- ERROR --- Model file " + Path("run.txt") + " holds no RUNOFF line, the section " +
                           asked("ModeRunoff", pn::ModeRunoff, 2, "Runoff") + "no line" + end));
  // One line of either section is enough for the erosion reader.
  ErosionFile({"ERODIBILITY REL 2 " + a});
  Erosion();
  EXPECT_EQ(b1(2, 2), 2.0);
}

TEST_F(RegionReadersTest, HeaderAndOpenFailuresEndTheRun) {
  // "LANDRIX-2" is not the word LANDRIX, so both readers reject the header, each naming its own
  // kind of model file.
  ErosionFile({}, "LANDRIX-2 erosion");
  EXPECT_TRUE(EndsWith([&] { Erosion(); }, "  --- ERROR --- Invalid header in Erosion Model File: " + Path("model.txt") +
                                                 ", line 1: \"LANDRIX-2 erosion\" (line 1 begins with the word LANDRIX)"));
  EXPECT_TRUE(EndsWith([&] { Erodibility(); },
                       "  --- ERROR --- Invalid header in Erodibility Model File: " + Path("model.txt") +
                           ", line 1: \"LANDRIX-2 erosion\" (line 1 begins with the word LANDRIX)"));
  // The runoff model file named does not exist; the message ties it to ModeRunoff and model file
  // -2.
  Name(pn::Runoff, Path("none.txt"));
  EXPECT_TRUE(EndsWith([&] { RegionReaders().InputRegionRunoff(b1, m1, absolute, w, p); },
                       "  --- ERROR --- Error opening runoff model file " + Path("none.txt") + "; ModeRunoff = " +
                           std::to_string(p.i(pn::ModeRunoff)) +
                           " (model file -2, Runoff) asks for this file: the run cannot be carried out without it"));
}

TEST_F(RegionReadersTest, RegionCountContinuesInALaterRun) {
  ErosionFile({"ERODIBILITY REL 2.0 " + NodeRegion("a.rgn", 2, 2), "ERODIBILITY REL 2.0 " + NodeRegion("b.rgn", 3, 2)});
  Erodibility();
  console.clear();
  Erodibility();
  // The count carries over between calls: the first call reported regions 1 and 2, so the second
  // starts at 3. Entry [1] is the line after the heading.
  EXPECT_EQ(ConsoleLines()[1], "  Region 3");
  // The relative 2.0 for a has now been applied twice: 1 × 2 × 2.
  EXPECT_EQ(b1(2, 2), 4.0);
}

}  // namespace
}  // namespace landrix::testing
