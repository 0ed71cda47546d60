/*
 * Tests OpenRestartFile, which reads a restart parameter block into RestartParameters and reports
 * the version it read. The helpers build blocks in which every value is distinct, so a value that
 * lands in the wrong parameter is caught. The fixture writes the text to a file in the scratch
 * folder and calls the reader with a fixed-width name. The tests then check the version, the
 * upgrades applied to older versions, the console lines on failure, and that a failed read leaves
 * both the parameters and the version untouched.
 */
#include "restart_header_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prep_run_fixture.h"

namespace prep {
namespace {

// A parameter block with every value told apart: integer k is 100 + k, real number n is
// n + 0.25, name k is "model-k.txt".
std::string Integers(int count) {
  std::string text;
  // Six integers per line, and the last one ends its line: 20 integers give lines of 6, 6, 6 and
  // 2, so four integer records.
  for (int k = 1; k <= count; ++k) text += std::to_string(100 + k) + (k % 6 == 0 || k == count ? "\n" : " ");
  return text;
}
std::string Reals(int count) {
  std::string text;
  // Real k holds (20 + k).25, so real k is parameter 20 + k. For example, k = 50 writes 70.25,
  // which Real(70) must return. Five reals per line, so 50 reals take ten lines.
  for (int k = 1; k <= count; ++k) text += std::to_string(20 + k) + ".25" + (k % 5 == 0 || k == count ? "\n" : " ");
  return text;
}
std::string Names(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "model-" + std::to_string(k) + ".txt\n";
  return text;
}
// Version-7 layout: a header line, 20 integers, 50 reals, nameLines name lines, then the
// fixed-node count 1 and the node "1 1".
std::string Version7File(const std::string& header, int nameLines = 10) {
  return header + "\n" + Integers(20) + Reals(50) + Names(nameLines) + "1\n1 1\n";
}
std::string Version6File(const std::string& header) {
  return (header.empty() ? "" : header + "\n") + "41\n" + Integers(8) + Reals(33) + "1\n1 1\n";
}
// The version string is parsed with stod and written by rio::F at width 13 with 2 decimals,
// followed by 14 blanks.
std::string ModelHeader(const char* version) { return " LANDRIX" + rio::F(std::stod(version), 13, 2) + std::string(14, ' '); }

class RestartHeaderReaderTest : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    // Each test starts from empty parameters, so a value seen afterwards can only have come from
    // the file read.
    RestartParameters() = {};
  }
  // Reads the file written with text; the result, the version read (-1 when unchanged).
  bool Read(const std::string& text, double& version, const std::string& name = "r.rst2") {
    testkit::WriteFile(name, text);
    // The version is preset to -1, so a failed read can be told apart from one that set it.
    version = -1.0;
    return OpenRestartFile(rio::fixed(name, kNameWidth), version);
  }
  static shell::ParameterSet& P() { return RestartParameters(); }
  std::vector<std::string> Console() const {
    std::vector<std::string> lines;
    // Console lines may be padded, as in the fixed 256-wide open error, so they are trimmed before
    // comparison.
    for (const std::string& l : gui.console()) lines.emplace_back(rio::trim_right(l));
    return lines;
  }
};

TEST_F(RestartHeaderReaderTest, HeaderWordsInColumnOneOrTwoGiveTheVersion) {
  const struct {
    std::string header;
    double version;
  } cases[] = {
      {ModelHeader("8.17"), 8.17},          {"LANDRIX 7.50", 7.5},     {" VORNIC 7.10", 7.1},
      {"VORNIC  7.04", 7.04},               {"LANDRIX  8", 8.0},       {" LANDRIX   8 . 0 4", 8.04},
  };
  for (const auto& c : cases) {
    double version = 0;
    ASSERT_TRUE(Read(Version7File(c.header), version)) << c.header;
    EXPECT_EQ(version, c.version) << c.header;
    // These check the last integer, the last real and the tenth name, so a block read a value
    // short would fail here.
    EXPECT_EQ(P().Integer(20), 120) << c.header;
    EXPECT_EQ(P().Real(70), 70.25) << c.header;
    EXPECT_EQ(P().File(-10), rio::fixed("model-10.txt", 80)) << c.header;
  }
  EXPECT_TRUE(gui.console().empty()) << "the reader is silent when it succeeds";
}

