// A small model for the process-model tests: grids of kx+1 by ky+1 nodes with the window
// 2..kx by 2..ky active, default parameters, fresh module states, and writers for model
// and region files in the test's scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel_model.h"
#include "erosion_model.h"
#include "hydrology.h"
#include "model_parameters.h"
#include "model_state.h"
#include "model_test.h"
#include "recordio.h"
#include "region_model_readers.h"
#include "runoff_model.h"
#include "uplift_model.h"

namespace landrix::testing {

class ProcessTest : public testkit::ModelTest {
 protected:
  ProcessTest() {
    Program() = ProgramParameters();
    ChannelModule() = ChannelModuleState();
    ErosionModule() = ErosionModuleState();
    RunoffModule() = RunoffModuleState();
    UpliftModule() = UpliftModuleState();
    HydrologyModule() = HydrologyModuleState();
    RegionReaders() = RegionModelFileReader();
    Size(5, 4);
  }
  ~ProcessTest() override { Program() = ProgramParameters(); }

  // kx by ky interior: grids of kx+1 by ky+1, window 2..kx by 2..ky, all of it active.
  void Size(int kx, int ky) {
    p = DefaultParameters();
    p.i(pn::Domain_X) = kx;
    p.i(pn::Domain_Y) = ky;
    g = ModelGrids();
    g.nx = kx + 1;
    g.ny = ky + 1;
    for (Grid<double>* d : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth, &g.CIF, &g.Sed,
                            &g.Dsed, &g.dZdX2, &g.Discharge, &g.DischargeM1, &g.Erode_m1, &g.Erode_n1,
                            &g.Hill_Channel_Factor, &g.DirWeights})
      d->allocate(1, g.nx, 1, g.ny);
    for (Grid<std::int32_t>* d : {&g.Direct, &g.Region, &g.Domain, &g.DirectDinf}) d->allocate(1, g.nx, 1, g.ny);
    g.Direct.fill(5);
    g.Area.fill(1.0);
    w = Window{2, kx, 2, ky};
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
    b1.allocate(1, g.nx, 1, g.ny);
  }

  // A model file: header line, three lines that are never read, then the body lines.
  std::string ModelFile(const std::string& name, const std::vector<std::string>& body,
                        const std::string& header = "LANDRIX model file") {
    std::string text = header + "\nline 2\nline 3\nline 4\n";
    for (const std::string& l : body) text += l + "\n";
    return dir.write(name, text);
  }
  // A region file of Domain_X by Domain_Y: rows j = 1 first; "." marks no region.
  std::string RegionFile(const std::string& name, const std::vector<std::string>& rows) {
    std::string text = "REGIONS\nline 2\nline 3\nline 4\n" + std::to_string(p.i(pn::Domain_X)) + " " +
                       std::to_string(p.i(pn::Domain_Y)) + "\n";
    for (const std::string& r : rows) text += r + "\n";
    return dir.write(name, text);
  }
  // A region marking only node (i, j).
  std::string NodeRegion(const std::string& name, int i, int j) {
    std::vector<std::string> rows(static_cast<std::size_t>(p.i(pn::Domain_Y)),
                                  std::string(static_cast<std::size_t>(p.i(pn::Domain_X)), '.'));
    rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)] = '1';
    return RegionFile(name, rows);
  }
  void Name(int number, const std::string& path) { p.name(number) = rio::fixed(path, 80); }

  // Runs a body that must end the run; true when the console shows the line.
  template <class F>
  ::testing::AssertionResult EndsWith(F&& body, const std::string& line, int status = 1) {
    console.clear();
    const std::optional<int> exit = ExitOf(std::forward<F>(body));
    if (!exit) return ::testing::AssertionFailure() << "returned; console:\n" << console;
    if (*exit != status) return ::testing::AssertionFailure() << "exit " << *exit << "; console:\n" << console;
    if (!ConsoleHas(line)) return ::testing::AssertionFailure() << "no [" << line << "] in:\n" << console;
    return ::testing::AssertionSuccess();
  }

  ParameterBlock p;
  ModelGrids g;
  Window w;
  RunFlags flags;
  Grid<double> b1;   // the driver's Erode_b1
};

}  // namespace landrix::testing
