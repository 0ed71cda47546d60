// The files and console texts of ANALYSE ASE, CAD, HYPSOMETRY, CONVERGENCE, ENERGY and
// WIDTH1-3, driven through AnalyseCommand in this process.
#include <gtest/gtest.h>

#include <filesystem>

#include "analyse_command.h"
#include "curve_analyses.h"
#include "network_fixture.h"

namespace kimbo::testing {
namespace {

// Fixture over a scratch folder whose helpers run one ANALYSE line in this process and read the
// files it leaves, each name taken relative to the folder through Path.
class CurveOutput : public testkit::InScratchTest {
 protected:
  // The console text of one ANALYSE line.
  std::string Analyse(Network& net, const std::string& rest) {
    // Clearing first makes each call return only this line's console text.
    net.session.output.clear();
    const std::string line = rio::fixed("ANALYSE " + rest, kLineWidth);
    // The position is 8, the length of "ANALYSE ", so parsing resumes after the command word.
    int pos = 8;
    AnalyseCommand(net.session.s, line, pos);
    return net.session.output;
  }
  // Output names default to the scratch folder's "hill".
  void Generic(Network& net) { net.session.s.GenericName = rio::fixed(Path("hill"), kLineWidth); }
  std::string Read(const std::string& name) const { return testkit::ReadFile(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // The record matches what the output files carry once Generic has set the name: the generic name
  // plus ".rst2".
  std::string DataRecord() const { return "  Data filename " + Path("hill") + ".rst2\n"; }
};

// A flow line along row 2 from (2,2) east to the outlet (first + length - 1, 2), the
// elevation falling by 1 a node down to 1 at the outlet; every other node is flat at 0.
void FlowLine(Network& net, int length) {
  for (int k = 0; k < length; ++k)
    net.at(2 + k, 2, k == length - 1 ? 5 : 3, static_cast<float>(length - k));
  net.done();
}

TEST_F(CurveOutput, AseFilesAndTheirFilter) {
  Network net(7, 3);
  FlowLine(net, 5);
  net.at(2, 3, 2, 4.0f);   // drains into (2,2), which is higher: a negative slope
  Generic(net);
  const std::string console = Analyse(net, "ASE " + Path("run.txt"));
  // Each AverageElevation is the mean over the node and everything it drains. At (5,2), area 5, it
  // is (2 + 3 + 4 + 5 + 4) / 5 = 3.6, where the second 4 is the elevation of (2,3).
  EXPECT_NE(console.find("  -- Area and average elevation analysis\n"), std::string::npos);
  EXPECT_NE(console.find("  -- Area-Slope-Elevation DATA written TO " + Path("run.txt") + "\n"), std::string::npos);
  EXPECT_NE(console.find("  -- Averaged Area-Slope-Elevation DATA written TO " + Path("run.txt1") + "\n"),
            std::string::npos);
  // The outlet (slope 0) and the node below its receiver are left out; areas recomputed.
  EXPECT_EQ(Read("run.txt"),
            "  Output from KIMBO version  1.140000\n"
            " Area-Slope-Elevation DATA for whole catchment\n"
            "  Area Slope Elevation AverageElevation\n"
            " 2 1.000000 5.000000 4.500000\n"
            " 3 1.000000 4.000000 4.333333\n"
            " 4 1.000000 3.000000 4.000000\n"
            " 5 1.000000 2.000000 3.600000\n");
  // Four accepted rows make no full group of 20, so the averaged file holds only its three header
  // lines.
  EXPECT_EQ(Read("run.txt1"),
            "  Output from KIMBO version  1.140000\n"
            " Aggregated Area-Slope-Elevation renormalisation DATA over  20  nodes\n"
            "  Area Slope Elevation AverageElevation\n");
  EXPECT_EQ(net.d.Area(net.d.Node(6, 2)), 1);   // recomputed for the files only: the dataset keeps its own

  // The default names; a second run replaces them with the same bytes.
  Analyse(net, "ASE");
  // The default names are the generic name plus ".ase" and ".ase1"; the data bytes match the
  // explicitly named run.
  const std::string first = Read("hill.ase"), firstAveraged = Read("hill.ase1");
  EXPECT_EQ(first, Read("run.txt"));
  // With CLOBBER set, existing files are overwritten instead of refused.
  net.session.s.Clobber = true;
  Analyse(net, "ASE");
  EXPECT_EQ(Read("hill.ase"), first);
  EXPECT_EQ(Read("hill.ase1"), firstAveraged);
}

TEST_F(CurveOutput, AseAveragesFullGroupsOfTwenty) {
  // 39 accepted nodes give one full group and a partial group of 19, which is dropped; 40 give two
  // groups.
  for (const int accepted : {39, 40}) {
    SCOPED_TRACE(accepted);
    Network net(44, 3);
    // Node k of the line has area k and elevation 100 - k; the outlet is not accepted.
    for (int k = 1; k <= accepted + 1; ++k)
      net.at(1 + k, 2, k == accepted + 1 ? 5 : 3, 100.0f - static_cast<float>(k));
    net.done();
    const std::string name = "a" + std::to_string(accepted);
    Analyse(net, "ASE " + Path(name));
    const std::vector<std::string> lines = testkit::ReadLines(Path(name + "1"));
    ASSERT_EQ(lines.size(), accepted == 39 ? 4u : 5u);
    // Group one holds areas 1 to 20 (mean 10.5) and elevations 99 to 80 (mean 89.5). Node k
    // averages to 100 - (k + 1) / 2, so the group averages 100 - 11.5 / 2 = 94.25. Group two gives
    // 30.5, 69.5 and 84.25 in the same way.
    EXPECT_EQ(lines[3], " 10.50000 1.000000 89.50000 94.25000");
    if (accepted == 40) {
      EXPECT_EQ(lines[4], " 30.50000 1.000000 69.50000 84.25000");
    }
  }
}

TEST_F(CurveOutput, AseRefusals) {
  Network net(7, 3);
  FlowLine(net, 5);
  // With CLOBBER off, the file already at the averaged name makes the second open fail.
  dir.write("run1", "kept");
  // Both files are opened before either is written: the averaged one failing, neither is.
  std::string console = Analyse(net, "ASE " + Path("run"));
  // The Strahler message comes before the failure, so the files are opened after that pass.
  EXPECT_TRUE(console.ends_with("  -- Strahler stream analysis\n  -- Error opening output file " + Path("run1") + "\n"))
      << console;
  EXPECT_FALSE(Exists("run"));
  EXPECT_EQ(Read("run1"), "kept");
  // And the first failing: nothing is written either.
  std::filesystem::rename(Path("run1"), Path("run"));
  console = Analyse(net, "ASE " + Path("run"));
  // Once the data name is taken, only the error is printed; it comes before any analysis message.
  EXPECT_EQ(console, "  -- Error opening output file " + Path("run") + "\n");
  EXPECT_FALSE(Exists("run1"));

  // WriteAseData refuses a 400 x 310 grid of 124000 nodes before opening either file. It names
  // both files and counts one failed write.
  Network large(400, 310);
  const std::string line = rio::fixed("ANALYSE ASE " + Path("big"), kLineWidth);
  // 12 is the length of "ANALYSE ASE ", where the file name begins.
  int pos = 12;
  WriteAseData(large.session.s, line, pos);
  EXPECT_EQ(large.session.output, "  -- Grid too large: " + Path("big") + ", " + Path("big1") + " not written\n");
  EXPECT_FALSE(Exists("big"));
  EXPECT_EQ(large.session.s.FailedWrites, 1);   // a file asked for and not written
}

// Areas 1..100 (101 - F) over a 10 x 10 grid in a scrambled order, as one outlet's.
void HundredAreas(Network& net) {
  // Since 37 and 100 share no factor, n = 1 to 100 yields each area from 1 to 100 once, for
  // example n = 1 gives 38 and n = 100 gives 1.
  for (int n = 1; n <= 100; ++n) net.d.Area(n) = (n * 37) % 100 + 1;
  net.done();
}

TEST_F(CurveOutput, CadFilesWithoutDebug) {
  Network net(10, 10);
  HundredAreas(net);
  Generic(net);
  const std::string console = Analyse(net, "CAD");
  // Both the console and the file header report 0 points.
  EXPECT_EQ(console, "  -- CAD written to files " + Path("hill.cad") + "\n     Data averaged over  0  points\n");
  const std::string head = "  Minimum No of Points =  0\n" + DataRecord();
  const std::vector<std::string> curve = testkit::ReadLines(Path("hill.cad"));
  EXPECT_EQ(Read("hill.cad").substr(0, 200).find("  Averaged CAD curve from KIMBO version  1.140000\n" + head +
                                                  "  Area   F%_>_Area\n 1.000000 100.0000\n 1.260000 99.74000\n"),
            0u);
  ASSERT_EQ(curve.size(), 4u + 21u);
  // F is the percentage of the 100 nodes whose area is at least the point's area: 91 at area 10,
  // 21 at area 80 and the single area-100 node at area 100.
  EXPECT_EQ(curve[14], " 10.00000 91.00000");
  EXPECT_EQ(curve[23], " 80.00000 21.00000");
  EXPECT_EQ(curve[24], " 100.0000 1.000000");
  // The slope file has one point fewer than the curve; its first area, 1.13, lies between the
  // curve's first two points.
  const std::vector<std::string> slope = testkit::ReadLines(Path("hill.cad1"));
  ASSERT_EQ(slope.size(), 4u + 20u);
  EXPECT_EQ(Read("hill.cad1").find("  Averaged CAD slope curve from KIMBO version  1.140000\n" + head +
                                   "  Area   Slope(log(f%_>_Area))\n 1.130000 -1.12"),
            0u);
  EXPECT_EQ(slope[23], " 90.00000 -100.0000");
  // cad4 divides areas by the largest, 100, and turns percentages into fractions: area 1 becomes
  // 1.0E-02 at fraction 1, and area 100 becomes 1 at 1.0E-02.
  const std::vector<std::string> scaled = testkit::ReadLines(Path("hill.cad4"));
  ASSERT_EQ(scaled.size(), 4u + 21u);
  EXPECT_EQ(scaled[3], "  Scaled_Area   Scaled_%>_Area");
  EXPECT_EQ(scaled[4], " 1.000000E-02 1.000000");
  EXPECT_EQ(scaled[24], " 1.000000 1.000000E-02");
  const std::vector<std::string> scaledSlope = testkit::ReadLines(Path("hill.cad5"));
  ASSERT_EQ(scaledSlope.size(), 4u + 20u);
  EXPECT_EQ(scaledSlope[0], "  Averaged CAD slope curve from KIMBO version  1.140000");
  EXPECT_EQ(scaledSlope[3], "  Scaled_Area   Slope(log(f%_>_Area))");
  EXPECT_EQ(scaledSlope[23], " 0.9000000 -100.0000");
  // The raw files cad2 and cad3 are written only in debug mode, as the next test shows.
  EXPECT_FALSE(Exists("hill.cad2"));
  EXPECT_FALSE(Exists("hill.cad3"));
}

TEST_F(CurveOutput, CadRawFilesInDebugMode) {
  // One catchment node of area 1 among nodes outside the boundary: only first records.
  Network net(3, 3);
  for (int n = 1; n <= 9; ++n) net.d.Direct(n) = 6;
  net.at(2, 2, 5, 1.0f, 1);
  net.session.s.DebugMode = true;
  const std::string console = Analyse(net, "CAD " + Path("one"));
  // With one node of area 1, the total area equals the largest area, so there is no pit warning.
  EXPECT_EQ(console.find(" --- WARNING"), std::string::npos);
  EXPECT_EQ(testkit::ReadLines(Path("one")).size(), 5u);
  // The first file gets a single point under its four header lines; the slope file gets none.
  EXPECT_EQ(testkit::ReadLines(Path("one1")).size(), 4u);
  EXPECT_EQ(testkit::ReadLines(Path("one4")).back(), " 1.000000 1.000000");
  // Generic was not called here, so the data record shows ".rst2" alone.
  EXPECT_EQ(Read("one2"), "  Raw CAD curve from KIMBO version  1.140000\n\n  Data filename .rst2\n  Area F%>Area\n");
  EXPECT_EQ(Read("one3"), "  Raw CAD slope curve from KIMBO version  1.140000\n\n  Data filename .rst2\n"
                          "  Area slope(log(f%>Area))\n");

  // Six nodes, the largest area 7 shared by two: the warning, and every raw point.
  Network pits(3, 2);
  const int areas[] = {1, 1, 2, 3, 7, 7};
  for (int n = 1; n <= 6; ++n) pits.d.Area(n) = areas[n - 1];
  pits.done();
  pits.session.s.DebugMode = true;
  // Six nodes make a total area of 6 against a largest area of 7, so the warning leads the output.
  EXPECT_EQ(Analyse(pits, "CAD " + Path("pits")).find("  --- WARNING --- Total catchment area <> Max Drainage Area\n"
                                                      "                  DEM may have pits !!!\n"),
            0u);
  // The raw curve lists each node by ascending area with its count from the top, 6 down to 1; tied
  // areas keep separate lines.
  EXPECT_EQ(testkit::ReadLines(Path("pits2")),
            (std::vector<std::string>{"  Raw CAD curve from KIMBO version  1.140000", "", "  Data filename .rst2",
                                      "  Area F%>Area", " 1.000000 6.000000", " 1.000000 5.000000",
                                      " 2.000000 4.000000", " 3.000000 3.000000", " 7.000000 2.000000",
                                      " 7.000000 1.000000"}));
  // Each raw slope area is the midpoint of two neighbouring sorted areas: (1+1)/2, (1+2)/2,
  // (2+3)/2, (3+7)/2 and (7+7)/2.
  const std::vector<std::string> raw = testkit::ReadLines(Path("pits3"));
  ASSERT_EQ(raw.size(), 4u + 5u);
  EXPECT_EQ(raw[4].substr(0, 10), " 1.000000 ");
  EXPECT_EQ(raw[5].substr(0, 10), " 1.500000 ");
  EXPECT_EQ(raw[6].substr(0, 10), " 2.500000 ");
  EXPECT_EQ(raw[7].substr(0, 10), " 5.000000 ");
  EXPECT_EQ(raw[8], " 7.000000 0.000000");
}

TEST_F(CurveOutput, CadFilesOpenedBeforeAFailureStayEmpty) {
  Network net(3, 3);
  net.done();
  net.session.s.DebugMode = true;
  // With "c4" present and CLOBBER off, "c" and "c1" are opened first and stay empty, while "c5",
  // "c2" and "c3" are never made.
  dir.write("c4", "kept");
  EXPECT_EQ(Analyse(net, "CAD " + Path("c")), "  -- Error opening file #" + Path("c4") + "#\n");
  EXPECT_EQ(Read("c"), "");
  EXPECT_EQ(Read("c1"), "");
  EXPECT_EQ(Read("c4"), "kept");
  EXPECT_FALSE(Exists("c5"));
  EXPECT_FALSE(Exists("c2"));

  for (int n = 1; n <= 9; ++n) net.d.Direct(n) = 6;
  const int failed = net.session.s.FailedWrites;
  // With every node outside, there is no catchment. All six names are listed in opening order:
  // base, 1, 4, 5, 2, 3.
  EXPECT_EQ(Analyse(net, "CAD " + Path("none")), "   -- No catchment: " + Path("none") + ", " + Path("none1") + ", " +
                                                  Path("none4") + ", " + Path("none5") + ", " + Path("none2") + ", " +
                                                  Path("none3") + " not written\n");
  for (const char* suffix : {"", "1", "4", "5", "2", "3"}) EXPECT_FALSE(Exists(std::string("none") + suffix));
  // The whole refusal counts as one failed write.
  EXPECT_EQ(net.session.s.FailedWrites, failed + 1);
}

TEST_F(CurveOutput, HypsometryFileConsoleAndLog) {
  // Elevations 1..4 over the catchment; the outside node's 100 plays no part.
  Network net(5, 1);
  // Each at call returns the network so calls can chain; (4,1) is the outlet, and (5,1) is outside
  // with code 6.
  net.at(1, 1, 3, 1).at(2, 1, 3, 2).at(3, 1, 3, 4).at(4, 1, 5, 3).at(5, 1, 6, 100);
  Generic(net);
  ReportOutput& out = net.session.s.out;
  ASSERT_TRUE(out.create_log(Path("log")));
  out.LogOn = true;
  // The mean elevation of 1, 2, 4 and 3 is 2.5, so the integral is (2.5 - 1) / (4 - 1) = 0.5.
  EXPECT_EQ(Analyse(net, "HYPSOMETRY"), "\n"
                                        "   Hypsometry Statistics\n"
                                        "   =====================\n"
                                        "      Hypsometric Integral =  0.5000000\n"
                                        "   -- Hypsometry written to " +
                                            Path("hill.hyp") + "\n");
  const std::vector<std::string> lines = testkit::ReadLines(Path("hill.hyp"));
  ASSERT_EQ(lines.size(), 4u + 52u);
  EXPECT_EQ(lines[0], "  Hypsometric curve from KIMBO version  1.140000");
  EXPECT_EQ(lines[1], "  Hypsometric Integral =  0.5000000");
  EXPECT_EQ(lines[2] + "\n", DataRecord());
  EXPECT_EQ(lines[3], "  Area Elevation");
  EXPECT_EQ(lines[4], " 0.000000 1.000000");
  EXPECT_EQ(lines[5], " 0.000000 1.000000");   // points 50 and 51 of four nodes
  // The last points step down by a third of the relief, the relative elevation (z - 1) / 3, as the
  // area fraction passes each quarter.
  EXPECT_EQ(lines[52], " 0.2500000 0.6666667");
  EXPECT_EQ(lines[53], " 0.5000000 0.3333333");
  EXPECT_EQ(lines[54], " 0.7500000 0.000000");
  EXPECT_EQ(lines[55], " 1.000000 0.000000");
  // The log is read only after closing it; it holds the integral line.
  out.close_log();
  EXPECT_NE(Read("log").find("  Hypsometric Integral =  0.5000000\n"), std::string::npos);

  // NOSCREEN drops the block; an existing file is kept.
  out.ScreenOn = false;
  net.session.s.Clobber = true;
  // With the screen off, only the written-to line remains, and it still reaches the console.
  EXPECT_EQ(Analyse(net, "HYPSOMETRY " + Path("h2")), "   -- Hypsometry written to " + Path("h2") + "\n");
  net.session.s.Clobber = false;
  // With CLOBBER back off, the same name is refused.
  EXPECT_EQ(Analyse(net, "HYPSOMETRY " + Path("h2")), "   -- Error opening file #" + Path("h2") + "#\n");
  for (int n = 1; n <= 5; ++n) net.d.Direct(n) = 6;
  const int failed = net.session.s.FailedWrites;
  // No catchment means no file and one more failed write.
  EXPECT_EQ(Analyse(net, "HYPSOMETRY " + Path("h3")), "   -- No catchment: " + Path("h3") + " not written\n");
  EXPECT_FALSE(Exists("h3"));
  EXPECT_EQ(net.session.s.FailedWrites, failed + 1);
}

TEST_F(CurveOutput, ConvergenceAndEnergyShowWhateverScreenSays) {
  // A line of four nodes, diagonal into the outlet at the end.
  Network net(4, 2);
  // The arguments after the code are elevation and area: areas 1, 4, 9 and 16, with the diagonal
  // code 14 at (3,1).
  net.at(1, 1, 3, 0, 1).at(2, 1, 3, 0, 4).at(3, 1, 14, 0, 9).at(4, 2, 5, 0, 16);
  for (const int n : {5, 6, 7}) net.d.Direct(n) = 6;
  net.done();
  ReportOutput& out = net.session.s.out;
  out.ScreenOn = false;
  ASSERT_TRUE(out.create_log(Path("log")));
  out.LogOn = true;
  // Although ScreenOn is off, the whole convergence block still reaches the console.
  EXPECT_EQ(Analyse(net, "CONVERGENCE"), "\n"
                                         "   Convergence Statistics\n"
                                         "   ======================\n"
                                         "   Total area     =  5\n"
                                         "   % of Nosource areas =  60\n"
                                         "   Convergence for nosource areas =  1.000000\n"
                                         "\n");
  // The label is built byte by byte around the raw byte 0xC3 so that its exact length can be
  // checked.
  const std::string diagonal = std::string("   OCN ") + '\xC3' + "2 Energy (ie. allowing for diagonal directions) ";
  ASSERT_EQ(diagonal.size(), 56u);   // the 55-character label after the record's blank
  // 12.2425998 exceeds 11 by 3(√2 - 1): the √9 of the diagonal step from (3,1) is lengthened by
  // √2.
  EXPECT_EQ(Analyse(net, "ENERGY"), "\n"
                                    "   Energy Statistics\n"
                                    "   =================\n"
                                    "   OCN Energy (ie. sum(area)^0.5)  =  11.0000000000000\n" +
                                        diagonal + " 12.2425998449326\n\n");
  out.close_log();
  // The log gets the result lines in run order, without the headings or blank lines.
  EXPECT_EQ(Read("log").substr(Read("log").find("  Convergence")),
            "  Convergence for nosource areas =  1.000000\n"
            "   OCN Energy (ie. sum(area)^0.5)  =  11.0000000000000\n" +
                diagonal + " 12.2425998449326\n");
}

TEST_F(CurveOutput, WidthFilesOfAFiveNodeLine) {
  Network net(7, 3);
  FlowLine(net, 5);
  // Each node the fixture left at -5 becomes 6, outside the catchment, so only the line's five
  // nodes take part.
  for (int n = 1; n <= net.d.NodeCount; ++n)
    if (net.d.Direct(n) == -5) net.d.Direct(n) = 6;
  Generic(net);
  const std::string head = "  Width Function curve from KIMBO version  1.140000\n\n" + DataRecord() +
                           "  Distance Width\n -4  0\n -2  0\n 0  0\n";
  // The head of the line, (2,2), is the only source.
  EXPECT_EQ(Analyse(net, "WIDTH1"),
            "   -- No of sources found =  1\n  -- Width Function written to " + Path("hill.wth") + "\n");
  EXPECT_EQ(Read("hill.wth"), head + " 1 2\n 2 1\n 3 1\n 5  0\n 6  0\n 7  0\n");
  EXPECT_FALSE(Exists("hill.wth.debug"));

  // WIDTH3 shares the name: refused without CLOBBER, before the sources are counted.
  EXPECT_EQ(Analyse(net, "WIDTH3"), "  -- Error opening file #" + Path("hill.wth") + "#\n");
  net.session.s.Clobber = true;
  net.session.s.DebugMode = true;
  Analyse(net, "WIDTH3");
  // With debug on, WIDTH3 also writes the sorted raw lengths to the ".debug" file beside the width
  // file.
  EXPECT_EQ(Read("hill.wth"), head + " 1 1.000000\n 3 1.000000\n 7  0\n 9  0\n 11  0\n");
  const std::string debug = "  Width Function raw data (sorted) from KIMBO version  1.140000\n\n" + DataRecord() +
                            "  i length\n 1 1.000000\n 2 1.000000\n 3 2.000000\n 4 3.000000\n 5 4.000000\n";
  EXPECT_EQ(Read("hill.wth.debug"), debug);

  Analyse(net, "WIDTH2");
  // The WIDTH2 distances are the WIDTH1 distances 1, 2, 3, 5, 6 and 7 times 1.207, for example 5 ×
  // 1.207 = 6.035.
  EXPECT_EQ(Read("hill.wth2"), head + " 1.207000 2\n 2.414000 1\n 3.621000 1\n 6.035000  0\n 7.242000  0\n"
                                      " 8.449000  0\n");
  EXPECT_EQ(Read("hill.wth2.debug"), debug);

  // A debug file that cannot be made: the width file stays empty.
  net.session.s.Clobber = false;
  dir.write("w.debug", "kept");
  // The width file "w" is opened before the debug file fails, so it is left empty and "w.debug"
  // keeps its bytes.
  EXPECT_EQ(Analyse(net, "WIDTH1 " + Path("w")), "  -- Error opening file #" + Path("w.debug") + "#\n");
  EXPECT_EQ(Read("w"), "");
  EXPECT_EQ(Read("w.debug"), "kept");

  // No catchment: the fixed records alone.
  for (int n = 1; n <= net.d.NodeCount; ++n) net.d.Direct(n) = 6;
  net.session.s.DebugMode = false;
  // With zero sources, the file is still written: the head plus three zero records at distances 2,
  // 3 and 4.
  EXPECT_EQ(Analyse(net, "WIDTH1 " + Path("empty")),
            "   -- No of sources found =  0\n  -- Width Function written to " + Path("empty") + "\n");
  EXPECT_EQ(Read("empty"), head + " 2  0\n 3  0\n 4  0\n");
}

}  // namespace
}  // namespace kimbo::testing
