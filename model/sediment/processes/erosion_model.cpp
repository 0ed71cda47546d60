/*
 * Fills per-node erodibility b1 and exponents m1 and n1 for each stage; it keeps its state in
 * g_erosion across calls. Mode 4 copies b1 from the layer source. The other modes start from
 * uniform values on the first call of a run, then scale b1 by a deterministic or stochastic
 * channel factor and by Cover. Mode 1 then reduces b1 with the depth eroded since ZStart; modes 2
 * and 3 substitute regional grids read once per run. LANDRIX_MyCIFactor uses its own first-call
 * flag and regional grids in the same state.
 */
#include "erosion_model.h"

#include <algorithm>
#include <cmath>

#include "erosion_file.h"
#include "message_values.h"
#include "messages.h"
#include "module_grids.h"
#include "random.h"
#include "io_errors.h"
#include "region_model_file.h"
#include "region_model_readers.h"

namespace landrix {

namespace {

ErosionModuleState g_erosion;

// Routine name passed to EnsureGrid for its messages.
constexpr char kRoutine[] = "LANDRIX_MYEROSION";
// The width of the deterministic ramp above YHold, a single-precision 0.1.
constexpr double kRampWidth = double(0.1f);

// Visits the window with j outer and i inner.
struct Loop {
  const Window& w;
  template <class F>
  void each(F f) const {
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) f(i, j);
  }
};

void FillUniform(Grid<double>& g, const Window& w, double v) {
  Loop{w}.each([&](int i, int j) { g(i, j) = v; });
}

// Outside mode 3 the exponents are one value each: grids absent are not made.
void FillExponents(Grid<double>& m1Grid, Grid<double>& n1Grid, const Window& w, double m1, double n1) {
  if (m1Grid.allocated()) FillUniform(m1Grid, w, m1);
  if (n1Grid.allocated()) FillUniform(n1Grid, w, n1);
}

// b1 times the channel factor: from the channel indicator Y (deterministic channels).
void DeterministicFactor(Grid<double>& b1out, const ModelGrids& g, const RunFlags& flags, const Window& w,
                         const ParameterBlock& p) {
  // With ModeChanel 5 the factor is fixed at 1, capped by FactMax.
  const bool modeChanel5 = p.i(pn::ModeChanel) == 5;
  const bool random = p.i(pn::ModeRandom) == 1;
  const double oTime = p.r(pn::OTime), yHold = p.r(pn::YHold), factMax = p.r(pn::FactMax), b1 = p.r(pn::b1);
  Loop{w}.each([&](int i, int j) {
    if (flags.UseDomain && !Active(g.Domain(i, j))) return;
    double f = 1.0;
    if (!modeChanel5) {
      const double y = g.Y(i, j);
      // Below YHold the factor is OTime. Above it, it ramps to 1 across kRampWidth (the 10 is 1 /
      // 0.1). With OTime 0.2, YHold 0.5 and Y 0.55: 0.2 + 0.8 * 10 * 0.05 = 0.6. At the top of the
      // ramp the factor is slightly above 1, because the width is the single-precision 0.1.
      f = y < yHold ? oTime : oTime + (1.0 - oTime) * 10.0 * (std::min(y, yHold + kRampWidth) - yHold);
    }
    f = std::min(f, factMax);
    double v = b1 * f;
    if (random) v *= g.RanField(i, j);
    b1out(i, j) = v;
  });
}

// b1 times the probability that the channel-initiation threshold is exceeded.
void StochasticFactor(Grid<double>& b1out, Grid<double>& tempA, const ModelGrids& g, const RunFlags& flags,
                      const Window& w, const ParameterBlock& p) {
  const double m5 = p.r(pn::m5), m3 = p.r(pn::m3), b3 = p.r(pn::b3), spread = p.r(pn::b3SDl);
  const double oTime = p.r(pn::OTime), factMax = p.r(pn::FactMax), b1 = p.r(pn::b1);
  const bool random = p.i(pn::ModeRandom) == 1;
  // Slope-free part of the initiation threshold: (b5 * OneOverAt)^(-1/m5) * Area^(-m3). The factor
  // 400 enters only with UseDomain.
  const double c = std::pow(p.r(pn::b5) * p.r(pn::OneOverAt), -1.0 / m5);
  const auto inactive = [&](int i, int j) { return flags.UseDomain && !Active(g.Domain(i, j)); };
  Loop{w}.each([&](int i, int j) {
    if (inactive(i, j)) return;
    double t = c * std::pow(g.Area(i, j), -m3);
    if (flags.UseDomain) t *= 400.0;
    tempA(i, j) = t;
  });
  Loop{w}.each([&](int i, int j) {
    const double s = g.s0(i, j);
    // Inactive nodes and zero-slope nodes are written too, with FactMax * b1.
    if (inactive(i, j) || s == 0.0) {
      b1out(i, j) = factMax * b1;
      return;
    }
    const double v = std::pow(s, -1.0 / m5) * tempA(i, j);
    const double prob = support::NormalTail((v - b3) / spread);
    // b ranges from OTime * b1 (probability 0) to b1 (probability 1), and FactMax does not cap it.
    double b = (oTime + prob * (1.0 - oTime)) * b1;
    if (random) b *= g.RanField(i, j);
    b1out(i, j) = b;
  });
}

}  // namespace

