// The model test kit with the file layer's records at program start, for the tests of the
// grid, raw, boundary, region, RSU and restart files.
#pragma once

#include <string>
#include <utility>

#include "io_errors.h"
#include "model_parameters.h"
#include "model_state.h"
#include "model_test.h"

namespace landrix::testing {

using testkit::ReadFile;
using testkit::ReadLines;
using testkit::WriteFile;

class FileTest : public testkit::ModelTest {
 protected:
  explicit FileTest(std::string input = "\n") : ModelTest(std::move(input)) { ResetFileState(); }
  ~FileTest() override { ResetFileState(); }

 private:
  static void ResetFileState() {
    ResetIOErrorState();
    Program() = ProgramParameters{};
  }
};

// Model grids for kx by ky nodes, allocated (kx+1) by (ky+1) and zero.
inline ModelGrids MakeGrids(int kx, int ky) {
  ModelGrids g;
  g.nx = kx + 1;
  g.ny = ky + 1;
  for (auto* d : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth, &g.Sed})
    d->allocate(1, g.nx, 1, g.ny);
  for (auto* n : {&g.Direct, &g.Region, &g.Domain}) n->allocate(1, g.nx, 1, g.ny);
  return g;
}

}  // namespace landrix::testing
