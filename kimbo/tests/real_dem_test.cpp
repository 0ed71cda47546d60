// The real DEMs of the fixtures, turned into model restart and boundary files by the
// model's own writers, read by the real program with an irregular boundary.
#include <gtest/gtest.h>

#include <filesystem>

#include "dem_restart.h"
#include "area_analysis.h"
#include "flow_paths.h"
#include "network_fixture.h"
#include "settings_commands.h"

namespace kimbo::testing {
namespace {

using RealDem = testkit::InScratchTest;

TEST_F(RealDem, IrregularInputCountsTheDataCells) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  struct Case {
    std::string name;
    int catchment, grid;
    std::size_t hackRows;   // at CHANNELS 2: an old build wrote 536 and 221, each walk's end again
    std::string longest;    // every step of the longest path; without the steps into confluences 11.48 and 14.00
  } const cases[] = {{"hugo_site", 2152, 4312, 472, "21.07"}, {"west_bijou_gully", 1088, 3960, 219, "84.35"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / (c.name + ".asc")).string());
    EXPECT_EQ(dem.data_cells(), c.catchment);
    testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path(c.name + ".rst2"), Path(c.name + ".bnd"));

    const RunResult r =
        RunProgram(dir, "input " + c.name + ".rst2 -I\nset channels 20\nanalyse strahler\nanalyse scales\ne\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("  -- Area of catchment =  " + std::to_string(c.catchment) + "\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("  -- Total Area of grid =  " + std::to_string(c.grid) + "\n"), std::string::npos);
    EXPECT_NE(r.output.find("#" + c.name + ".bnd#"), std::string::npos);
    EXPECT_NE(r.output.find("  -- Areas read in RST file input"), std::string::npos);
    // Masked nodes are at elevation 0: no boundary complaints.
    EXPECT_EQ(r.output.find("Error in boundaries"), std::string::npos);
    // The network of the model's directions: ordered without cycles, reported in full.
    EXPECT_NE(r.output.find("STATISTICS FOR STRAHLER ORDER =   2"), std::string::npos);
    EXPECT_NE(r.output.find(" Catchment Average Strahler Statistics"), std::string::npos);
    EXPECT_NE(r.output.find("Statistics for the complete network"), std::string::npos);
    EXPECT_EQ(r.output.find("cycle"), std::string::npos);

    // Hack's points: an outlet or pit where streams end together has its two points once.
    const RunResult hack = RunProgram(dir, "input " + c.name + ".rst2 -I\nset channels 2\nanalyse fractal f.hck\n");
    EXPECT_EQ(hack.status, 0);
    const std::vector<std::string> rows = testkit::ReadLines(Path("f.hck"));
    ASSERT_EQ(rows.size(), 2 + c.hackRows);
    float longest = 0.0f;
    for (std::size_t k = 2; k < rows.size(); ++k) longest = std::max(longest, std::stof(rows[k].substr(0, 10)));
    EXPECT_EQ(rio::F(longest, 10, 2), rio::fixed("", 5) + c.longest);
    std::filesystem::remove(Path("f.hck"));
    {
      // The same rows in the program's own state: each length is its node's main stream.
      Session hack;
      ASSERT_EQ(hack.Input(Path(c.name + ".rst2") + " -irr"), -1);
      Dataset& d = hack.s.current;
      SetChannels(hack.s, d, 2);
      StrahlerPrerequisite(hack.s, d);
      std::vector<HackPoint> points;
      HackPoints(hack.console, d, hack.s.Magnitude, hack.s.StrahlerOrder, points, hack.s.stats.hack);
      ASSERT_EQ(points.size(), c.hackRows);
      ExpectMainStreamLengths(d, points);
      for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(rows[k + 2], rio::F(points[k].length, 10, 2) + rio::I(points[k].area, 10)) << k;
    }

    // The model's areas, as read, over the area analysis of the same directions: every
    // data cell counts itself, so the outlets' areas add up to the catchment.
    Session session;
    ASSERT_EQ(session.Input(Path(c.name + ".rst2") + " -irr"), -1);
    Dataset& d = session.s.current;
    long long outletArea = 0;
    for (int n = 1; n <= d.NodeCount; ++n)
      if (d.Direct(n) == kCodeOutlet || d.Direct(n) == -kCodeOutlet) outletArea += d.Area(n);
    EXPECT_EQ(outletArea, c.catchment);
    const NodeArray<std::int32_t> read = d.Area;
    std::string console;
    Console quiet("", &console);
    AreaModuleState work;
    AccumulateAreas(quiet, work, d);
    for (int n = 1; n <= d.NodeCount; ++n)
      if (AbsCode(d.Direct(n)) != kCodeOutside) {
        ASSERT_EQ(d.Area(n), read(n)) << n;
      }
  }
}

