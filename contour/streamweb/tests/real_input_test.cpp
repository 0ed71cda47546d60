// Real input: the fixture DEMs as centimetre rasters through the whole pipeline, and a
// RASTER file written by bankraster read by the program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "bit_directions.h"
#include "channel_pipeline.h"
#include "dem_restart.h"
#include "program_run.h"

namespace {

using namespace streamweb;

// Centimetres above the DEM's lowest cell plus 100; cells without data 0.
ChannelGrids RasterOfDem(const testkit::AsciiDem& dem) {
  // The lowest surveyed elevation; cells without data are left out.
  double lowest = 1e300;
  for (int r = 1; r <= dem.nrows; ++r)
    for (int c = 1; c <= dem.ncols; ++c)
      if (dem.has_data(c, r)) lowest = std::min(lowest, dem.at(c, r));
  ChannelGrids g;
  g.allocate(dem.ncols, dem.nrows);
  for (int r = 1; r <= dem.nrows; ++r)
    for (int c = 1; c <= dem.ncols; ++c)
      g.Elevation(c, r) =
          dem.has_data(c, r) ? static_cast<std::int16_t>(std::lround((dem.at(c, r) - lowest) * 100.0) + 100) : 0;
  return g;
}

TEST(FixtureDems, EveryCellDrainsAndTheCountsAddUp) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  // The test is skipped when the fixture folder is missing; each fixture is paired with its count
  // of surveyed cells.
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder";
  const std::pair<const char*, long> dems[] = {{"hugo_site.asc", 2152}, {"west_bijou_gully.asc", 1088}};
  for (const auto& [name, cells] : dems) {
    ChannelGrids g = RasterOfDem(testkit::ReadAsciiDem((folder / name).string()));
    PipelineWork work;
    // A span of 0 to nx - 1 over nx cells gives a spacing of 1 in each direction.
    RunChannelPipeline(g, MakeSpacing(0.0, g.nx - 1.0, 0.0, g.ny - 1.0, g.nx, g.ny), work, [](ScratchFile) {});
    long positive = 0, leaving = 0;
    for (int r = 1; r <= g.ny; ++r)
      for (int c = 1; c <= g.nx; ++c) {
        if (g.Elevation(c, r) <= 0) continue;
        ++positive;
        // Every positive cell must have a single-bit direction code and a known count.
        const int k = BitIndex(g.Direction(c, r));
        ASSERT_GE(k, 0) << name << " cell " << c << ", " << r << " code " << g.Direction(c, r);
        ASSERT_GE(g.Count(c, r), 0) << name << " cell " << c << ", " << r;
        // A cell draining into a 0 cell is an outlet, and its count plus itself is the number of
        // cells leaving there, so the total equals the surveyed cells only if every cell reaches
        // exactly one outlet.
        if (g.Elevation(c + ColumnStep(k), r + RowStep(k)) == 0) leaving += g.Count(c, r) + 1;
      }
    EXPECT_EQ(positive, cells) << name;
    EXPECT_EQ(leaving, cells) << name;
  }
}

#ifdef BANKRASTER_PROGRAM
// Both DEMs lie above 300 m, so bankraster rebases their rasters: every surveyed cell stays
// positive (the lowest becomes 1), and streamweb still sees every cell drain out of the area.
TEST(FixtureDems, BankrasterRebasingKeepsEverySurveyedCellAndTheOutlet) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder";
  const std::pair<const char*, long> dems[] = {{"hugo_site.asc", 2152}, {"west_bijou_gully.asc", 1088}};
  for (const auto& [name, cells] : dems) {
    SCOPED_TRACE(name);
    // Each DEM is written as a restart surface with an empty bank file and passed through
    // bankraster, whose raster then becomes streamweb's input.
    const testkit::Surface surface = testkit::SurfaceOfDem(testkit::ReadAsciiDem((folder / name).string()));
    testkit::ScratchDir dir;
    testkit::WriteSurfaceRestart(surface, dir.file("in.rst2"), "");
    dir.write("banks.thn", "");
    const auto burnt =
        testkit::RunProgram(BANKRASTER_PROGRAM, dir, "in.rst2\nbanks.thn\nout.dir\nout.dem\nout.dep.rst2\n");
    ASSERT_EQ(burnt.status, 0) << burnt.console;
    long positive = 0;
    int lowest = 1 << 30, highest = 0;
    for (const std::string& row : testkit::ReadLines(dir.file("out.dem")))
      for (std::size_t at = 0; at + 8 <= row.size(); at += 8) {
        const int v = std::stoi(row.substr(at, 8));
        if (v <= 0) continue;
        ++positive;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
    EXPECT_EQ(positive, cells);
    // After rebasing, the lowest surveyed cell is 1 and the highest stays below 30000, within 16
    // bits.
    EXPECT_EQ(lowest, 1);
    EXPECT_LT(highest, 30000) << "rebased";

    dir.write("in.raw", streamweb_test::RawHeader(surface.kx, surface.ky));
    const auto run = streamweb_test::RunStreamweb(dir, streamweb_test::Answers("out.dem"));
    ASSERT_EQ(run.status, 0) << run.console;
    const auto z = streamweb_test::ScratchRows<std::int16_t>(dir.file("fil.bin"), surface.kx);
    const auto dir_codes = streamweb_test::ScratchRows<std::int16_t>(dir.file("dir.bin"), surface.kx);
    const auto counts = streamweb_test::ScratchRows<std::int32_t>(dir.file("cou.bin"), surface.kx);
    // Cells off the grid read as 0, so a step over the edge counts as leaving the area.
    const auto at = [&](const std::vector<std::vector<int>>& rows, int c, int r) {
      const bool inside = r >= 1 && r <= surface.ky && c >= 1 && c <= surface.kx;
      return inside ? rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] : 0;
    };
    long leaving = 0;
    for (int r = 1; r <= surface.ky; ++r)
      for (int c = 1; c <= surface.kx; ++c) {
        if (at(z, c, r) <= 0) continue;
        const int k = BitIndex(static_cast<std::int16_t>(at(dir_codes, c, r)));
        ASSERT_GE(k, 0) << "cell " << c << ", " << r;
        if (at(z, c + ColumnStep(k), r + RowStep(k)) == 0) leaving += at(counts, c, r) + 1;
      }
    EXPECT_EQ(leaving, cells);
  }
}