TEST_F(RestartHeaderReaderTest, AHeaderlessVersionSixFileIsUpgradedFromVersion633) {
  // Count, integers 1-8, reals 1-33 with b3 (18) 2, m5 (27) 2, b5 (24) 8.
  std::string reals;
  // Real 18 is parameter 38 (b3 = 2), real 27 is parameter 47 (m5 = 2) and real 24 is parameter 44
  // (b5 = 8). The upgrade makes b5 equal 8 / 2^2 = 2.
  for (int k = 1; k <= 33; ++k) reals += (k == 18 || k == 27 ? "2" : k == 24 ? "8" : "0.5") + std::string(k % 5 ? " " : "\n");
  // This name is set before the read so the test can show that a version-6 read blanks it rather
  // than keeping it.
  P().File(-3) = rio::fixed("earlier.txt", 80);
  double version = 0;
  ASSERT_TRUE(Read("41\n1 2 3 4 5 6\n7 8\n" + reals + "\n1\n1 1\n", version));
  EXPECT_EQ(version, 6.33);
  shell::ParameterSet& p = P();
  EXPECT_EQ(p.Real(44), 2.0);   // b5 / b3^m5
  EXPECT_EQ(p.Real(25), 1.0e6);  // FactMax
  EXPECT_EQ(p.Real(28), 1.0);    // YFix
  for (int n : {23, 24, 30, 31, 32, 33, 34}) EXPECT_EQ(p.Real(n), 0.0) << n;
  EXPECT_EQ((std::array{p.Real(36), p.Real(37)}), (std::array{1.0, 1.0}));
  EXPECT_EQ((std::array{p.Real(54), p.Real(55), p.Real(56)}), (std::array{1.0, 0.0, 0.0}));   // GridXY, East, North
  EXPECT_EQ((std::array{p.Real(42), p.Real(50)}), (std::array{1.0, 1.0}));   // BulkDen, Cover
  EXPECT_EQ((std::array{p.Integer(8), p.Integer(9), p.Integer(15), p.Integer(16)}), (std::array{8, 0, 0, 1}));
  EXPECT_EQ(p.Real(53), 0.5);   // real 33, the last one read
  for (const std::string& name : p.files) EXPECT_EQ(name, rio::fixed("", 80));
}