// A boundary of another grid over a real restart: refused, where an old build read its
// rows over the restart's first rows and took the rest as inside (hugo_site with a 10 by 10
// boundary: one warning, all 4312 nodes inside, an integral of 0.4928216 for the
// catchment's 0.5798072, status 0).
TEST_F(RealDem, ABoundaryOfAnotherGridIsRefused) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / "hugo_site.asc").string());
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path("hugo_site.rst2"), Path("hugo_site.bnd"));
  std::string ten = "title\n 10 10\n";
  for (int j = 1; j <= 10; ++j) ten += std::string(10, '*') + "\n";
  dir.write("ten.bnd", ten);
  const RunResult own = RunProgram(dir, "input hugo_site.rst2 -I\nanalyse hypsometry own.hyp\n");
  EXPECT_EQ(own.status, 0) << own.output;
  EXPECT_NE(own.output.find("     Hypsometric Integral =  0.5798072\n"), std::string::npos) << own.output;

  const RunResult other = RunProgram(dir, "input hugo_site.rst2 -I ten.bnd\nanalyse hypsometry ten.hyp\n");
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.output.find(" -- ERROR -- Boundary file has (kx,ky) 10 10 but the restart file " +
                              std::to_string(dem.ncols + 1) + " " + std::to_string(dem.nrows + 1) + "\n"),
            std::string::npos)
      << other.output;
  EXPECT_EQ(other.output.find("Hypsometric"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("ten.hyp")));
}

// The model's own outputs, read without SET CHANNELS: after 50 years the model has left
// hillslope nodes inside flow paths that the channels of the start (area 100 and more)
// followed. FRACTAL measures each row over the paths its walks follow, through those nodes.
TEST_F(RealDem, FractalOnModelOutputsMeasuresTheWalkedFlowPaths) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  dir.write("landrix.setup", "NO_THREADS 1\n");
  for (const std::string name : {"hugo_site", "west_bijou_gully"}) {
    SCOPED_TRACE(name);
    const std::string output = name + "-0000050.rst2", hck = name + ".hck";
    // The boundary under the name that INPUT derives from the output's.
    testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(testkit::ReadAsciiDem((folder / (name + ".asc")).string())),
                                 Path(name + ".rst2"), Path(name + "-0000050.bnd"), 100);
    const testkit::ProgramRun model =
        testkit::RunProgram(LANDRIX_PROGRAM, dir,
                            name + ".rst2\n" + name + "-0000050.bnd\n1\n50\n" + name + "\n0\n1\n50\n43\n0.5\n0\n1\n",
                            "landrix.input");
    ASSERT_EQ(model.status, 0) << model.console;
    const RunResult r = RunProgram(dir, "input " + output + " -I\nanalyse fractal " + hck + "\n");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> rows = testkit::ReadLines(Path(hck));

    Session session;
    ASSERT_EQ(session.Input(Path(output) + " -irr"), -1);
    Dataset& d = session.s.current;
    StrahlerPrerequisite(session.s, d);
    std::vector<HackPoint> points;
    HackPoints(session.console, d, session.s.Magnitude, session.s.StrahlerOrder, points, session.s.stats.hack);
    ASSERT_EQ(rows.size(), 2 + points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
      EXPECT_EQ(rows[k + 2], rio::F(points[k].length, 10, 2) + rio::I(points[k].area, 10)) << k;
    ExpectWalkedLengths(d, session.s.Magnitude, points);
    // The output has such gaps: rows whose walked path is longer than any channel path.
    const std::vector<float> channel = LongestChannelPathsByHand(d), walked = LongestWalkedPathsByHand(d);
    int crossing = 0;
    for (const HackPoint& p : points) crossing += walked[static_cast<std::size_t>(p.node)] > channel[static_cast<std::size_t>(p.node)];
    EXPECT_GT(crossing, 0);
  }
}

}  // namespace
}  // namespace kimbo::testing
