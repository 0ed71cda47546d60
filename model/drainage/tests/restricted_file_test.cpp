// The restricted-direction file as the model reads it.
#include <string>
#include <vector>

#include "method_test_support.h"
#include "recordio.h"
#include "restricted.h"

namespace landrix::testing {
namespace {

// Fixture for reading the restricted-direction file: Use writes the text into the test folder and
// names it as the Directions file, Read parses it into state.AllowDir, and Flags turns the result
// back into one string per node for comparison.
class RestrictedFileTest : public MethodTest {
 protected:
  void SetUp() override {
    MethodTest::SetUp();
    // The grid is 3 x 2; the size line of each file is checked against these values, so a file
    // giving 2 2 is rejected.
    params.i(pn::Domain_X) = 3;
    params.i(pn::Domain_Y) = 2;
  }

  // A file for the 3 x 2 grid: node n (1..6, row by row) allows ring position n only.
  static std::string GoodBody() {
    std::string body;
    for (int n = 1; n <= 6; ++n) {
      // For n = 3 the record becomes "00100000", so each node's flags are distinct and a misplaced
      // record shows up.
      std::string rec(8, '0');
      rec[static_cast<std::size_t>(n - 1)] = '1';
      body += rec + "\n";
    }
    return body;
  }
  static std::string Head() { return " LANDRIX DIRECTIONS\n LINE 1\n LINE 2\n LINE 3\n    3    2\n"; }

  void Name(const std::string& path) { params.name(pn::Directions) = rio::fixed(path, 80); }
  void Use(const std::string& text) { Name(dir.write("bank.dir", text)); }
  void Read() { ReadRestrictedDirections(params, state.AllowDir); }

  // Every flag of the flags, node by node, as "01..." strings.
  std::vector<std::string> Flags() const {
    std::vector<std::string> out;
    const AllowDirFlags& a = state.AllowDir;
    // Rows run in the outer loop and columns in the inner one, matching the row-by-row order of
    // the records in the file.
    for (int j = 1; j <= a.ky; ++j)
      for (int i = 1; i <= a.kx; ++i) {
        std::string rec;
        // Ring positions 1..8 give the characters from left to right.
        for (int k = 1; k <= 8; ++k) rec += a.allowed(k, i, j) ? '1' : '0';
        out.push_back(rec);
      }
    return out;
  }
};

TEST_F(RestrictedFileTest, ReadsOneRecordOfEightFlagsPerNodeRowByRow) {
  Use(Head() + GoodBody());
  Read();
  EXPECT_EQ(state.AllowDir.kx, 3);
  EXPECT_EQ(state.AllowDir.ky, 2);
  EXPECT_EQ(state.AllowDir.flags.size(), 6u);  // one byte per node
  EXPECT_EQ(Flags(), (std::vector<std::string>{"10000000", "01000000", "00100000", "00010000", "00001000",
                                               "00000100"}));
  EXPECT_EQ(console, "");
}

TEST_F(RestrictedFileTest, AcceptedVariants) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> flags;
  };
  const std::vector<std::string> good = {"10000000", "01000000", "00100000", "00010000", "00001000", "00000100"};
  // The last case shows how a record is read: "" leaves all eight barred, " 1" gives "01000000"
  // because a blank counts as 0, "9 7" gives "10100000", "00000002" allows only position 8, and
  // "1111111111" keeps only its first eight characters.
  const std::vector<Case> cases = {
      {"header continued after 19 characters", " LANDRIX DIRECTIONS v2 from bankraster\na\nb\nc\n3 2\n" + GoodBody(), good},
      {"size on two lines, comma separated",
       " LANDRIX DIRECTIONS\n\n\n\n  3,\n 2\n" + GoodBody(), good},
      {"Windows line ends",
       " LANDRIX DIRECTIONS\r\nx\r\nx\r\nx\r\n3 2\r\n1\r\n01\r\n001\r\n0001\r\n00001\r\n000001\r\n", good},
      {"short records and blanks bar, any nonzero digit allows",
       Head() + "\n 1\n9 7\n        \n00000002\n1111111111\n",
       {"00000000", "01000000", "10100000", "00000000", "00000001", "11111111"}},
  };
  // The file is rewritten under the same name for each case, so each Read sees only that case's
  // text.
  for (const Case& c : cases) {
    Use(c.text);
    Read();
    EXPECT_EQ(Flags(), c.flags) << c.what;
  }
}

// Each case must end the run and print its error line exactly once.
TEST_F(RestrictedFileTest, EveryFileProblemEndsTheRun) {
  struct Case {
    const char* what;
    std::string text;   // file contents; "-" for no file
    std::string name;   // the Directions name when not the written file
    std::string message;
  };
  const std::string missing = Path("nothere.dir");
  const std::vector<Case> cases = {
      {"blank name", "-", " ", "No File Specified for Contour Banks"},
      {"first ten characters blank", "-", "          bank.dir", "No File Specified for Contour Banks"},
      {"no such file", "-", missing,
       "Error opening the contour bank file " + missing + "; ModeDir = 0 (model file -4, Directions) asks for this "
       "file: the run cannot be carried out without it"},
      {"header without its leading blank", "LANDRIX DIRECTIONS\n" + GoodBody(), "",
       " Specified directions file invalid" + Path("bank.dir")},
      {"header cut short", " LANDRIX DIRECTION\n", "",
       " Specified directions file invalid" + Path("bank.dir")},
      {"empty file", "", "", "Premature end of data in the contour bank file"},
      {"size missing", " LANDRIX DIRECTIONS\n1\n2\n3\n", "", "Premature end of data in the contour bank file"},
      {"one column short", " LANDRIX DIRECTIONS\n1\n2\n3\n2 2\n" + GoodBody(), "",
       " -- Dimensions of Grid in directions file 2,2 DO not match kx,ky3,2"},
      {"size not a number", " LANDRIX DIRECTIONS\n1\n2\n3\n3 x\n" + GoodBody(), "",
       "Error reading the contour bank file"},
      {"node records missing", Head() + "10000000\n", "", "Premature end of data in the contour bank file"},
      {"flag not a digit", Head() + "1000x000\n" + GoodBody(), "", "Error reading the contour bank file"},
  };
  for (const Case& c : cases) {
    console.clear();
    // Clearing the state keeps flags or sizes left by the previous case from affecting this one.
    state = DirectionModuleState{};
    // A text of "-" writes no file, so the read finds whatever the name points to.
    if (c.text != "-") Use(c.text);
    // A non-empty name replaces the written file's name, for example to test a blank or missing
    // name.
    if (!c.name.empty()) Name(c.name);
    // Any exit status other than -1 counts as the run having ended.
    EXPECT_NE(ExitStatus([&] { Read(); }), -1) << c.what;
    EXPECT_EQ(Occurrences(console, " --- ERROR --- " + c.message + "\n"), 1) << c.what << "\n" << console;
  }
}

}  // namespace
}  // namespace landrix::testing
