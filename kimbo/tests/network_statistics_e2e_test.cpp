// The network statistics through the real program: option words, default file names, the
// log file, and every option on the real DEMs.
#include <gtest/gtest.h>

#include <filesystem>

#include "dem_restart.h"
#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using NetworkStatistics = testkit::ScratchTest;

// Runs the two-source network of MeetingRestart through the program, so each command's reply lands
// at a known index of replies.
TEST_F(NetworkStatistics, LinksOptionsDefaultNamesAndTheLog) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  const RunResult r = RunProgram(dir,
                                 "input net.rst2\nanalyse links\nanalyse links top\nanalyse links output\n"
                                 "analyse links o\noutput run.log\nanalyse links output second.lnk\n"
                                 "analyse tokunaga\nanalyse fractal\nanalyse saturation un\nanalyse mainstream\n");
  // Status 1 comes from the one failed write, even though every later command still runs.
  EXPECT_EQ(r.status, 1);   // the second net.lnk could not be written
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 12u);
  // The bare "analyse links" has no option word, so it is rejected, while "top" and "o" are
  // accepted as abbreviations.
  EXPECT_EQ(replies[1], " ***ERROR*** " + rio::fixed("Cannot understand the command", 30) + "  ?" +
                            std::string(20, ' ') + "?\n");
  EXPECT_EQ(replies[2].find("  -- Scales analysis\n  -- Strahler stream analysis\n"
                            "  -- Link analysis on topological classification\n"),
            0u);
  for (const char* label : {" S", "TS", " B", "TB", " T", "CL", "TL"})
    EXPECT_EQ(testkit::Occurrences(replies[2], std::string("Topological Classification = ") + label + "\n"), 1) << label;
  EXPECT_EQ(testkit::Occurrences(replies[2], "No of links  =            0\n"), 5);   // TS and the four unused
  EXPECT_EQ(replies[3], "  -- Link Output\n  -- Default file name used - net.lnk\n");
  // Eleven header lines, then one row per link: the two source links and the one from the
  // confluence to the outlet.
  EXPECT_EQ(testkit::ReadLines(Path("net.lnk")).size(), 11u + 3u);
  // "o" asks for net.lnk again; the file already exists and is not replaced, which is the failure
  // behind the status.
  EXPECT_EQ(replies[4], "  -- Link Output\n  -- Default file name used - net.lnk\n"
                        "  -- Error opening Links output file net.lnk\n");
  // Naming the file in the command avoids the clash, and the rows come out the same as before.
  EXPECT_EQ(testkit::ReadFile(Path("second.lnk")), testkit::ReadFile(Path("net.lnk")));
  EXPECT_EQ(replies[8], "  -- Fractal analysis\n  -- Default file name used -\n");
  // Two header lines come before the Hack points.
  EXPECT_EQ(testkit::ReadLines(Path("net.hck")).size(), 2u + 4u);
  EXPECT_EQ(replies[9], "  -- Scales analysis\n  -- Saturation analysis\n  -- Default FILE NAME used - net.sat\n");
  EXPECT_EQ(testkit::ReadLines(Path("net.sat")).size(), 1003u);

  // The log stays open through the link and Hack files and receives the later reports.
  const std::string log = testkit::ReadFile(Path("run.log"));
  // The Tokunaga and main-stream reports follow the output command, so they reach run.log.
  EXPECT_NE(log.find(" Tokunaga statistics - U/S order horizontally"), std::string::npos);
  EXPECT_NE(log.find(" -- Main stream analysis\n  Main Stream Statistics\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Link Output"), std::string::npos);   // banners stay on the console
}

// Each real DEM is run through every option in one program run, with a log and an irregular
// boundary.
TEST_F(NetworkStatistics, EveryOptionOnTheRealDems) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  // The count is the grid's total node count, which sizes the area-slope file.
  const std::pair<std::string, std::size_t> dems[] = {{"hugo_site", 4312}, {"west_bijou_gully", 3960}};
  for (const auto& [name, nodes] : dems) {
    SCOPED_TRACE(name);
    const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / (name + ".asc")).string());
    testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path(name + ".rst2"), Path(name + ".bnd"));
    const RunResult r = RunProgram(dir, "input " + name + ".rst2 -I\nset channels 20\noutput " + name +
                                            ".log\nanalyse links strahler\nanalyse links topological\n"
                                            "analyse links interior\nanalyse links output\nanalyse tokunaga\n"
                                            "analyse fractal\nanalyse hillslopes\nanalyse saturation un\n"
                                            "analyse saturation scaled " + name + ".scaled\n"
                                            "analyse saturation area-slopes\nanalyse mainstream\nanalyse links output " +
                                            name + "-main.lnk\n");
    EXPECT_EQ(r.status, 0);
    // An ordering that met a cycle would report it, so its absence means the directions formed a
    // tree.
    EXPECT_EQ(r.output.find("cycle"), std::string::npos);
    EXPECT_EQ(r.output.find("Error"), std::string::npos);
    EXPECT_NE(r.output.find(" Link statistics for Strahler order =     2"), std::string::npos);
    EXPECT_NE(r.output.find(" Tokunaga statistics for   Stream Length"), std::string::npos);
    EXPECT_NE(r.output.find("Hillslope Slope Statistics - Order    2"), std::string::npos);
    EXPECT_NE(r.output.find("  Hillslope ratio  =  "), std::string::npos);
    EXPECT_NE(r.output.find("  Outlet is node      "), std::string::npos);

    const std::vector<std::string> links = testkit::ReadLines(Path(name + ".lnk"));
    ASSERT_GT(links.size(), 11u);
    EXPECT_EQ(links[11].size(), 4u * 3 + 6 * 2 + 10 * 4);
    // Written after the main-stream analysis, this link file never has more lines than the first
    // one.
    EXPECT_LE(testkit::ReadLines(Path(name + "-main.lnk")).size(), links.size());
    EXPECT_GT(testkit::ReadLines(Path(name + ".hck")).size(), 2u);
    EXPECT_EQ(testkit::ReadLines(Path(name + ".sat")).size(), 1003u);
    EXPECT_EQ(testkit::ReadLines(Path(name + ".scaled")).size(), 303u);
    // Two header lines, then one line per grid node.
    EXPECT_EQ(testkit::ReadLines(Path(name + ".a-s")).size(), 2u + nodes);
    EXPECT_NE(testkit::ReadFile(Path(name + ".log")).find("  Main Stream Statistics"), std::string::npos);
  }
}

}  // namespace
}  // namespace kimbo::testing