TEST_F(RestartHeaderReaderTest, VersionRowsApplyAtAndBelowTheirThresholds) {
  const double written44 = 44.25, written25 = 25.25, written28 = 28.25;
  const struct {
    const char* version;
    bool b5Divided, thresholdsReset, factMax, yFixAndNames, defaults707;
  } cases[] = {
      {"6.33", true, true, true, true, true},      {"6.34", false, true, true, true, true},
      {"6.38", false, true, true, true, true},     {"6.39", false, false, true, true, true},
      {"6.41", false, false, true, true, true},    {"6.42", false, false, false, true, true},
      {"6.99", false, false, false, true, true},   {"7.00", false, false, false, false, true},
      {"7.07", false, false, false, false, true},  {"7.08", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // The version alone picks the layout; each row's flags are true up to that version's
    // threshold.
    const bool v6 = std::stod(c.version) < 7.0;
    P().File(-1) = rio::fixed("earlier.txt", 80);
    double version = 0;
    ASSERT_TRUE(Read(v6 ? Version6File(ModelHeader(c.version)) : Version7File(ModelHeader(c.version)), version))
        << c.version;
    shell::ParameterSet& p = P();
    // A changed b5 means it was divided, since the block wrote 44.25.
    EXPECT_EQ(p.Real(44) != written44, c.b5Divided) << c.version;
    EXPECT_EQ(p.Real(23) == 0.0 && p.Real(37) == 1.0, c.thresholdsReset) << c.version;
    EXPECT_EQ(p.Real(25), c.factMax ? 1.0e6 : written25) << c.version;
    EXPECT_EQ(p.Real(28), c.yFixAndNames ? 1.0 : written28) << c.version;
    // A version-6 block has no names: they are blank, never left from the previous file.
    EXPECT_EQ(p.File(-1), rio::fixed(v6 ? "" : "model-1.txt", 80)) << c.version;
    EXPECT_EQ(p.Real(42), c.defaults707 ? 1.0 : 42.25) << c.version;
    EXPECT_EQ(p.Real(50), v6 ? 1.0 : c.defaults707 ? 1.0 : 50.25) << c.version;
    // A version-6 block holds only 8 integers, so integers 15 and 16 are checked for version 7
    // only.
    if (!v6) {
      EXPECT_EQ((std::array{p.Integer(15), p.Integer(16)}), c.defaults707 ? (std::array{0, 1}) : (std::array{115, 116}))
          << c.version;
    }
  }
}

TEST_F(RestartHeaderReaderTest, NameLinesAndGridSpacingOfVersionSevenFiles) {
  double version = 0;
  // Before 7.03 one name line, then the fixed points: names 2-10 are blank.
  ASSERT_TRUE(Read(Version7File(ModelHeader("7.02"), 1), version));
  EXPECT_EQ(P().File(-1), rio::fixed("model-1.txt", 80));
  EXPECT_EQ(P().File(-2), rio::fixed("", 80));
  // Names are the first 80 characters of their lines; CRLF files read as LF.
  std::string text = Version7File(ModelHeader("8.17"));
  text.replace(text.find("model-2.txt"), 11, std::string(85, 'n'));
  // The search resumes at p + 2 because the inserted carriage return moves the newline to p + 1.
  for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 2)) text.insert(p, "\r");
  ASSERT_TRUE(Read(text, version));
  EXPECT_EQ(P().File(-2), std::string(80, 'n'));
  EXPECT_EQ(P().File(-3), rio::fixed("model-3.txt", 80));
  // A non-zero GridXY keeps East and North; zero makes it 1 and both 0.
  EXPECT_EQ((std::array{P().Real(54), P().Real(55), P().Real(56)}), (std::array{54.25, 55.25, 56.25}));
  text = Version7File(ModelHeader("8.17"));
  text.replace(text.find("54.25"), 5, "0.0");
  ASSERT_TRUE(Read(text, version));
  EXPECT_EQ((std::array{P().Real(54), P().Real(55), P().Real(56)}), (std::array{1.0, 0.0, 0.0}));
}

TEST_F(RestartHeaderReaderTest, FailuresLeaveTheParametersAndPrintTheirLines) {
  double version = 0;
  ASSERT_TRUE(Read(Version7File(ModelHeader("8.17")), version));
  // A snapshot of a good read, compared against after each failing case.
  const shell::ParameterSet before = P();
  std::string badReal = Version7File(ModelHeader("8.17"));
  // Parameter 33 becomes unreadable inside a version-7 block that is otherwise whole.
  badReal.replace(badReal.find("33.25"), 5, "x3.25");
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"", " -- Premature END TO RST2 file"},
      {"41\n1 2 3 x 5 6 7 8\n", " -- Error reading RST2 file"},
      {"landrix 8.17\n" + Integers(20), " -- Error reading RST2 file"},   // lower case: no header word
      {badReal, " -- Error reading header of RST2 file"},
      {ModelHeader("7.03") + "\n" + Integers(20) + Reals(50) + Names(9), " -- Premature END TO RST2 file"},
      {" LANDRIX   eight", " -- Error reading header of RST2 file"},
  };
  for (const auto& c : cases) {
    // Only the lines added by this case are checked, because earlier cases leave their own lines
    // on the console.
    const std::size_t seen = gui.console().size();
    EXPECT_FALSE(Read(c.text, version)) << c.line;
    EXPECT_EQ(version, -1.0);
    const std::vector<std::string> lines = Console();
    ASSERT_EQ(lines.size(), seen + 2) << c.line;
    EXPECT_EQ(lines[seen], " " + std::string(c.line));
    // The second line of each failure must name the file that was read.
    EXPECT_NE(lines[seen + 1].find("r.rst2"), std::string::npos) << "names the file: " << lines[seen + 1];
    EXPECT_EQ(P().integers, before.integers) << c.line;
    EXPECT_EQ(P().reals, before.reals) << c.line;
    EXPECT_EQ(P().files, before.files) << c.line;
  }
}

