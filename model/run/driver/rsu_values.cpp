// The value of every RSU output option at the nodes of the window.
#include <cmath>
#include <limits>

#include "areas.h"
#include "build_profile.h"
#include "downstream.h"
#include "rsu_output.h"

namespace landrix {

namespace {

// Each constant goes through float and is then widened, so it holds the single-precision value
// rather than the exact decimal. kDiagonal scales diagonal flows, kStabilitySlope is option 11's
// slope threshold, and kLogStart is option 6's starting minimum.
constexpr double kDiagonal = double(0.7071f);
constexpr double kStabilitySlope = double(0.001f);
constexpr double kLogStart = double(1.0e10f);

// The scale table starts at parameter number 21: number 21 reads entry 0, so any number below 21
// indexes outside it.
double Factor(int number) { return Program().scale[static_cast<std::size_t>(number - 21)]; }

// The b1 scale factor for erodibilities read from the layers (the early build writes them
// as stored).
double LayerB1Factor() { return support::ActiveBuildProfile().scaleLayerErodibilities ? Factor(pn::b1) : 1.0; }

// A power that has no value (NaN) where it has none: a negative power of 0, an exponent that
// is not finite (n1 = 0). So an infinite formula is always one beyond double precision.
double Power(double base, double exponent) {
  // For example, Power(0, -0.5) gives NaN rather than infinity, while Power(0, 2) still gives 0.
  if (!std::isfinite(exponent) || (base == 0.0 && exponent < 0.0)) return std::numeric_limits<double>::quiet_NaN();
  return std::pow(base, exponent);
}

// Nodes outside the holder's bounds read 0, so a holder smaller than the window yields 0 there.
// Integer holders such as BedRockDirections are widened to double.
template <class T>
double HolderAt(const grid::BoundedArray<T, 2>& h, int i, int j) {
  return h.contains(i, j) ? static_cast<double>(h(i, j)) : 0.0;
}

// Bundles the input, its grids and the window so that every option lambda shares one masking rule:
// a node is masked only when UseDomain is set and its Domain value is not active.
struct Walker {
  const RsuInput& in;
  const ModelGrids& g;
  const Window& w;
  bool masked(int i, int j) const { return in.UseDomain && !Active(g.Domain(i, j)); }
  // value(i, j) at every unmasked node of the window; masked nodes 0. A formula of powers
  // (`formula`) is 0 where it has no finite value.
  template <class F>
  void each(const ValueSlab& out, F value, bool formula = false) const {
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        if (masked(i, j))
          out(i, j) = 0.0f;
        else if (formula)
          out.putDefined(i, j, value(i, j));
        else
          out.put(i, j, value(i, j));
      }
  }
  template <class F>
  void defined(const ValueSlab& out, F value) const {
    each(out, value, true);
  }
};

// The node's number of layers, or 0 while layers are off.
int Layers(const RsuNodeState& s, int i, int j) { return s.LayerModeOn() ? s.LayerCount(i, j) : 0; }

// Layer numbers above the node's count read 0 without asking the store; this covers every layer
// while layers are off, because the count is then 0.
double LayerValue(const RsuNodeState& s, int option, int layer, int i, int j) {
  return layer <= Layers(s, i, j) ? s.LayerData(option, i, j, layer) : 0.0;
}

// Nodes without a finite logarithm (a product of 0 or below, or none) take the smallest
// one, as nodes of zero slope or area do. A product beyond double precision still has one.
void LogGullyPotential(const Walker& wk, double m1, double n1, const ValueSlab& out) {
  const ModelGrids& g = wk.g;
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  double smallest = kLogStart;
  for (int j = wk.w.j1; j <= wk.w.j2; ++j) {
    for (int i = wk.w.i1; i <= wk.w.i2; ++i) {
      // Masked nodes and nodes of zero slope or area are skipped here; the fill pass below gives
      // them the smallest logarithm.
      if (wk.masked(i, j) || g.s0(i, j) == 0.0 || g.Area(i, j) == 0.0) continue;
      const double product = Power(g.Area(i, j), m1) * Power(g.s0(i, j), n1);
      double v = std::log(product);
      // When the product overflows, the sum of logarithms is still finite. For example, Area
      // 1e200, m1 2 and s0 1 give an infinite product but v = 2·ln(1e200) ≈ 921.
      if (product == std::numeric_limits<double>::infinity())
        v = m1 * std::log(g.Area(i, j)) + n1 * std::log(g.s0(i, j));
      out.putDefined(i, j, std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN(), kNone);
      // smallest starts at kLogStart, so if no node gives a finite logarithm, every filled node
      // gets kLogStart itself.
      if (std::isfinite(v) && v < smallest) smallest = v;
    }
  }
  // The fill pass covers columns 1..Domain_X of the window's rows, and replaces the zero-area,
  // zero-slope, masked and NaN nodes.
  const int kx = wk.in.Sim_Parameters.i(pn::Domain_X);
  for (int j = wk.w.j1; j <= wk.w.j2; ++j)
    for (int i = 1; i <= kx; ++i)
      if (g.s0(i, j) == 0.0 || g.Area(i, j) == 0.0 || wk.masked(i, j) || std::isnan(out(i, j)))
        out(i, j) = static_cast<float>(smallest);
}

}  // namespace

