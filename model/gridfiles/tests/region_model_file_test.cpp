#include "region_model_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "output_test_fixture.h"

namespace landrix::testing {
namespace {

class RegionModelFileTest : public FileTest {
 protected:
  // Opens a model file with the given header line, three ignored lines and the body.
  RegionModelFile::OpenResult OpenText(const std::string& header, const std::string& body) {
    WriteFile(Path("model.txt"), header + "\nEROSION REL 9 x.rgn\nb\nc\n" + body);
    return file.Open(Path("model.txt") + "   ");
  }
  std::vector<std::pair<int, std::string>> Body() {
    std::vector<std::pair<int, std::string>> out;
    ModelFileLine line;
    while (file.Next(line)) out.emplace_back(line.section, line.text);
    return out;
  }
  RegionModelFile file;
};

TEST_F(RegionModelFileTest, HeaderWord) {
  EXPECT_EQ(OpenText("landrix regional models", ""), RegionModelFile::OpenResult::Ok);
  EXPECT_EQ(file.Name(), Path("model.txt"));
  EXPECT_EQ(OpenText("  LANDRIX", ""), RegionModelFile::OpenResult::Ok);
  EXPECT_EQ(OpenText("LANDRIX-2 file", ""), RegionModelFile::OpenResult::BadHeader);
  EXPECT_EQ(OpenText("MODEL LANDRIX", ""), RegionModelFile::OpenResult::BadHeader);
  WriteFile(Path("empty.txt"), "");
  EXPECT_EQ(file.Open(Path("empty.txt")), RegionModelFile::OpenResult::BadHeader);
  EXPECT_EQ(file.Open(Path("none.txt")), RegionModelFile::OpenResult::NotFound);
}

TEST_F(RegionModelFileTest, FileNameFoundWhateverItsCase) {
  WriteFile(Path("Model.Txt"), "LANDRIX\n\n\n\nLAYER Z 1\n");
  std::string upper = Path("Model.Txt");
  rio::upper_in_place(upper);   // folders included, as a reader that upper-cases its lines passes it
  ASSERT_EQ(file.Open(upper), RegionModelFile::OpenResult::Ok);
  EXPECT_EQ(Body().size(), 1u);
}

TEST_F(RegionModelFileTest, BodyLinesAndSections) {
  ASSERT_EQ(OpenText("LANDRIX", "   erosion rel 2 a.rgn\n# comment\n  ! comment\n\n   \nEROS x\nERODI y\n"
                                "LAY z\nTRANSPORT t\nrunoff\r\n"),
            RegionModelFile::OpenResult::Ok);
  const std::vector<std::pair<int, std::string>> expected = {
      {section::Erosion, "erosion rel 2 a.rgn"}, {section::Erosion, "EROS x"},
      {section::Erodibility, "ERODI y"},          {section::Layer, "LAY z"},
      {section::Transport, "TRANSPORT t"},        {section::Runoff, "runoff"}};
  EXPECT_EQ(Body(), expected);
}

// A first word that is no section (or fits several) is carried out by no reader: the run
// ends at that line, whichever reader meets it first.
TEST_F(RegionModelFileTest, LinesOfNoSectionEndTheRun) {
  const std::string kSections = "(EROSION, RUNOFF, UPLIFT, AGGRADATION, CHANNEL, ERODIBILITY, LAYER, TRANSPORT)";
  const struct {
    std::string line, why;
  } cases[] = {
      {"UPLFT DEFAULT 0.5 a.rgn", "UPLFT is no section of a model file " + kSections},
      {"ERODABILITY RELATIVE 2.0 e.rgn", "ERODABILITY is no section of a model file " + kSections},
      {"ERO REL 2 a.rgn", "ERO fits more than one section of a model file (EROSION, ERODIBILITY)"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(OpenText("LANDRIX", "# first\nUPLIFT D_T 0 1 0.5\n" + c.line + "\n"), RegionModelFile::OpenResult::Ok);
    ExpectFileError([&] { Body(); },
                    "Line 7 of " + Path("model.txt") + ", \"" + c.line + "\", cannot be carried out: " + c.why);
  }
}

// A line is read to 1000 characters: one holding more is refused, not cut; blanks past them
// and comment lines are nothing read.
TEST_F(RegionModelFileTest, LinesLongerThanIsReadEndTheRun) {
  const std::string full = "LAYER " + std::string(kModelFileLineLength - 6, 'x');
  ASSERT_EQ(OpenText("LANDRIX", full + "   \n# " + std::string(1200, 'c') + "\n"), RegionModelFile::OpenResult::Ok);
  ModelFileLine line;
  ASSERT_TRUE(file.Next(line));
  EXPECT_EQ(line.text, full);
  EXPECT_FALSE(file.Next(line));
  const std::string longer = "  LAYER " + std::string(1200, 'x');
  ASSERT_EQ(OpenText("LANDRIX", longer + "\n"), RegionModelFile::OpenResult::Ok);
  ExpectFileError([&] { Body(); }, "Line 5 of " + Path("model.txt") + ", \"" + longer.substr(2, 80) +
                                       "...\", cannot be carried out: it is 1208 characters long, more than the 1000 "
                                       "a line of a model file is read to");
}

// Lines end at LF, CR or CRLF; what the file holds is kept for the readers' account of it:
// the first line of each section met, and the lines 2 to 4 that begin with a section word.
TEST_F(RegionModelFileTest, LineEndsAndWhatTheFileHolds) {
  WriteFile(Path("cr.txt"), "LANDRIX\r\tUPLIFT D_T 1 3 0.5\rnotes\r\rERODI REL 2 a.rgn\r\rEROS x\rERODI y\r");
  ASSERT_EQ(file.Open(Path("cr.txt")), RegionModelFile::OpenResult::Ok);
  const std::vector<std::pair<int, std::string>> expected = {
      {section::Erodibility, "ERODI REL 2 a.rgn"}, {section::Erosion, "EROS x"}, {section::Erodibility, "ERODI y"}};
  EXPECT_EQ(Body(), expected);
  ASSERT_EQ(file.SectionsMet().size(), 2u);
  EXPECT_EQ(file.SectionsMet()[0].section, section::Erodibility);
  EXPECT_EQ(file.SectionsMet()[0].line, 5);
  EXPECT_EQ(file.SectionsMet()[1].line, 7);
  ASSERT_EQ(file.UnreadSectionLines().size(), 1u);
  EXPECT_EQ(file.UnreadSectionLines()[0].line, 2);
  EXPECT_EQ(file.UnreadSectionLines()[0].text, "UPLIFT D_T 1 3 0.5");
}

// A body line taken apart as the readers do: section word, then the region line.
RegionLineStatus Parse(const std::string& text, int count, RegionLine& out) {
  ModelFileLine line;
  line.text = text;
  line.upper = rio::upper(text);
  line.section = MatchSection(line.NextWord());
  return ReadRegionLine(line, count, out);
}

TEST(RegionLineTest, ModesValuesAndNames) {
  RegionLine r;
  ASSERT_EQ(Parse("ERODIBILITY REL 2.0 Region/North.rgn", 1, r), RegionLineStatus::Ok);
  EXPECT_EQ(r.mode, valuemode::Relative);
  EXPECT_EQ(r.values[0], 2.0);
  EXPECT_EQ(r.regionFile, "Region/North.rgn");   // case and slashes kept
  ASSERT_EQ(Parse("EROSION abs 1e-4, 0.5,1 'My Regions/a b.rgn'", 3, r), RegionLineStatus::Ok);
  EXPECT_EQ(r.mode, valuemode::Absolute);
  EXPECT_EQ(r.values, (std::array<double, 3>{1e-4, 0.5, 1.0}));
  EXPECT_EQ(r.regionFile, "My Regions/a b.rgn");

  struct Case {
    std::string text;
    RegionLineStatus status;
  };
  const Case cases[] = {
      {"ERODIBILITY DEFAULT 2.0 a.rgn", RegionLineStatus::BadMode},
      {"ERODIBILITY ON 2.0 a.rgn", RegionLineStatus::BadMode},
      {"ERODIBILITY RE 2.0 a.rgn", RegionLineStatus::Ok},
      {"ERODIBILITY", RegionLineStatus::BadMode},
      {"ERODIBILITY ABSOLUTE 2.0", RegionLineStatus::Missing},
      {"ERODIBILITY ABSOLUTE 2.0 /", RegionLineStatus::Missing},
      {"ERODIBILITY ABSOLUTE , a.rgn", RegionLineStatus::Missing},
      {"ERODIBILITY ABSOLUTE 2.0 ''", RegionLineStatus::Missing},
      {"ERODIBILITY ABSOLUTE two a.rgn", RegionLineStatus::Unreadable},
      {"ERODIBILITY ABSOLUTE NaN a.rgn", RegionLineStatus::NonFinite},
      {"ERODIBILITY RELATIVE -inf a.rgn", RegionLineStatus::NonFinite},
      {"ERODIBILITY RELATIVE 1e999 a.rgn", RegionLineStatus::Unreadable},
      {"ERODIBILITY RELATIVE 2.0 a.rgn b.rgn", RegionLineStatus::More},
      {"EROSION ABSOLUTE 1 2 3 a.rgn", RegionLineStatus::More},   // read as ERODIBILITY: one value
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text, 1, r), c.status) << c.text;
}

TEST_F(RegionModelFileTest, ApplyOverlapsAndScale) {
  Grid<std::int32_t> maskA(4, 3), maskB(4, 3);
  maskA.fill(0);
  maskB.fill(0);
  maskA(2, 2) = maskA(3, 2) = 1;
  maskB(3, 2) = maskB(4, 2) = 7;   // any region character counts
  Grid<double> b1(4, 3), m1(4, 3);
  b1.fill(1.0);
  m1.fill(0.5);
  Grid<double>* targets[] = {&b1, &m1};
  const CoefficientFactor unit = [](int, int) { return 1.0; };
  const grid::Window window{2, 3, 1, 3};   // (4, 2) lies outside the window

  RegionLine rel{valuemode::Relative, {2.0, 3.0, 0.0}, 2, "a"};
  ApplyRegionLine(rel, maskA, window, targets, unit);
  rel.values = {3.0, 1.0, 0.0};
  ApplyRegionLine(rel, maskB, window, targets, unit);
  EXPECT_EQ(b1(2, 2), 2.0);
  EXPECT_EQ(b1(3, 2), 6.0);
  EXPECT_EQ(b1(4, 2), 1.0);
  EXPECT_EQ(m1(3, 2), 1.5);
  EXPECT_EQ(b1(2, 1), 1.0);

  // A factor of the node's exponent, 2^m1: ABSOLUTE divides by the factor of the line's own
  // exponent, RELATIVE converts the coefficient anew where it changes the exponent.
  const CoefficientFactor ofExponent = [&](int i, int j) { return std::exp2(m1(i, j)); };
  RegionLine abs{valuemode::Absolute, {2.0, 3.0, 0.0}, 2, "b"};
  ApplyRegionLine(abs, maskA, window, targets, ofExponent);
  abs.values = {8.0, 2.0, 0.0};
  ApplyRegionLine(abs, maskB, window, targets, ofExponent);
  EXPECT_EQ(b1(2, 2), 0.25);
  EXPECT_EQ(b1(3, 2), 2.0);   // the later line sets the overlap
  EXPECT_EQ(m1(3, 2), 2.0);
  rel.values = {3.0, 2.0, 0.0};   // m1 3 -> 6 at (2,2): 0.25 * 3 * 2^3 / 2^6
  ApplyRegionLine(rel, maskA, window, targets, ofExponent);
  EXPECT_EQ(b1(2, 2), 0.09375);
  EXPECT_EQ(m1(2, 2), 6.0);
  rel.values = {3.0, 1.0, 0.0};   // exponents kept: the coefficient is multiplied alone
  ApplyRegionLine(rel, maskA, window, targets, ofExponent);
  EXPECT_EQ(b1(2, 2), 0.28125);
}

}  // namespace
}  // namespace landrix::testing
