// The program over drawings written by other software.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using cadharvest_test::Answers;
using cadharvest_test::RunProgram;
using testkit::Occurrences;
using testkit::ReadFile;
using testkit::ReadLines;

const std::string kDxfFolder = std::string(SUITE_FIXTURES_DIR) + "/dxf/";

class CadharvestDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kDxfFolder)) GTEST_SKIP() << "no DXF fixtures at " << kDxfFolder;
  }
  // Copies the drawing into the scratch folder as in.dxf and runs the program over it.
  cadharvest_test::ProgramRun Run(const std::string& fixture) {
    dir.write("in.dxf", ReadFile(kDxfFolder + fixture));
    return RunProgram(dir, Answers("in.dxf"));
  }
  std::vector<std::string> Records() const { return ReadLines(dir.file("out.raw")); }

  testkit::ScratchDir dir;
};

TEST_F(CadharvestDrawing, WritesTheSpotHeightsOfEachDrawing) {
  struct Case {
    const char* file;
    std::size_t records;
    const char* first;     // nullptr: not checked
    const char* passed_over;   // the count line after the summary; nullptr: none
  };
  const Case cases[] = {
      // A triangle (corner 4 repeats corner 3) and a quadrilateral.
      {"3dface.dxf", 7, "data sptht          10.000          20.000    30.000", nullptr},
      {"entities_only.dxf", 2, "data sptht      672500.000      242000.000   539.986", nullptr},
      // 11 POINTs and 10 LINEs; the POINT and the LINE start at x = y = 0 are dropped.
      {"Leica_Disto_S910.dxf", 29, "data sptht          -0.029           0.001    -1.057", nullptr},
      // 101 vertices with their own z; the 30 headers at 0, 0 give nothing; the face gives 4.
      {"POLI-ALL210_12.DXF", 105, nullptr, nullptr},
      // Its first x is -4.22994972382185e-014.
      {"polylines.dxf", 316, "data sptht           0.000          60.000     0.000", nullptr},
      // Objects such as LAYOUT and DICTIONARYVAR are not in the entity table.
      // The line as the program's page gives it.
      {"cc_dxflib.dxf", 5, nullptr,
       " 7 entities passed over, not read: 1 ACDBDICTIONARYWDFLT, 1 ACDBPLACEHOLDER, 3 LAYOUT, 2 DICTIONARYVAR\n"},
      // The LWPOLYLINEs' 38 values lie below -100: only the 3D-polyline vertices remain.
      {"LWPOLYLINE-OCS.dxf", 24, "data sptht      603822.815     3153052.202   511.389", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto run = Run(c.file);
    EXPECT_EQ(run.status, 0);
    const auto records = Records();
    EXPECT_EQ(records.size(), c.records);
    if (c.first && !records.empty()) {
      EXPECT_EQ(records.front(), c.first);
    }
    for (const std::string& r : records) {
      EXPECT_EQ(r.size(), 52u) << r;
      EXPECT_EQ(r.find("-0.000"), std::string::npos) << r;
    }
    EXPECT_EQ(run.console.find("WARNING"), std::string::npos);
    EXPECT_EQ(Occurrences(run.console, " passed over, not read: "), c.passed_over ? 1 : 0);
    if (c.passed_over) {
      EXPECT_NE(run.console.find("\n" + std::string(c.passed_over)), std::string::npos) << run.console;
    }
    EXPECT_NE(run.console.find("GRAND TOTAL  " + std::to_string(c.records) + "  data pts extracted"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("cadharvestError.log")));
  }
}

TEST_F(CadharvestDrawing, PolyfaceQuadGivesFourCornersAfterTheVertices) {
  Run("POLI-ALL210_12.DXF");
  const auto records = Records();
  ASSERT_EQ(records.size(), 105u);
  // No polyline header (they all stand at 0, 0) reaches the file.
  for (const std::string& r : records) EXPECT_NE(r.substr(11, 32), "          0.000           0.000") << r;
}

TEST_F(CadharvestDrawing, CrlfDrawingGivesTheBytesOfItsLfCopy) {
  const std::string crlf = ReadFile(kDxfFolder + "LWPOLYLINE-OCS.dxf");
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  const auto crlf_run = Run("LWPOLYLINE-OCS.dxf");
  const std::string crlf_points = ReadFile(dir.file("out.raw"));

  std::string lf = crlf;
  std::erase(lf, '\r');
  dir.write("in.dxf", lf);
  const auto lf_run = RunProgram(dir, Answers("in.dxf"));
  EXPECT_EQ(ReadFile(dir.file("out.raw")), crlf_points);
  EXPECT_EQ(lf_run.console, crlf_run.console);
  EXPECT_EQ(lf_run.console.find("WARNING"), std::string::npos);
}

// A drawing that gives no point fails after its summary: the gridding step would grid
// nothing. An earlier point file stays as it was.
TEST_F(CadharvestDrawing, DrawingsWithoutPointsFailAfterAnEmptyRange) {
  // The first has no line end after EOF; the second carries text after its EOF entity.
  for (const char* file : {"Minimal_DXF_AC1009.dxf", "R12_with_trash_beyond_EOF.dxf"}) {
    SCOPED_TRACE(file);
    dir.write("out.raw", "earlier points\n");
    const auto run = Run(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile(dir.file("out.raw")), "earlier points\n");
    EXPECT_NE(run.console.find("\n             GRAND TOTAL  0  data pts extracted\n"), std::string::npos);
    EXPECT_NE(run.console.find("\n    Easting     1.00000000000000E+40 -1.00000000000000E+40\n"), std::string::npos);
    EXPECT_NE(run.console.find("\n    Dimension    2.00000000000000E+40  x  2.00000000000000E+40\n"),
              std::string::npos);
    const std::string error = " -- ERROR -- No point read from in.dxf"
                              ": it holds no POINT, LINE, 3DFACE, VERTEX or LWPOLYLINE that gives a point; nothing written";
    EXPECT_TRUE(run.console.ends_with("\n " + error + "\n\n")) << run.console;
    EXPECT_EQ(ReadLines(dir.file("cadharvestError.log")), std::vector<std::string>{" " + error});
    std::filesystem::remove(dir.file("cadharvestError.log"));
  }
}

}  // namespace