// Codes handled in the switch return from it. The layer-indexed ranges 32..46 and 49..83 continue
// to the chained tests below. Any other code leaves out as it was and returns true.
bool RsuValues(int code, const RsuInput& in, RsuWork& work, const ValueSlab& out) {
  const ModelGrids& g = in.g;
  const Window& w = in.window;
  const ParameterBlock& p = in.Sim_Parameters;
  const Walker wk{in, g, w};
  const RsuNodeState& layers = in.nodes;
  const double m1 = p.r(pn::m1), n1 = p.r(pn::n1), m3 = p.r(pn::m3), b1 = p.r(pn::b1), b3 = p.r(pn::b3);
  const double dt = in.dt;
  const int modeRunoff = p.i(pn::ModeRunoff);
  // Writes the catchment average of q over the window into out; codes 2 and 10 then rewrite out in
  // place.
  auto average = [&](const auto& q) {
    CatchmentAverage(work.catchment, g.Direct, g.Domain, in.UseDomain, w, in.inflow, modeRunoff, q, out);
  };
  // Codes 2 and 10 scale the average and mask it afterwards.
  auto scaleAverage = [&](double factor) {
    // Reads the average already in out and overwrites it node by node, so masking happens after
    // averaging. For example, an average of 0.002 with dt 2 and factor 1000 gives 1.0.
    wk.each(out, [&](int i, int j) { return static_cast<double>(out(i, j)) / dt * factor; });
  };
  const RsuHolders& h = in.holders;
  switch (code) {
    case 1:
      // Erosion per unit time, in thousandths. For example, Sim_Erosion 0.003 with dt 0.5 gives 6.
      wk.each(out, [&](int i, int j) { return HolderAt(h.Sim_Erosion, i, j) / dt * 1000.0; });
      return true;
    case 2:
      average([&](int i, int j) { return HolderAt(h.Sim_Erosion, i, j); });
      scaleAverage(1000.0);
      return true;
    case 3:
      wk.each(out, [&](int i, int j) { return (g.Z(i, j) - in.ZStart(i, j)) * 1000.0; });
      return true;
    case 4:
      // Masking inside q makes masked nodes contribute 0 to the catchment average itself, not only
      // to the written values.
      average([&](int i, int j) { return wk.masked(i, j) ? 0.0 : (g.Z(i, j) - in.ZStart(i, j)) * 1000.0; });
      return true;
    case 5:
      wk.defined(out, [&](int i, int j) { return Power(g.Area(i, j), m1) * Power(g.s0(i, j), n1); });
      return true;
    case 6:
      LogGullyPotential(wk, m1, n1, out);
      return true;
    // Codes 7 and 8 write nothing yet still count as computed.
    case 7:
    case 8:
      return true;
    case 9:
      wk.each(out, [&](int i, int j) { return g.Sed(i, j) / dt * p.r(pn::BulkDen) * (-10000.0); });
      return true;
    case 10:
      average([&](int i, int j) { return g.Sed(i, j); });
      scaleAverage(p.r(pn::BulkDen) * (-10000.0));
      return true;
    case 11: {
      const double gridXY = p.r(pn::GridXY);
      // A GridXY of 1 gives the plain 0.001 threshold; otherwise the threshold scales with it, so
      // GridXY 10 gives 0.01.
      const double t = gridXY != 1.0 ? gridXY * kStabilitySlope : kStabilitySlope;
      wk.defined(out, [&](int i, int j) {
        const std::int32_t dir = g.Direct(i, j);
        const auto [di, dj] = DownstreamOrSelf(g.s0, i, j, dir);
        // Both this node's slope and the slope of the node DownstreamOrSelf returns must exceed t;
        // otherwise the value is 0.
        if (g.s0(i, j) <= t || g.s0(di, dj) <= t) return 0.0;
        double v = std::fabs(g.Sed(i, j) - g.Sed(di, dj)) / g.s0(i, j) / std::fabs(dt);
        // Direction codes of magnitude 10 or more are scaled by about 1/√2.
        if (std::abs(dir) >= 10) v *= kDiagonal;
        return v;
      });
      return true;
    }
    case 12:
      wk.defined(out, [&](int i, int j) { return Power(g.Area(i, j), (m1 * m3 - 1.0) / n1) * g.s0(i, j); });
      return true;
    case 13: {
      // The local-area grid stays in work across calls. It is reallocated only when the elevation
      // grid's extents change, and it is zeroed before each analysis.
      const int nx = g.Z.extent(1), ny = g.Z.extent(2);
      if ((!work.local.allocated() || work.local.extent(1) != nx || work.local.extent(2) != ny) &&
          !work.local.allocate(1, nx, 1, ny))
        throw std::bad_alloc();
      work.local.fill(0.0);
      AreaAnalysisLocal(work.local, g.Z, g.Direct, in.UseDomain, g.Domain, w);
      wk.defined(out, [&](int i, int j) {
        const double a = work.local(i, j);
        // A zero local area gives 0 rather than a negative power of 0.
        if (a == 0.0) return 0.0;
        return g.s0(i, j) * Power(g.Area(i, j), -(m1 * m3 - 1.0) / n1) * Power(a, -1.0 / n1);
      });
      return true;
    }
    case 14: {
      const double dZ = p.r(pn::dZ), dZn = p.r(pn::dZn);
      wk.defined(out, [&](int i, int j) {
        const double a = g.Area(i, j), s = g.s0(i, j);
        // Non-positive areas give 0 before the division by a.
        if (a <= 0.0) return 0.0;
        return dZ * Power(s, dZn) / a + Power(a, m3 * m1 - 1.0) * Power(b3, m1) * b1 * Power(s, n1);
      });
      return true;
    }
    case 15:
      wk.each(out, [&](int i, int j) { return HolderAt(g.DirWeights, i, j); });
      return true;
    case 16:
      wk.each(out, [&](int i, int j) { return g.Discharge(i, j); });
      return true;
    case 17:
      wk.each(out, [&](int i, int j) { return HolderAt(h.Sim_SM, i, j); });
      return true;
    case 18: case 19: case 21: case 22: case 23: {
      const support::DoubleHolder2D& src = code == 18   ? h.BedRockZ
                                           : code == 19 ? h.BedRockArea
                                           : code == 21 ? h.BedRockSlope
                                           : code == 22 ? h.Predictor_sed
                                                        : h.Corrector_sed;
      if (!src.allocated()) return false;
      wk.each(out, [&](int i, int j) { return HolderAt(src, i, j); });
      return true;
    }
    case 20:
      if (!h.BedRockDirections.allocated()) return false;
      wk.each(out, [&](int i, int j) { return HolderAt(h.BedRockDirections, i, j); });
      return true;
    case 24:
    case 25:
      if (!h.Predictor_sed.allocated() || !h.Corrector_sed.allocated()) return false;
      wk.each(out, [&](int i, int j) {
        const double pr = HolderAt(h.Predictor_sed, i, j), co = HolderAt(h.Corrector_sed, i, j);
        if (code == 24) return pr - co;
        return pr == 0.0 ? 0.0 : std::fabs((pr - co) / pr);
      });
      return true;
    case 26: {
      // A ModeErode or ModeRunoff of 20 or more turns the flux into a per-GridXY value.
      const bool physical = p.i(pn::ModeErode) >= 20 || modeRunoff >= 20;
      const double areaScale = Program().areaScale, slopeScale = Program().lengthScale;
      wk.defined(out, [&](int i, int j) {
        double b1p = b1, b3p = b3, m1p = m1, n1p = n1, m3p = m3;
        // With layers on, the top layer's options 202..206 replace the run's b1, b3, m1, n1 and
        // m3. The same scale factors then apply to either source.
        if (layers.LayerModeOn()) {
          b1p = layers.LayerData(202, i, j, 1);
          b3p = layers.LayerData(205, i, j, 1);
          m1p = layers.LayerData(203, i, j, 1);
          n1p = layers.LayerData(204, i, j, 1);
          m3p = layers.LayerData(206, i, j, 1);
        }
        b1p *= Factor(pn::b1);
        b3p *= Factor(pn::b3);
        m1p *= Factor(pn::m1);
        n1p *= Factor(pn::n1);
        m3p *= Factor(pn::m3);
        const double qs = b1p * Power(b3p * Power(g.Area(i, j) * areaScale, m3p), m1p) *
                          Power(g.s0(i, j) * slopeScale, n1p);
        return physical ? qs / p.r(pn::GridXY) : qs;
      });
      return true;
    }
    case 27:
    case 28:
      wk.each(out, [&](int i, int j) {
        double v = 0.0;
        // Codes 27 and 28 become inquiry codes 101 and 102; a failed inquiry writes 0 instead of
        // dividing by dt.
        return layers.SedimentFlux(code == 27 ? 101 : 102, i, j, v) ? v / dt : 0.0;
      });
      return true;
    case 29:
      wk.each(out, [&](int i, int j) {
        // The layer b1 takes LayerB1Factor, which may be 1; the run parameter b1 always takes its
        // scale factor.
        return layers.LayerModeOn() ? layers.LayerData(202, i, j, 1) * LayerB1Factor() : b1 * Factor(pn::b1);
      });
      return true;
    case 30:
      wk.each(out, [&](int i, int j) {
        return layers.LayerModeOn() ? layers.AtNode(302, i, j) * LayerB1Factor() : 0.0;
      });
      return true;
    case 31:
      wk.each(out, [&](int i, int j) { return static_cast<double>(Layers(layers, i, j)); });
      return true;
    // Code 47 writes every window node whatever UseDomain is: 1 for active Domain nodes and 0
    // otherwise.
    case 47:
      for (int j = w.j1; j <= w.j2; ++j)
        for (int i = w.i1; i <= w.i2; ++i) out(i, j) = Active(g.Domain(i, j)) ? 1.0f : 0.0f;
      return true;
    case 48:
      wk.each(out, [&](int i, int j) { return layers.LayerModeOn() ? layers.LayerData(303, i, j, 1) : 0.0; });
      return true;
    default:
      break;
  }
  // Codes 32..36 give layers 1..5 of option 202.
  if (code >= 32 && code <= 36) {
    wk.each(out, [&](int i, int j) { return LayerValue(layers, 202, code - 31, i, j) * LayerB1Factor(); });
  } else if (code >= 37 && code <= 41) {
    wk.each(out, [&](int i, int j) { return LayerValue(layers, 200, code - 36, i, j); });
  } else if (code >= 42 && code <= 46) {
    const int L = code - 41;
    wk.each(out, [&](int i, int j) {
      if (L > Layers(layers, i, j)) return 0.0;
      // Layer 1's thickness is Z less its option-200 value; layer L's is option 200 of layer L−1
      // less that of L. For example, Z 100 with values 98 and 95 gives thicknesses 2 and 3.
      if (L == 1) return g.Z(i, j) - layers.LayerData(200, i, j, 1);
      return layers.LayerData(200, i, j, L - 1) - layers.LayerData(200, i, j, L);
    });
  } else if (code >= 49 && code <= 53) {
    wk.each(out, [&](int i, int j) { return LayerValue(layers, 210, code - 48, i, j); });
  } else if (code >= 54 && code <= 58) {
    const int t = code - 53;
    wk.each(out, [&](int i, int j) {
      // Code 54 reads option 304 (tracer 1), up to code 58 reading option 308. Tracers beyond
      // NumberTracers give 0.
      return layers.LayerModeOn() && t <= layers.NumberTracers() ? layers.AtNode(303 + t, i, j) : 0.0;
    });
  } else if (code >= 59 && code <= 83) {
    const int m = code - 59;
    // Codes 59..83 cover five layers by five options: layer m/5+1 and option 211+m%5. For example,
    // code 66 gives m 7, which is layer 2, option 213.
    wk.each(out, [&](int i, int j) { return LayerValue(layers, 210 + m % 5 + 1, m / 5 + 1, i, j); });
  }
  return true;
}

}  // namespace landrix