// The text of the page's fenced block that opens with this line, without its fences.
std::string FencedBlock(const std::string& page, const std::string& opening) {
  // Finds the opening line followed by a newline; the block ends at the next fence, or runs to the
  // end of the page if there is none.
  const std::size_t from = page.find(opening + "\n");
  if (from == std::string::npos) return {};
  const std::size_t start = from + opening.size() + 1;
  return page.substr(start, page.find("```", start) - start);
}

// The page's example, as a user runs it: the raw header and both commands, with the built
// programs found on the path.
TEST(BankrasterRaster, ThePagesExampleRuns) {
  const std::string page = testkit::ReadFile(STREAMWEB_README);
  // The page's text block is the raw header, and its sh block holds the commands, which must pipe
  // into streamweb.
  const std::string header = FencedBlock(page, "```text"), commands = FencedBlock(page, "```sh");
  ASSERT_FALSE(header.empty());
  ASSERT_NE(commands.find("| streamweb"), std::string::npos);
  testkit::ScratchDir dir;
  testkit::WriteSurfaceRestart(testkit::PyramidSurface(12), dir.file("site.rst2"), "");
  dir.write("site.thn", "");
  dir.write("site.raw", header);
  dir.write("example.sh", commands);
  const std::string path = std::filesystem::path(STREAMWEB_PROGRAM).parent_path().string() + ":" +
                           std::filesystem::path(BANKRASTER_PROGRAM).parent_path().string();
  testkit::ProgramCall call;
  // The folders of the two programs are put first on PATH, and /bin/sh sources the commands in the
  // scratch folder.
  call.arguments = {"-c", "PATH=" + path + ":$PATH; . ./example.sh"};
  const auto run = testkit::RunProgram("/bin/sh", dir, "", call);
  ASSERT_EQ(run.status, 0) << run.console;
  // The 12 by 12 pyramid under the page's header spans 0 to 110, giving spacings of 110 / 11 = 10,
  // and the network holds one record per cell after three header records.
  EXPECT_NE(run.console.find("\n 10.00000 10.00000\n ENDOF STREAMWEB\n"), std::string::npos) << run.console;
  const auto network = testkit::ReadLines(dir.file("site-network.raw"));
  ASSERT_EQ(network.size(), 3u + 144);
  EXPECT_EQ(network[0], "par x=0.,110. y=0.,110. var=TA5,TA10,TA20,TA50,TA100,TA200");
  EXPECT_EQ(testkit::ReadLines(dir.file("init.dir")).size(), 144u);
}

TEST(BankrasterRaster, ReadsAsTheRasterOfItsGrid) {
  testkit::ScratchDir dir;
  constexpr int k = 12;
  testkit::WriteSurfaceRestart(testkit::PyramidSurface(k), dir.file("in.rst2"), "");
  dir.write("banks.thn", "");
  const auto burnt = testkit::RunProgram(BANKRASTER_PROGRAM, dir, "in.rst2\nbanks.thn\nout.dir\nout.dem\nout.dep.rst2\n");
  ASSERT_EQ(burnt.status, 0) << burnt.console;
  dir.write("in.raw", streamweb_test::RawHeader(k, k));
  const auto run = streamweb_test::RunStreamweb(dir, streamweb_test::Answers("out.dem"));
  ASSERT_EQ(run.status, 0) << run.console;
  // The raster (north row first, I8 values) is what "fil.bin" starts from: the pyramid
  // has no pits, so nothing is filled.
  const auto raster = testkit::ReadLines(dir.file("out.dem"));
  ASSERT_EQ(raster.size(), static_cast<std::size_t>(k));
  const auto filled = streamweb_test::ScratchRows<std::int16_t>(dir.file("fil.bin"), k);
  // Each 8-character field of raster row r must equal the same cell of fil.bin.
  for (int r = 0; r < k; ++r)
    for (int c = 0; c < k; ++c)
      EXPECT_EQ(std::stoi(raster[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(8 * c), 8)),
                filled[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          << r << " " << c;
  // init.dir holds one line per cell.
  EXPECT_EQ(testkit::ReadLines(dir.file("init.dir")).size(), static_cast<std::size_t>(k * k));
}
#endif

}  // namespace
