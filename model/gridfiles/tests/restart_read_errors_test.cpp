/*
 * Tests how ReadRestart and ReadRestartInto fail on broken text RST2 files and on oversize files.
 * FileLines produces the lines of a 2 by 1 file for one version. Each case either cuts the file
 * before a line or replaces that line with " x", then Run writes the file and calls one reader
 * inside ExitOf. ExitOf yields an exit status only when the run ends. Expected messages depend on
 * the version's layout and sometimes differ between the two readers. Further tests cover
 * fixed-point counts and indices outside the lists or grid, grids larger than the 3 by 2 arrays,
 * and unsupported or missing names.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::NumberedNodes;
using testing::Rst2Text;
using testing::Rst3Records;
using testing::TestGrids;

// Picks which entry point Run calls, so each case can be tried against both readers.
enum class Reader { Restart, Into };

// A 2 x 1 grid with one fixed point. Line numbers (0-based) of the sections:
//   version 8 and 7.03: ints 1-4, reals 5-14, names 15-24, count 25, point 26, nodes 27-28
//   version 7.02:       ints 1-4, reals 5-14, name 15, count 16, point 17, nodes 18-19
//   version 6:          ignored count 1, ints 2-3, reals 4-10, count 11, point 12, nodes 13-14
std::vector<std::string> FileLines(const std::string& version) {
  Rst2Text rst;
  rst.header = " LANDRIX " + version;
  rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
  rst.points = {{1, 1}};
  // Only the first character of the version picks the layout. For example, "6.50" gives the
  // version-6 layout with no name lines, and "7.02" gets a single name line.
  const bool v6 = version[0] == '6';
  if (v6) {
    rst.layout = Rst2Text::Layout::V6;
    rst.nameLines = 0;
  } else if (version == "7.02") {
    rst.nameLines = 1;
  }
  // The node format follows the major digit: "7.50" gives 7, and anything not starting with 8 or 7
  // gives 6.
  rst.nodes = NumberedNodes(2, version[0] == '8' ? 8 : version[0] == '7' ? 7 : 6);
  std::vector<std::string> lines;
  std::istringstream in(rst.Text());
  // getline drops the newlines, and Run adds them back, so a cut or replaced line stays a whole
  // line.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class RestartErrors : public testing::RestartTest {
 protected:
  // Each call reads into fresh 3 by 2 grids. The window is passed by reference so a test can
  // inspect it when the run does not end.
  std::optional<int> Run(Reader reader, const std::vector<std::string>& lines, Window& w) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    testing::WriteFile(path, text);
    TestGrids grids(3, 2);
    return ExitOf([&] {
      if (reader == Reader::Restart)
        ReadRestart(grids.nodes(), path, fixed, false, false, w);
      else
        ReadRestartInto(grids.nodes(), path, fixed, false, false, w, false);
    });
  }
  std::string path = Path("bad.rst2");
  FixedPoints fixed;
};

TEST_F(RestartErrors, TextBodiesReportEachSectionWithTheirOwnTexts) {
  struct Case {
    const char* version;
    char kind;   // 'c' cuts the file before the line, 'b' spoils the line
    int line;
    const char* restart;   // ReadRestart's message
    const char* into;      // ReadRestartInto's, when it differs
  };
  const char* premature = "Premature end of RST2 file";
  // For example, "8.33", 'c', 25 cuts the file just before the point count. ReadRestart then
  // reports a premature end, while ReadRestartInto reports a body error with "11 0".
  const Case cases[] = {
      {"8.33", 'c', 3, premature, nullptr},
      {"8.33", 'b', 2, "Error reading header of RST2 file", nullptr},
      {"8.33", 'b', 7, "Error reading header of RST2 file", nullptr},
      {"8.33", 'c', 20, premature, nullptr},
      {"8.33", 'c', 25, premature, "Error reading body of RST2 file 11 0"},
      {"8.33", 'c', 26, premature, "Error reading body of RST2 file 1 0"},
      {"8.33", 'b', 25, "Error reading header of RST2 file", nullptr},
      {"8.33", 'b', 26, "Error reading header of RST2 file", nullptr},
      {"8.33", 'c', 28, premature, nullptr},
      {"8.33", 'b', 28, "Error reading body of RST2 file 2 1", nullptr},
      {"7.03", 'c', 3, premature, nullptr},
      {"7.03", 'b', 2, "Error reading RST2 file @ 21 0", nullptr},
      {"7.03", 'c', 8, "Error reading RST2 file header 51", nullptr},
      {"7.03", 'b', 8, "Error reading RST2 file @ 51 0", nullptr},
      {"7.03", 'c', 17, "Error reading RST2 file header 3", nullptr},
      {"7.03", 'c', 25, "Error reading RST2 file header 11", nullptr},
      {"7.03", 'b', 25, "Error reading RST2 file @ 11 0", nullptr},
      {"7.03", 'c', 26, "Error reading RST2 file header 1", nullptr},
      {"7.03", 'b', 26, "Error reading RST2 file @ 1 0", nullptr},
      {"7.03", 'c', 28, premature, nullptr},
      {"7.03", 'b', 28, "Error reading RST2 file @ 2 1", nullptr},
      {"7.02", 'c', 15, "Error reading RST2 file header 51", nullptr},
      {"7.02", 'c', 16, "Error reading RST2 file header 51", nullptr},
      {"7.02", 'b', 16, "Error reading RST2 file @ 51 0", nullptr},
      {"6.50", 'c', 1, premature, nullptr},
      {"6.50", 'b', 1, "Error reading RST2 file", nullptr},
      {"6.50", 'b', 5, "Error reading RST2 file", nullptr},
      {"6.50", 'c', 11, premature, "Error reading RST2 file body @ 34 0"},
      {"6.50", 'c', 12, premature, "Error reading RST2 file body @ 1 0"},
      {"6.50", 'b', 12, "Error reading RST2 file", nullptr},
      {"6.50", 'c', 14, premature, nullptr},
      {"6.50", 'b', 14, "Error reading RST2 file body @ 2 1", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = FileLines(c.version);
    if (c.kind == 'c')
      lines.resize(static_cast<std::size_t>(c.line));
    else
      lines[static_cast<std::size_t>(c.line)] = " x";
    for (Reader reader : {Reader::Restart, Reader::Into}) {
      SCOPED_TRACE(std::string(c.version) + " " + c.kind + std::to_string(c.line) +
                   (reader == Reader::Restart ? " ReadRestart" : " ReadRestartInto"));
      console.clear();
      Window w;
      const auto status = Run(reader, lines, w);
      ASSERT_TRUE(status.has_value());
      EXPECT_NE(*status, 0);
      // The into text is used only when a case gives one; otherwise both readers must print the
      // same message.
      EXPECT_EQ(ErrorText(), reader == Reader::Into && c.into ? c.into : c.restart);
    }
  }
}

TEST_F(RestartErrors, WithIOStopOffTheReaderFinishesAfterTheMessage) {
  SetIOStop(1, 0);
  std::vector<std::string> lines = FileLines("8.33");
  lines[28] = " x";
  Window w;
  EXPECT_FALSE(Run(Reader::Restart, lines, w).has_value());
  const std::vector<std::string> out = ConsoleLines();
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[out.size() - 2], "   -- Error reading body of RST2 file 2 1");
  EXPECT_EQ(out.back(), "  -- LANDRIX Input File Version      8.33");
  EXPECT_EQ(w, (Window{1, 2, 1, 1}));
}

// A count of 15001 or -1 is refused, as is a point outside the 2 by 1 grid. Examples are (3, 1),
// (0, 1), (1, -2) and (-3, 1).
TEST_F(RestartErrors, FixedPointsTheListsCannotHoldEndTheRun) {
  struct Case {
    const char* version;
    int countLine;
    const char* count;
    const char* point;
    const char* message;
  };
  const Case cases[] = {
      {"8.33", 25, " 15001", nullptr, "Error reading header of RST2 file"},
      {"8.33", 25, " -1", nullptr, "Error reading header of RST2 file"},
      {"8.33", 25, nullptr, " 3 1", "Error reading header of RST2 file"},
      {"7.03", 25, " 15001", nullptr, "Error reading RST2 file @ 11 0"},
      {"7.03", 25, nullptr, " 0 1", "Error reading RST2 file @ 1 0"},
      {"7.02", 16, nullptr, " 1 -2", "Error reading RST2 file @ 1 0"},
      {"6.50", 11, nullptr, " -3 1", "Error reading RST2 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.count ? c.count : c.point));
    std::vector<std::string> lines = FileLines(c.version);
    if (c.count) lines[static_cast<std::size_t>(c.countLine)] = c.count;
    if (c.point) lines[static_cast<std::size_t>(c.countLine + 1)] = c.point;
    console.clear();
    // IOStop is off, yet each case must still end the run.
    SetIOStop(1, 0);   // whatever IOStop says
    Window w;
    // The sentinel 77 shows that a refused point is never stored in the list.
    fixed.FixedI[0] = 77;
    const auto status = Run(Reader::Restart, lines, w);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_EQ(ErrorText(), c.message);
    EXPECT_EQ(fixed.FixedI[0], 77);
  }
  // Signed indices inside the grid are fine: the analyses take their absolute value.
  std::vector<std::string> lines = FileLines("8.33");
  // (-2, -1) lies within the 2 by 1 grid in absolute value, so it is accepted and stored with its
  // signs.
  lines[26] = " -2 -1";
  Window w;
  EXPECT_FALSE(Run(Reader::Restart, lines, w).has_value());
  EXPECT_EQ(fixed.FixedI[0], -2);
  EXPECT_EQ(fixed.FixedJ[0], -1);
}

// The file claims 4 by 1 against 3 by 2 arrays. Both sizes appear in the message, and the same
// text is used for both readers and all layouts.
TEST_F(RestartErrors, GridLargerThanTheArraysEndsTheRunWithBothSizes) {
  struct Case {
    std::string version;
    const char* line;
  };
  const Case cases[] = {{"8.33", "Input RST2 file too big      4     1 for LANDRIX <      3     2"},
                        {"7.50", "Input RST2 file too big      4     1 for LANDRIX <      3     2"},
                        {"6.50", "Input RST2 file too big      4     1 for LANDRIX <      3     2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::vector<std::string> lines = FileLines(c.version);
    // Domain_X is the third integer of the first integer line.
    std::string& ints = lines[c.version[0] == '6' ? 2 : 1];
    // This relies on the first " 2 " on that line being Domain_X.
    ints.replace(ints.find(" 2 "), 3, " 4 ");
    for (Reader reader : {Reader::Restart, Reader::Into}) {
      console.clear();
      SetIOStop(1, 0);
      Window w;
      const auto status = Run(reader, lines, w);
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(ErrorText(), c.line);
    }
  }
  // Exactly as large as the arrays is fine.
  std::vector<std::string> lines = FileLines("8.33");
  // The grid becomes 3 by 2, exactly the array size, and four more node lines bring the node count
  // from 2 to 6.
  lines[1].replace(lines[1].find(" 2 1 "), 5, " 3 2 ");
  lines.insert(lines.end(), {" 1 1 1 1 1 1 1 1", " 1 1 1 1 1 1 1 1", " 1 1 1 1 1 1 1 1", " 1 1 1 1 1 1 1 1"});
  Window w;
  EXPECT_FALSE(Run(Reader::Restart, lines, w).has_value()) << console;
  EXPECT_EQ(w, (Window{1, 3, 1, 2}));

  // A binary file that is too big reports the same text as a text file, including the word RST2.
  console.clear();
  Rst3Records binary;
  binary.params = Rst2Text::Sized(DefaultParameters(), 4, 1);
  binary.Write(Path("big.rst3"));
  TestGrids grids(3, 2);
  EXPECT_TRUE(ExitOf([&] { ReadRestart(grids.nodes(), Path("big.rst3"), fixed, false, false, w); }));
  EXPECT_EQ(ErrorText(), "Input RST2 file too big      4     1 for LANDRIX <      3     2");
}

TEST_F(RestartErrors, UnsupportedNamesAndMissingFiles) {
  TestGrids grids(3, 2);
  Window w;
  for (Reader reader : {Reader::Restart, Reader::Into}) {
    console.clear();
    SetIOStop(1, 0);
    // The mixed-case extension is used with trailing spaces, and that name is refused as
    // unsupported.
    const std::string name = Path("run.Rst2");
    auto call = [&](const std::string& n) {
      if (reader == Reader::Restart)
        ReadRestart(grids.nodes(), n, fixed, false, false, w);
      else
        ReadRestartInto(grids.nodes(), n, fixed, false, false, w, true);
    };
    // Both end the run whatever IOStop says.
    ExpectFileError([&] { call(name + "    "); }, name + " is not a supported restart file");
    const std::string missing = Path("missing.rst2");
    // A missing file ends the run under both IOStop settings, with the name wrapped in # signs.
    for (int stop : {1, 0}) {
      SetIOStop(1, stop);
      ExpectFileError([&] { call(missing); }, "Unable TO OPEN the RESTART input file #" + missing + "#");
    }
  }
}

}  // namespace
}  // namespace landrix