// A real of the block that is NaN or infinite is refused naming the file and the parameter;
// the parameters stay as they were.
TEST_F(RestartHeaderReaderTest, NonFiniteRealsAreRefusedNamingFileAndParameter) {
  double version = 0;
  ASSERT_TRUE(Read(Version7File(ModelHeader("8.17")), version));
  const shell::ParameterSet before = P();
  std::string v7 = Version7File(ModelHeader("8.17"));
  // Parameter 63 in the version-7 block, and parameter 22 in the version-6 block below.
  v7.replace(v7.find("63.25"), 5, "-Infinity");
  std::string v6 = Version6File(ModelHeader("6.50"));
  v6.replace(v6.find("22.25"), 5, "NaN");
  const struct {
    std::string text;
    const char* what;
  } cases[] = {{v7, "Parameter 63"}, {v6, "Parameter 22"}};
  for (const auto& c : cases) {
    const std::size_t seen = gui.console().size();
    EXPECT_FALSE(Read(c.text, version)) << c.what;
    EXPECT_EQ(version, -1.0);
    const std::vector<std::string> lines = Console();
    // A non-finite value prints one line naming the file and the parameter, unlike the two lines
    // of the other failures.
    ASSERT_EQ(lines.size(), seen + 1) << c.what;
    EXPECT_EQ(lines[seen], "  -- Non-finite value (NaN or Infinity) in r.rst2: " + std::string(c.what));
    EXPECT_EQ(P().reals, before.reals) << c.what;
  }
}

TEST_F(RestartHeaderReaderTest, AFileThatCannotBeOpenedOrIsNotLowerOrUpperRst2IsNotRead) {
  double version = -1.0;
  EXPECT_FALSE(OpenRestartFile(rio::fixed("gone.rst2", 80), version));
  testkit::WriteFile("mixed.Rst2", Version7File(ModelHeader("8.17")));
  EXPECT_FALSE(OpenRestartFile(rio::fixed("mixed.Rst2", 80), version));
  EXPECT_EQ(version, -1.0);
  // One line for the missing file and one for the mixed-case extension; the version stays -1 after
  // both.
  ASSERT_EQ(gui.console().size(), 2u);
  EXPECT_EQ(gui.console()[0], rio::fixed("   -- Unable TO OPEN the RESTART input file gone.rst2", 256));
  // The rejected name is padded to 40 characters inside the message.
  EXPECT_EQ(gui.console()[1], " FATAL ERROR " + rio::fixed("mixed.Rst2", 40) + " is not a supported restart file");
  // Upper case is read.
  testkit::WriteFile("upper.RST2", Version7File(ModelHeader("8.17")));
  EXPECT_TRUE(OpenRestartFile(rio::fixed("upper.RST2", 80), version));
  // A folder with the right extension is refused with its own message.
  std::filesystem::create_directory("folder.rst2");
  EXPECT_FALSE(OpenRestartFile(rio::fixed("folder.rst2", 80), version));
  EXPECT_EQ(rio::trim_right(gui.console().back()), "  -- folder.rst2 is a folder, not a file");
}

}  // namespace
}  // namespace prep
