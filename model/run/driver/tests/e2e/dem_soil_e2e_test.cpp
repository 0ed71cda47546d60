// Runs on a real catchment (the hugo_site DEM of the fixtures, made into a restart and a
// boundary file) with the soil production of the filled bedrock and layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dem_restart.h"
#include "landrix_run.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::LandrixRun;
using landrix_e2e::RunResult;

// The bedrock pit filling of soil mode 3 ends by its own rule in every stage: its iteration
// limit is a guard, never the way out.
TEST_F(LandrixRun, FilledBedrockSoilOnARealCatchmentFinishesItsFilling) {
  const std::filesystem::path dem = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / "hugo_site.asc";
  if (!std::filesystem::exists(dem)) GTEST_SKIP() << "no fixture " << dem;
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(testkit::ReadAsciiDem(dem.string())), Path("hugo.rst2"),
                               Path("hugo.bnd"));
  dir.write("cap.lay", "LANDRIX model file\nline 2\nline 3\nline 4\nLAYER CAPPING 0.3\n");
  for (const bool layers : {false, true}) {
    std::string answers = "hugo.rst2\nhugo.bnd\n1\n5\nrun\n0\n1\n5\n11\n4\n17\n3\n43\n0.5\n";
    if (layers) answers += "-7\ncap.lay\n";
    answers += "0\n1\n";
    std::filesystem::remove(Path("run-0000005.rst2"));
    const RunResult r = Run("", answers);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console.find("Bedrock pit filling stopped unfinished"), std::string::npos) << layers;
    EXPECT_TRUE(Exists("run-0000005.rst2")) << layers;
  }
}

}  // namespace