void ErosionModuleState::ResetFirstCall() {
  firstCall = true;
  ciFirstCall = true;
}

ErosionModuleState& ErosionModule() { return g_erosion; }
void ResetErosionFirstCallFlags() { g_erosion.ResetFirstCall(); }

void LANDRIX_MYEROSION(Grid<double>& Erode_b1, Grid<double>& Erode_m1, Grid<double>& Erode_n1,
                       const ModelGrids& grids, const Grid<double>& ZStart, const RunFlags& flags,
                       bool& DirChanged, const Window& w, double, const ParameterBlock& p,
                       const LayerErodibility* layers) {
  ErosionModuleState& s = g_erosion;
  const std::int32_t modeErode = p.i(pn::ModeErode);
  if (modeErode < 0) support::MessageI(1, "Internal error 1 MYUSERFACTOR = ", modeErode);
  DirChanged = true;
  // Only the remainder modulo 20 selects the mode: ModeErode 23 runs as mode 3.
  const std::int32_t m = modeErode % 20;
  if (m > 4) support::MessageI(1, "ModeErode = ", modeErode, " is not defined");
  const double b1 = p.r(pn::b1), m1 = p.r(pn::m1), n1 = p.r(pn::n1);
  // Grids made here take Erode_b1's upper bounds as their extents.
  const int nx = Erode_b1.upper(1), ny = Erode_b1.upper(2);

  // Mode 4 skips the channel factor, Cover and the model files: b1 comes from the layer source
  // (0.0 without one), and the exponents are uniform.
  if (m == 4) {
    Loop{w}.each([&](int i, int j) {
      double b = 0.0;
      if (layers) b = s.firstCall ? layers->SurfaceLayerB1(i, j) : layers->FlowLayerB1(i, j);
      Erode_b1(i, j) = b;
    });
    FillExponents(Erode_m1, Erode_n1, w, m1, n1);
    s.firstCall = false;
    return;
  }

  if (m == 3) {
    EnsureGrid(Erode_m1, nx, ny, "Erode_m1", kRoutine);
    EnsureGrid(Erode_n1, nx, ny, "Erode_n1", kRoutine);
  }
  // On the first call b1 and the exponents start uniform. On later calls with ModeChanel 5 the
  // routine returns at once, so b1 keeps the previous call's values.
  if (s.firstCall) {
    FillUniform(Erode_b1, w, b1);
    FillExponents(Erode_m1, Erode_n1, w, m1, n1);
  } else if (p.i(pn::ModeChanel) == 5) {
    return;
  }

  if (flags.DeterministicChannels) {
    DeterministicFactor(Erode_b1, grids, flags, w, p);
  } else {
    // Only the stochastic factor needs this grid (recomputed on every call).
    EnsureGrid(s.tempA, nx, ny, "tempA", kRoutine);
    StochasticFactor(Erode_b1, s.tempA, grids, flags, w, p);
  }

  const double cover = p.r(pn::Cover);
  // Cover scales active nodes only, and the loop is skipped when Cover is exactly 1.
  if (cover != 1.0)
    Loop{w}.each([&](int i, int j) {
      if (!flags.UseDomain || Active(grids.Domain(i, j))) Erode_b1(i, j) *= cover;
    });

  bool absolute = false;
  switch (m) {
    case 1:
      if (s.firstCall) {
        RequireFile(p.name(pn::Erosion), "Error opening erosion file ", AskedByMode(p, pn::ModeErode, pn::Erosion));
        // The coefficients are read once per run and kept in the state for later calls.
        ReadErosionDepthCoefficients(p.name(pn::Erosion), s.c1, s.c2);
      }
      Loop{w}.each([&](int i, int j) {
        const double d = ZStart(i, j) - grids.Z(i, j);
        // Nodes not lowered since the run start keep b1. With c1 2, c2 1 and a drop of 0.5, b1 is
        // halved.
        if (d > 0.0) Erode_b1(i, j) = Erode_b1(i, j) / (s.c1 * std::pow(d, s.c2) + 1.0);
      });
      break;
    case 2:
      if (s.firstCall) {
        EnsureGrid(s.Region_b1, nx, ny, "Region_b1", kRoutine);
        Loop{w}.each([&](int i, int j) { s.Region_b1(i, j) = Erode_b1(i, j); });
        FillExponents(Erode_m1, Erode_n1, w, m1, n1);
        // Region_b1 is seeded with the first call's b1 (after the factor and Cover) before the
        // region reader overwrites it. Later calls copy Region_b1 over the freshly computed b1.
        RegionReaders().InputRegionErodibility(s.Region_b1, absolute, w, p);
      }
      Loop{w}.each([&](int i, int j) { Erode_b1(i, j) = s.Region_b1(i, j); });
      break;
    case 3:
      if (s.firstCall) {
        EnsureGrid(s.Region_b1, nx, ny, "Region_b1", kRoutine);
        EnsureGrid(s.Region_m1, nx, ny, "Region_m1", kRoutine);
        EnsureGrid(s.Region_n1, nx, ny, "Region_n1", kRoutine);
        Loop{w}.each([&](int i, int j) {
          s.Region_b1(i, j) = Erode_b1(i, j);
          s.Region_m1(i, j) = m1;
          s.Region_n1(i, j) = n1;
        });
        RegionReaders().InputRegionErosion(s.Region_b1, s.Region_m1, s.Region_n1, absolute, w, p);
      }
      Loop{w}.each([&](int i, int j) {
        Erode_b1(i, j) = s.Region_b1(i, j);
        Erode_m1(i, j) = s.Region_m1(i, j);
        Erode_n1(i, j) = s.Region_n1(i, j);
      });
      break;
    default:
      break;
  }
  // Cleared only at the end, so every first-call branch above sees the same value within one call.
  s.firstCall = false;
}

