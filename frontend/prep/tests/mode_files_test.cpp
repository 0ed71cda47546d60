// The modes whose model file no page offers: the run takes the file's name from the restart
// it starts from, so Prepare refuses such a run while that restart names no file, or names
// one that is not there.
#include "mode_files.h"

#include <gtest/gtest.h>

#include "model_parameters.h"
#include "prep_run_fixture.h"
#include "recordio.h"

namespace prep {
namespace {

namespace pn = landrix::pn;

class ModeFilesTest : public testing::PrepRunTest {};

TEST_F(ModeFilesTest, AModeWhoseFileTheRunWillNotHaveIsRefused) {
  testkit::WriteFile("series.mc", "SIMULATIONS 2\n");
  testkit::WriteFile("stop.ctl", "LANDRIX\nHYP_INT_< 0.3 100\n");
  const std::string mc = "ModeMCarlo 2 (Advanced Parameters #2) needs ";
  const std::string ctl3 = "RunTime -3 (Run Parameters) needs ", ctl4 = "RunTime -4 (Run Parameters) needs ";
  const std::string gridded = ", which no page offers and a gridded input's starting file does not name: start from a "
                              "restart whose header names one, run landrix from answers of your own, or set another ";
  const std::string fromR = ", which no page offers and r.rst2 does not name: start from a restart whose header names "
                            "one, run landrix from answers of your own, or set another ";
  const struct {
    const char* kind;
    int modeMCarlo, runTime;
    std::string headerMc, headerCtl, refusal;
  } cases[] = {
      {"raw ", 0, 100, "", "", ""},
      {"rst2", 0, -1, "gone.mc", "gone.ctl", ""},   // files the modes do not ask for
      {"raw ", 2, 100, "series.mc", "", mc + "a Monte-Carlo input file" + gridded + "ModeMCarlo"},
      {"grd1", 0, -3, "", "stop.ctl", ctl3 + "a control file" + gridded + "RunTime"},
      {"rst2", 2, 100, "", "", mc + "a Monte-Carlo input file" + fromR + "ModeMCarlo"},
      {"rst2", 2, 100, "series.mc", "", ""},
      {"rst2", 2, 100, "gone.mc", "",
       mc + "the Monte-Carlo input file gone.mc that r.rst2 names, which does not exist: put it there, or set another "
            "ModeMCarlo"},
      {"rst2", 0, -4, "", "stop.ctl", ""},
      {"rst2", 0, -3, "", "STOP.CTL", ""},   // found as the model finds it
      {"rst2", 2, -4, "", "", mc + "a Monte-Carlo input file" + fromR + "ModeMCarlo; " + ctl4 + "a control file" + fromR +
                                  "RunTime"},
      {"rst2", 1, -5, "", "", ""},   // no file of its own: the model refuses these values itself
  };
  for (const auto& c : cases) {
    RunPrep().InputKind = c.kind;
    RunPrep().StartRestartName = rio::fixed("r.rst2", kNameWidth);
    RunPrep().RestartHeaderFiles = {};
    RunPrep().RestartHeaderFiles[static_cast<std::size_t>(-pn::MonteCarlo - 1)] = rio::fixed(c.headerMc, kNameWidth);
    RunPrep().RestartHeaderFiles[static_cast<std::size_t>(-pn::Control - 1)] = rio::fixed(c.headerCtl, kNameWidth);
    shell::CurrentParameters().Integer(pn::ModeMCarlo) = c.modeMCarlo;
    shell::CurrentParameters().Integer(pn::RunTime) = c.runTime;
    EXPECT_EQ(ModeFileRefusal(), c.refusal) << c.kind << " " << c.modeMCarlo << " " << c.runTime;
  }
}

}  // namespace
}  // namespace prep
