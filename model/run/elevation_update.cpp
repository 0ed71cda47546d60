#include "elevation_update.h"

#include <cmath>

#include "active_nodes.h"
#include "holders.h"
#include "power.h"

namespace landrix {

namespace {

FiniteState g_finite;

constexpr int kNoChannelModel = 5;
constexpr double kChannelGrowth = double(1.0E-4f);

// The array is made for the grids' extents, again when they have changed.
void EnsureAreaTerm(FiniteState& s, int nx, int ny) {
  Grid<double>& t = s.AreaTermFinite;
  if (t.allocated() && t.extent(1) == nx && t.extent(2) == ny) return;
  if (!t.allocate(1, nx, 1, ny)) support::AllocationError("AreaTermFinite", "LANDRIX_Finite");
  s.areaTermCurrent = false;
}

// K * Area^(m3 m5) with K = b5 * b3^m5; an area of exactly 1 needs no power.
struct AreaTermOf {
  double k;
  WholeNumberPowers& power;
  AreaTermOf(FiniteState& s, const ParameterBlock& p)
      : k(p.r(pn::b5) * support::Power(p.r(pn::b3), p.r(pn::m5))), power(s.areaPowers) {
    power.use(p.r(pn::m3) * p.r(pn::m5));
  }
  double operator()(double area) { return area == 1.0 ? k : k * power(area); }
};

}  // namespace

FiniteState& FiniteModuleState() { return g_finite; }

void ResetFiniteFirstCallFlags() { g_finite.ResetFirstCall(); }

void SeedChannelInitiation(ModelGrids& g, const Window& w, const RunFlags& flags, const ParameterBlock& p) {
  if (!flags.DeterministicChannels || p.i(pn::ModeChanel) == kNoChannelModel) return;
  AreaTermOf termOf(g_finite, p);
  const double n5 = p.r(pn::n5);
  ForEachActiveNode(w, flags.UseDomain, g.Domain, [&](int i, int j) {
    g.CIF(i, j) = support::Power(g.s0(i, j), n5) * termOf(g.Area(i, j));
  });
}

void LANDRIX_Finite(bool DirectionsChanged, double a, double dt, ModelGrids& g, Grid<double>& Yc,
                    const Grid<double>& dZ, const Window& w, const RunFlags& flags, const ParameterBlock& p) {
  FiniteState& s = g_finite;
  if (!flags.DeterministicChannels) {
    ForEachActiveNode(w, flags.UseDomain, g.Domain, [&](int i, int j) { g.Z(i, j) += dZ(i, j); });
    return;
  }

  const bool noChannels = p.i(pn::ModeChanel) == kNoChannelModel;
  const bool keep = s.keepAreaTerm;
  // The area term is only kept where channels grow and a later call may reuse it.
  if (!keep) s.AreaTermFinite.release();
  if (!noChannels && keep) EnsureAreaTerm(s, g.Z.extent(1), g.Z.extent(2));
  // Computed again (in the same pass) after a change of directions.
  const bool refresh = !noChannels && (DirectionsChanged || !s.areaTermCurrent || !keep);
  AreaTermOf termOf(s, p);

  const double n5 = p.r(pn::n5), oneOverAt = p.r(pn::OneOverAt), rate = p.r(pn::DTime);
  const double decay = a - 1.0;
  Grid<double>& areaTerm = s.AreaTermFinite;
  const int n = w.i2 - w.i1 + 1;
  if (n > 0) s.slopePowers.resize(static_cast<std::size_t>(n));
  for (int j = w.j1; j <= w.j2 && n > 0; ++j) {
    // Row pointers: each grid keeps its own layout.
    const std::int32_t* domain = &g.Domain(w.i1, j);
    const auto inSet = [&](int k) { return !flags.UseDomain || Active(domain[k]); };
    double *z = &g.Z(w.i1, j), *cif = &g.CIF(w.i1, j), *yc = &Yc(w.i1, j);
    const double* change = &dZ(w.i1, j);
    if (noChannels) {
      for (int k = 0; k < n; ++k) {
        if (!inSet(k)) continue;
        cif[k] = 0.0;
        yc[k] = 0.0;
        z[k] += change[k];
      }
      continue;
    }
    // The row's slope powers first, back to back: the calls then overlap.
    double* slopePower = s.slopePowers.data();
    const double* slope = &g.s0(w.i1, j);
    for (int k = 0; k < n; ++k)
      if (inSet(k)) slopePower[k] = support::Power(slope[k], n5);
    const double* area = &g.Area(w.i1, j);
    double* kept = keep ? &areaTerm(w.i1, j) : nullptr;
    for (int k = 0; k < n; ++k) {
      if (!inSet(k)) continue;
      // The growth term uses the CIF of the previous step.
      const double c = cif[k];
      const double y = yc[k];
      double term;
      if (!keep) {
        term = termOf(area[k]);
      } else {
        if (refresh) kept[k] = termOf(area[k]);
        term = kept[k];
      }
      cif[k] = slopePower[k] * term;
      yc[k] = y + (y * y / (9.0 * (y * y) + 1.0) + decay * y + oneOverAt * c + kChannelGrowth) * rate * dt;
      z[k] += change[k];
    }
  }
  if (refresh) s.areaTermCurrent = true;
}

}  // namespace landrix
