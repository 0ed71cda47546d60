// Files that other programs of the suite write for the model: the front end's starting
// restart and boundary files (fixed F15.6 reals, eight- or ten-field node records without a
// leading blank, Windows line ends) and RSU tables made on Windows.
#include <gtest/gtest.h>

#include "boundary_files.h"
#include "masked_records.h"
#include "restart_into.h"
#include "restart_read_support.h"
#include "rsu_input.h"

namespace landrix {
namespace {

using testing::TestGrids;

std::string WithCRLF(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The head of a starting restart file as the front end writes it: the header with nothing
// after the version, integers as I10, reals as F15.6, ten 80-character names, one fixed
// node (1, 1).
std::string FrontEndHead(const ParameterBlock& p) {
  std::string t = " LANDRIX" + rio::F(double(8.04f), 13, 2) + "\n";
  for (int k = 1; k <= 20; ++k) t += rio::I(p.i(k), 10) + (k % 6 == 0 || k == 20 ? "\n" : "");
  for (int k = 21; k <= 70; ++k) t += rio::F(p.r(k), 15, 6) + ((k - 20) % 5 == 0 ? "\n" : "");
  for (int k = 1; k <= 10; ++k) t += rio::fixed(p.name(-k), 80) + "\n";
  return t + "1\n1 1\n";
}

// A node record built field by field from a raw grid: E15.7 reals and I6 integers each
// followed by one blank, "0 " for a field the raw file lacks, no leading blank, ten fields.
std::string RawNodeRecord(double s0, double z, int area, int direct) {
  return rio::E(s0, 15, 7) + " 0 0 " + rio::E(z, 15, 7) + " " + rio::I(area, 6) + " " + rio::I(direct, 6) +
         " 0 0 0  ";
}

class OtherWriters : public testing::RestartTest {
 protected:
  void SetUp() override {
    RestartTest::SetUp();
    params = testing::Rst2Text::Sized(DefaultParameters(), 3, 2);
    params.r(pn::GridXY) = 25.0;
    params.r(pn::East) = 1000.5;
    params.r(pn::b1) = 0.0004;
    params.r(pn::FactMax) = 1.0e6;
    params.name(-1) = rio::fixed("erosion.model", 80);
    for (int k = 5; k <= 9; ++k) params.name(-k) = std::string(80, ' ');
  }

  // ReadRST2Header, then the body with the front end's boundary file named; the grids
  // returned carry the read's marks of a raw grid's records.
  NodeGrids ReadLikeTheModel(const std::string& path, TestGrids& grids) {
    double version = 0.0;
    std::int32_t nfixed = 0;
    EXPECT_TRUE(ReadRST2Header(path, version, nfixed));
    EXPECT_EQ(version, double(8.04f));
    EXPECT_EQ(nfixed, 1);
    Window w{2, 3, 1, 2};
    NodeGrids nodes = grids.nodes();
    MarkRawGridRecords(nodes, rawRecords);
    ReadRestartInto(nodes, path, fixed, false, false, w, true);
    EXPECT_EQ(w, (Window{2, 3, 1, 2}));
    return nodes;
  }

  ParameterBlock params;
  FixedPoints fixed;
  Grid<std::uint8_t> rawRecords;
  std::string path = Path("run1-start.rst2");
};

TEST_F(OtherWriters, StartingFileFromGriddedXyz) {
  // Row 1 and column 1 masked ("0 0 0 -2 0 0 0 0"), the other nodes "0 0 0 z 0 0 0 0".
  std::string text = FrontEndHead(params);
  for (int i = 1; i <= 3; ++i) text += " 0 0 0 -2 0 0 0 0\n";
  text += " 0 0 0 -2 0 0 0 0\n 0 0 0 123.456789012345 0 0 0 0\n 0 0 0 -0.25 0 0 0 0\n";
  for (const std::string& t : {text, WithCRLF(text)}) {
    testing::WriteFile(path, t);
    TestGrids grids(4, 3);
    const NodeGrids nodes = ReadLikeTheModel(path, grids);
    const ParameterBlock& p = ModelParameters();
    EXPECT_EQ(p.i(pn::Domain_X), 3);
    EXPECT_EQ(p.r(pn::GridXY), 25.0);
    EXPECT_EQ(p.r(pn::East), 1000.5);
    EXPECT_EQ(p.r(pn::b1), 0.0004);
    EXPECT_EQ(p.r(pn::FactMax), 1.0e6);
    EXPECT_EQ(p.name(-1), rio::fixed("erosion.model", 80));
    EXPECT_EQ(p.name(-5), std::string(80, ' '));
    EXPECT_EQ(grids.g.Z(3, 1), -2.0);
    EXPECT_EQ(grids.g.Direct(3, 1), 0);
    EXPECT_EQ(grids.g.Z(2, 2), 123.456789012345);
    EXPECT_EQ(grids.g.Z(3, 2), -0.25);
    EXPECT_EQ(grids.g.SoilDepth(3, 2), 0.0);
    EXPECT_EQ(grids.g.Z(4, 3), -99.0);   // beyond the file's grid: untouched
    // Its no-data records are masked nodes; a height below 0 is a node.
    EXPECT_EQ(CountMaskedNodeRecords(nodes, Window{1, 3, 1, 2}).total, 4);
  }
}

TEST_F(OtherWriters, StartingFileFromRawGrid) {
  std::string text = FrontEndHead(params);
  text += "0 0 0   0.1000000E+03 0 5 0 0 0  \n";                    // elevation only
  text += RawNodeRecord(0.5, 0.125e101, 12, 3) + "\n";              // three-digit exponent
  text += RawNodeRecord(-0.5, -0.5e-100, 999999, -4) + "\n";
  text += "0 0 0  -0.1000000E+01 0 5 0 0 0  \n";
  text += RawNodeRecord(0.0, 7.0, 0, 5) + "\n";
  text += "0 0 0   0.2000000E+01 0 5 0 0 0\n";                     // cut before the last blank
  for (const std::string& t : {text, WithCRLF(text)}) {
    testing::WriteFile(path, t);
    TestGrids grids(3, 2);
    ReadLikeTheModel(path, grids);
    EXPECT_EQ(grids.g.Z(1, 1), 100.0);
    EXPECT_EQ(grids.g.Direct(1, 1), 5);
    EXPECT_EQ(grids.g.s0(2, 1), 0.5);
    EXPECT_EQ(grids.g.Z(2, 1), 0.125e101);
    EXPECT_EQ(grids.g.Area(2, 1), 12.0);
    EXPECT_EQ(grids.g.Direct(2, 1), 3);
    EXPECT_EQ(grids.g.s0(3, 1), 0.0);   // version 8 clamps slopes at 0
    EXPECT_EQ(grids.g.Z(3, 1), -0.5e-100);
    EXPECT_EQ(grids.g.Area(3, 1), 999999.0);
    EXPECT_EQ(grids.g.Direct(3, 1), -4);
    EXPECT_EQ(grids.g.Z(1, 2), -1.0);
    EXPECT_EQ(grids.g.Z(2, 2), 7.0);
    EXPECT_EQ(grids.g.Z(3, 2), 2.0);
  }

  // The whole file through ReadRestart: the fixed node (1, 1) and the window of the file.
  console.clear();
  TestGrids grids(3, 2);
  Window w;
  ReadRestart(grids.nodes(), path, fixed, false, false, w);
  EXPECT_EQ(w, (Window{1, 3, 1, 2}));
  EXPECT_EQ(fixed.NFixed, 1);
  EXPECT_EQ(fixed.FixedI[0], 1);
  EXPECT_EQ(fixed.FixedJ[0], 1);
  EXPECT_TRUE(ConsoleHas("  -- LANDRIX Input File Version      8.04")) << console;
}

// The masked records, as the counter tells them: a raw grid's record (more than eight
// values) by the raw grid's no-data rule alone, which its boundary file follows (below 0
// outside, whatever the other fields; exactly 0 inside, although the model's masked record
// has those values); every other record by the model's and the gridded XYZ starting file's
// forms.
TEST_F(OtherWriters, MaskedRecordsOfEveryWriter) {
  const struct {
    std::string record;
    MaskedForm form;
  } nodes[] = {
      {" 0 0 0 0 0 5 0 0", MaskedForm::Model},
      {"0 0 0   0.0000000E+00 0 5 0 0 0  ", MaskedForm::None},
      {"0 0 0  -0.9999000E+04 0 5 0 0 0  ", MaskedForm::RawNoData},
      {" 0 0 0 -2 0 0 0 0", MaskedForm::GriddedXyz},
      {RawNodeRecord(0.5, -0.25, 12, 3), MaskedForm::RawNoData},
      {" 0 0 0 -0.5 0 5 0 0", MaskedForm::None},
  };
  std::string text = FrontEndHead(params);
  for (const auto& n : nodes) text += n.record + "\n";
  for (const std::string& t : {text, WithCRLF(text)}) {
    testing::WriteFile(path, t);
    TestGrids grids(3, 2);
    const NodeGrids read = ReadLikeTheModel(path, grids);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(nodes[k].record);
      EXPECT_EQ(MaskedNodeForm(read, k % 3 + 1, k / 3 + 1), nodes[k].form);
    }
    const MaskedRecordCount count = CountMaskedNodeRecords(read, Window{1, 3, 1, 2});
    EXPECT_EQ(count.total, 4);
    EXPECT_EQ(count.rawNoData, 2);
    EXPECT_EQ(CountMaskedNodeRecords(read, Window{2, 3, 1, 2}).total, 2);
  }
}

TEST_F(OtherWriters, FrontEndBoundaryFile) {
  // Title "Generated by Quendo from" and the 80-character input name, the size as 2I6.
  const std::string bnd = "Generated by Quendo from" + rio::fixed("survey.grid.raw", 80) + "\n" + rio::I(4, 6) +
                          rio::I(3, 6) + "\n" + "^^^^\n^**^\n.^^.\n";
  for (const std::string& t : {bnd, WithCRLF(bnd)}) {
    testing::WriteFile(Path("run1.bnd"), t);
    std::int32_t kx = 3, ky = 2;
    ReadBoundaryHeader(Path("run1.bnd"), kx, ky);
    EXPECT_EQ(kx, 4);
    EXPECT_EQ(ky, 3);
    Grid<std::int32_t> Domain(5, 4), Region(5, 4);
    RegionList regions;
    Window w;
    InputBoundaries(Path("run1.bnd"), Domain, kx, ky, fixed, regions, kRegionListCapacity, Region, w);
    EXPECT_EQ(fixed.NFixed, 8);
    EXPECT_EQ(fixed.FixedI[7], 3);
    EXPECT_EQ(fixed.FixedJ[7], 3);
    EXPECT_EQ(Domain(1, 3), 0);
    EXPECT_EQ(Domain(2, 2), -1);
    EXPECT_EQ(regions.RegionCount, 0);
    EXPECT_EQ(w, (Window{1, 4, 1, 3}));
  }
}

TEST_F(OtherWriters, RsuTableWithWindowsLineEnds) {
  const std::string rsu = "LANDRIX  8.33\n RSU output from LANDRIX\n\n\n 2 1 2\n 'YIELD'  'ELEV DIFF' \n"
                          "  0.15000E+01 -0.25000E-01\n  0.00000E+00  0.12345+101\n";
  testing::WriteFile(Path("run-0000100.rsu"), WithCRLF(rsu));
  Grid<double> grid(3, 2);
  ReadInRSUi(Path("run-0000100.rsu"), grid, 2, 2, 1, false, false);
  EXPECT_EQ(grid(1, 1), -0.025);
  EXPECT_EQ(grid(2, 1), 0.12345e101);
  int ncol = 0;
  EXPECT_TRUE(OpenRSU(Path("run-0000100.rsu"), ncol));
  EXPECT_EQ(ncol, 2);
}

}  // namespace
}  // namespace landrix