void LANDRIX_MyCIFactor(Grid<double>& F, double q, bool UseDomain, const Grid<std::int32_t>& Domain,
                        bool& firstCallOut, const Grid<double>& G, int nx, int ny, const Window& w,
                        const ParameterBlock& p) {
  ErosionModuleState& s = g_erosion;
  const std::int32_t mode = p.i(pn::ModeChanel);
  // firstCallOut is only ever set true here, never reset.
  if (s.ciFirstCall) firstCallOut = true;
  if (mode < 0) {
    support::Message(1, "Internal error in MyCIF");
  } else if (mode == 3) {
    if (s.ciFirstCall) {
      constexpr char kCI[] = "LANDRIX_MyCIFactor";
      EnsureGrid(s.Region_b5, nx, ny, "Region_b5", kCI);
      EnsureGrid(s.Region_m5, nx, ny, "Region_m5", kCI);
      EnsureGrid(s.Region_n5, nx, ny, "Region_n5", kCI);
      FillUniform(s.Region_b5, w, p.r(pn::b5));
      FillUniform(s.Region_m5, w, p.r(pn::m5));
      FillUniform(s.Region_n5, w, p.r(pn::n5));
      bool absolute = false;
      RegionReaders().InputRegionChannel(s.Region_b5, s.Region_m5, s.Region_n5, absolute, w, p);
    }
    Loop{w}.each([&](int i, int j) {
      if (UseDomain && !Active(Domain(i, j))) return;
      // With q 2, Region_m5 1.5, F 3 and G 4: 3^2 * 4^(0.5 * 2) = 9 * 4 = 36.
      F(i, j) = std::pow(F(i, j), q) * std::pow(G(i, j), (s.Region_m5(i, j) - 1.0) * q);
    });
  } else if (mode == 4) {
    support::MessageI(1, " ModeChannel = ", mode, " is not yet implemented");
  } else {
    support::MessageI(1, " ModeChannel = ", mode, " is not defined");
  }
  // The flag is cleared even after an undefined mode has been reported.
  s.ciFirstCall = false;
}

}  // namespace landrix
