// A surface for the pit tests: the direction tests' surface (elevations over the window
// 2..nx-1 by 2..ny-1 and its ghost ring, the window active) with steepest-descent
// directions and slopes held over the window.
#pragma once

#include <cstdint>

#include "diranal.h"
#include "dir_surface.h"
#include "holders.h"
#include "pits.h"
#include "stage_services.h"

namespace landrix::testing {

struct PitSurface : Surface {
  bool useDomain;
  support::DoubleHolder2D Slope;
  support::IntHolder2D Dir;

  PitSurface(int nxIn, int nyIn, bool useDomainIn = true) : Surface(nxIn, nyIn), useDomain(useDomainIn) {
    Slope.allocate(w.i1, w.i2, w.j1, w.j2);
    Dir.allocate(w.i1, w.i2, w.j1, w.j2);
  }

  // Directions and slopes of the current elevations; the interior count.
  std::int32_t Directions() {
    FillGhostCellsAlloc(Z, useDomain, w);
    DirectionInput in{useDomain, &Domain, &Z, nullptr, nullptr, w, nx, ny};
    DirectionOutput out{&Dir, &Slope, 0, false};
    SteepestDescentD8(in, out);
    return out.PitCount;
  }

  PitPassResult Fill() {
    Directions();
    return pitanal2(Z, Slope, Dir, useDomain, Domain, w);
  }

  bool Admissible(int i, int j) const {
    return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2 && (!useDomain || Active(Domain(i, j)));
  }

  // Active nodes with code 5 whose eight neighbours all take part.
  int Pits() const {
    int n = 0;
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        if (!Admissible(i, j) || Dir(i, j) != kDirNone) continue;
        bool enclosed = true;
        for (int k = 1; k <= 8; ++k) enclosed = enclosed && Admissible(i + RingOffsetI[k], j + RingOffsetJ[k]);
        n += enclosed ? 1 : 0;
      }
    return n;
  }
};

// Deterministic noise in [0, 1).
struct Noise {
  std::uint32_t h;
  double next() {
    h = h * 1664525u + 1013904223u;
    return (h >> 8) * (1.0 / 16777216.0);
  }
};

}  // namespace landrix::testing
