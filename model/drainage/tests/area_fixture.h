// A small model for the area tests: every grid nx by ny, the window 2..nx-1 by 2..ny-1
// active, every code 5 and every area -7.0 (a value no accumulation produces).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "areas.h"
#include "direction_tables.h"
#include "diranal.h"
#include "model_test.h"

namespace landrix::testing {

struct AreaModel : testkit::SupportSession {
  ModelGrids g;
  Window w;
  InflowList inflow;
  ParameterBlock p;

  AreaModel(int nx, int ny) : SupportSession(""), w{2, nx - 1, 2, ny - 1} {
    ResetAreaFirstCallFlags();
    g.nx = nx;
    g.ny = ny;
    for (Grid<double>* a : {&g.Area, &g.DirWeights}) *a = Grid<double>(nx, ny);
    for (Grid<std::int32_t>* a : {&g.Direct, &g.Domain, &g.DirectDinf}) *a = Grid<std::int32_t>(nx, ny);
    g.Direct.fill(kDirNone);
    g.Area.fill(-7.0);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
  }
  ~AreaModel() { ResetAreaFirstCallFlags(); }

  void recursive(bool useDomain = true) {
    std::int32_t status = -1;
    AreaRecursive(g.Area, g.Direct, g.Domain, status, useDomain, w);
    EXPECT_EQ(status, 0);
  }
  void weighted(bool useDomain = true) {
    std::int32_t status = -1;
    AreaWeighted(g.Area, g.Direct, g.DirectDinf, g.DirWeights, g.Domain, status, useDomain, w);
    EXPECT_EQ(status, 0);
  }
  void donorCount(bool useDomain = true) { AreaByDonorCount(g.Area, g.Direct, g.Domain, useDomain, w, inflow); }

  // (2, 2) drains east into a two-node cycle (3, 2) <-> (4, 2), as held, kept or
  // regional directions may hold.
  void cycleInRow() {
    g.Direct(2, 2) = kDirEast;
    g.Direct(3, 2) = kDirEast;
    g.Direct(4, 2) = kDirWest;
  }

  // Directions of ModeDir on a rough surface: drops and D-infinity weights of every size,
  // so a change in the order of any sum shows in the last bits. The surface falls towards
  // (1, 1), or with `towardsFarCorner` towards (nx, ny); with `noisy` its noise dominates
  // (many pits, flow in every direction).
  void roughDirections(int modeDir, bool useDomain = true, bool towardsFarCorner = false, bool noisy = false) {
    for (Grid<double>* a : {&g.Z, &g.Y, &g.cDepth, &g.s0}) *a = Grid<double>(g.nx, g.ny);
    std::uint32_t h = 12345;
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i) {
        h = h * 1664525u + 1013904223u;
        const double slope = towardsFarCorner ? -1.0 : 1.0;
        g.Z(i, j) = slope * (0.05 * i + 0.03 * j) + 0.4 * std::sin(0.5 * i) * std::cos(0.4 * j) + (h >> 8) * (noisy ? 1e-7 : 1e-9);
      }
    p.i(pn::ModeDir) = modeDir;
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, useDomain, FixedPoints{}, p, changed, pits);
  }

  int warnings() const { return testkit::Occurrences(console, "WARNING"); }
};

}  // namespace landrix::testing
