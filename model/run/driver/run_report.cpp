// The node pass of the run report: statistics of the surface and the CIF grid.
#include "run_report.h"

#include <cmath>

#include "active_nodes.h"
#include "build_profile.h"
#include "console.h"
#include "cputime.h"
#include "downstream.h"
#include "power.h"
#include "report_print.h"

namespace landrix {

namespace {

// Module state kept between reports: the power tables, the panels' work grids, the maximum-CIF
// location and the first-call flag.
RunReportState g_report;

// Values go through float and are widened to double, so they match single-precision constants.
constexpr double kChannel = double(0.85f);
constexpr double kOverlandChannel = double(0.005f);
constexpr double kNormalisedCif = double(0.0025f);
constexpr double kDiagonal = double(0.7071f);
constexpr double kStabilitySlope = double(0.001f);

// Widens [lo, hi] to include v. When lo starts above hi, as FluvialStability's 1e6 and -1e6 do,
// the first value sets both ends.
void Range(double v, double& lo, double& hi) {
  if (v < lo) lo = v;
  if (v > hi) hi = v;
}

// Reallocates only when the extents change but zeroes on every call, so nodes the pass skips read
// 0 in the panels.
void EnsureWork(Grid<double>& a, int nx, int ny) {
  if (!a.allocated() || a.extent(1) != nx || a.extent(2) != ny) {
    if (!a.allocate(1, nx, 1, ny)) throw std::bad_alloc();
  }
  a.fill(0.0);
}

struct Coefficients {
  double b5, b3, m3, m5, n5, oneOverAt, b1, m1, n1, dZ;
  int modeSoil;
  explicit Coefficients(const ParameterBlock& p)
      : b5(p.r(pn::b5)), b3(p.r(pn::b3)), m3(p.r(pn::m3)), m5(p.r(pn::m5)), n5(p.r(pn::n5)),
        oneOverAt(p.r(pn::OneOverAt)), b1(p.r(pn::b1)), m1(p.r(pn::m1)), n1(p.r(pn::n1)), dZ(p.r(pn::dZ)),
        modeSoil(p.i(pn::ModeSoil)) {}
};

// The channel value of an active window node, from its CIF.
double ChannelValue(const ModelGrids& g, const RunFlags& flags, const Coefficients& c, double cif, int i, int j) {
  // Deterministic channels take the Y grid directly. Otherwise a node is a channel (1) when
  // cif·oneOverAt exceeds 0.005; for example, cif 0.01 with oneOverAt 1 gives 1.
  if (flags.DeterministicChannels) return g.Y(i, j);
  return cif * c.oneOverAt > kOverlandChannel ? 1.0 : 0.0;
}

// The channel initiation function of a node of the given area and slope.
double NodeCif(const Coefficients& c, double area, double slope) {
  RunReportState& st = g_report;
  // Computes b5·(b3·area^m3)^m5·slope^n5 through the shared tables, so the exponents NodePass sets
  // must already be in place when Finish or the console line call this.
  return c.b5 * st.powerM5(c.b3 * st.powerM3(area)) * support::Power(slope, c.n5);
}

// Fills the panels' work grids too when `panels` is set.
void NodePass(const ModelGrids& g, const Grid<double>& SedWork, const Window& w, const RunFlags& flags,
              const Coefficients& c, bool panels, ReportStatistics& s) {
  RunReportState& st = g_report;
  // Each pass sets the exponents of the shared power tables before NodeCif or the loop reads them.
  st.powerM3.use(c.m3);
  st.powerM5.use(c.m5);
  st.powerM1.use(c.m1);
  st.powerInverseM1.use(1.0 / c.m1);
  const double b3PowerM3 = support::Power(c.b3, c.m3);
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (flags.UseDomain && !Active(g.Domain(i, j))) continue;
      const double a = g.Area(i, j);
      const double slope = g.s0(i, j);
      const double cif = NodeCif(c, a, slope);
      const double channel = ChannelValue(g, flags, c, cif, i, j);
      if (panels) {
        st.cif(i, j) = cif;
        st.channel(i, j) = channel;
      }

      if (cif > s.maxCif) {
        s.maxCif = cif;
        st.maxCifI = i;
        st.maxCifJ = j;
      }
      // Values below 0.85 count as overland. Exactly 0.85 joins the channel range but not
      // channelCount, which needs more than 0.85.
      if (channel < kChannel)
        Range(cif, s.overlandMin, s.overlandMax);
      else
        Range(cif, s.channelMin, s.channelMax);
      if (a > s.maxArea) s.maxArea = a;
      s.zSum += g.Z(i, j);
      s.sSum += slope;
      Range(g.Z(i, j), s.zMin, s.zMax);
      if (slope > s.sMax) s.sMax = slope;
      Range(g.Sed(i, j), s.sedMin, s.sedMax);
      // The diffusion maximum is tracked only when dZ is nonzero.
      if (c.dZ != 0.0 && std::fabs(g.dZdX2(i, j)) > s.maxDiffusion) s.maxDiffusion = std::fabs(g.dZdX2(i, j));
      if (c.modeSoil != 0) Range(g.SoilDepth(i, j), s.soilMin, s.soilMax);
      Range(SedWork(i, j), s.erodMin, s.erodMax);
      if (channel > kChannel) ++s.channelCount;
      ++s.n;

      // Zero-slope nodes add to neither the topographic index nor the minimum slope.
      if (slope != 0.0) {
        const double topo = cif / slope;
        if (panels) st.topoIndex(i, j) = topo;
        Range(topo, s.topoMin, s.topoMax);
        if (slope < s.sMin) s.sMin = slope;
      }
      // Estimates b3 as ((DischargeM1 / a^m1)·m3)^(1/m1), giving 0 where the area is 0.
      const double b3 = a != 0.0 ? st.powerInverseM1((g.DischargeM1(i, j) / st.powerM1(a)) * c.m3) : 0.0;
      if (panels) st.third(i, j) = b3;
      Range(b3, s.b3Min, s.b3Max);
      s.fluvialSum += st.powerM1(b3PowerM3 * a) * c.b1 * support::Power(slope, c.n1);
    }
  }
}

// Fixed nodes leave the node count and the sums, whether or not they are active; their
// channel value is that of the node pass (0 where it did not pass).
void Finish(const ModelGrids& g, const Window& w, const RunFlags& flags, const FixedPoints& fixed,
            const Coefficients& c, ReportStatistics& s) {
  // n loses every fixed point, including those outside the grid or inactive. The sums lose only
  // fixed points that lie inside the grid, up to kMaxFixedPoints of them.
  long long n = s.n - fixed.NFixed;
  const auto count = static_cast<std::size_t>(std::max(0, std::min<int>(fixed.NFixed, kMaxFixedPoints)));
  for (std::size_t k = 0; k < count; ++k) {
    // Fixed-point indices are taken by magnitude.
    const int i = std::abs(fixed.FixedI[k]);
    const int j = std::abs(fixed.FixedJ[k]);
    if (!g.Z.contains(i, j)) continue;
    s.sSum -= g.s0(i, j);
    s.zSum -= g.Z(i, j);
    const bool passed = IsActiveNode(w, flags.UseDomain, g.Domain, i, j);
    // Only fixed nodes that the pass visited can have added to channelCount, so only they are
    // recomputed and removed.
    if (passed && ChannelValue(g, flags, c, NodeCif(c, g.Area(i, j), g.s0(i, j)), i, j) > kChannel)
      --s.channelCount;
  }
  // For example, overlandMax 0.004 with oneOverAt 1 gives 0.004/0.0025 = 1.6.
  s.normalisedCif = s.overlandMax * c.oneOverAt / kNormalisedCif;
  // With no node left the means are undefined and print as 0.
  if (n > 0) {
    const double dn = static_cast<double>(n);
    s.meanSlope = s.sSum / dn;
    s.meanZ = s.zSum / dn;
    s.drainageDensity = static_cast<double>(s.channelCount) / dn;
    s.otherStability = s.fluvialSum / dn;
    const double range = s.zMax - s.zMin;
    // Gives (mean Z − zMin)/range. For example, zSum 300 over 3 nodes with zMin 90 and zMax 120
    // gives 10/30 ≈ 0.333.
    if (range != 0.0) s.hypsometric = ((s.zSum - dn * s.zMin) / range) / dn;
  }
  s.nodes = n;
}

// Fluvial stability number of every active node of the window, into the third work grid.
void FluvialStability(const ModelGrids& g, const Window& w, bool UseDomain, double gridXY, double dt,
                      double& lo, double& hi) {
  // Overwrites the b3 estimates NodePass left in the third grid.
  Grid<double>& out = g_report.third;
  const double threshold = kStabilitySlope * gridXY;
  // If no node passes the slope test, lo and hi stay at 1e6 and -1e6.
  lo = 1e6;
  hi = -1e6;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      // Every window node is zeroed first, masked ones included.
      out(i, j) = 0.0;
      if (UseDomain && !Active(g.Domain(i, j))) continue;
      const std::int32_t code = g.Direct(i, j);
      const auto [di, dj] = DownstreamOrSelf(g.s0, i, j, code);
      if (g.s0(i, j) <= threshold || g.s0(di, dj) <= threshold) continue;
      double v = std::fabs(g.Sed(i, j) - g.Sed(di, dj)) / g.s0(i, j) / std::fabs(dt);
      if (std::abs(code) >= 10) v *= kDiagonal;
      out(i, j) = v;
      Range(v, lo, hi);
    }
  }
}

// C++ keeps the sign of the remainder: 23 gives 3, and -3 gives -3.
int Remainder20(int mode) { return mode % 20; }

void Panels(const ModelGrids& g, const Grid<double>& SedWork, const Window& w, const RunFlags& flags,
            const ParameterBlock& p, const ReportStatistics& s, const ReportNumbers& numbers) {
  const int kx = p.i(pn::Domain_X);
  const int ky = p.i(pn::Domain_Y);
  const int modeErode = p.i(pn::ModeErode);
  const double areaScale = Program().areaScale;
  const double slopeScale = Program().lengthScale;
  const bool mask = flags.UseDomain;
  // A maximum slope of 0 gives the slope panel a top of 1e10.
  const double slopeMax = s.sMax == 0.0 ? 1e10 : s.sMax;
  // On the first call only, remainder-3 modes show erodibility and the third grid, which still
  // holds the b3 estimates at this point.
  if (g_report.firstCall) {
    if (Remainder20(modeErode) == 3)
      GridPanelDisplay(SedWork, s.erodMin, s.erodMax, " Erodibility", mask, g.Domain, kx, ky, 1.0);
    if (Remainder20(p.i(pn::ModeRunoff)) == 3)
      GridPanelDisplay(g_report.third, s.b3Min, s.b3Max, " Approx. b3", mask, g.Domain, kx, ky, 1.0);
    g_report.firstCall = false;
  }
  double fluvialMin = 0.0, fluvialMax = 0.0;
  // Must follow the b3 panel, because this rewrites the third grid with stability numbers.
  FluvialStability(g, w, mask, p.r(pn::GridXY), numbers.dt, fluvialMin, fluvialMax);
  GridPanelDisplay(g_report.channel, 0.0, 1.0, "  Channels", mask, g.Domain, kx, ky, 1.0);
  GridPanelDisplay(g_report.cif, 0.0, s.maxCif, "  Nondimensional Channel Initiation FUNCTION", mask, g.Domain, kx, ky,
                   1.0);
  GridPanelDisplay(g.Hill_Channel_Factor, -double(1e-5f), double(1e-5f), "  Hillslope-Channel Factor", mask,
                   g.Domain, kx, ky, 1.0);
  if (modeErode < 0 || Remainder20(modeErode) == 1)
    GridPanelDisplay(SedWork, s.erodMin, s.erodMax, " Erodibility", mask, g.Domain, kx, ky, 1.0);
  GridPanelDisplay(g.s0, s.sMin, slopeMax, "  Slope", mask, g.Domain, kx, ky, slopeScale);
  GridPanelDisplay(g.Z, s.zMin, s.zMax, "  Elevations", mask, g.Domain, kx, ky, 1.0);
  GridPanelDisplay(g.Area, 1.0, s.maxArea, "  Areas", mask, g.Domain, kx, ky, areaScale);
  if (p.i(pn::ModeSoil) != 0) {
    GridPanelDisplay(g.SoilDepth, s.soilMin, s.soilMax, "  Soil Depths", mask, g.Domain, kx, ky, 1.0);
    GridPanelDisplay(g_report.topoIndex, s.topoMin, s.topoMax, "  Topographic Index", mask, g.Domain, kx, ky,
                     areaScale / slopeScale);
  }
  GridPanelDisplay(g_report.third, fluvialMin, fluvialMax, "  Fluvial Stability No", mask, g.Domain, kx, ky, 1.0);
  DirectionPanelDisplay(g.Direct, mask, g.Domain, kx, ky);
  support::ReportProgress(numbers.blockStart);
}

}  // namespace

RunReportState& RunReportModule() { return g_report; }
void ResetRunReportFirstCallFlag() { g_report.ResetFirstCall(); }

void RunReportPanels(const ModelGrids& g, const Grid<double>& SedWork, const Window& window, const RunFlags& flags,
                     const FixedPoints& fixed, const RegionList& regions, const ParameterBlock& Sim_Parameters,
                     const ReportNumbers& numbers) {
  const int nx = g.Z.extent(1), ny = g.Z.extent(2);
  // A negative StatsTime turns the panels and their work grids on.
  const bool panels = Sim_Parameters.i(pn::StatsTime) < 0;
  if (panels) {
    EnsureWork(g_report.cif, nx, ny);
    EnsureWork(g_report.channel, nx, ny);
    EnsureWork(g_report.topoIndex, nx, ny);
    EnsureWork(g_report.third, nx, ny);
  }
  const Coefficients c(Sim_Parameters);
  ReportStatistics s;
  s.pits = PitAnalysis(g.Direct, g.s0, fixed, flags.UseDomain, g.Domain, Sim_Parameters.i(pn::Domain_X),
                       Sim_Parameters.i(pn::Domain_Y));
  // NodePass must run before Finish: Finish subtracts from its sums and calls NodeCif with the
  // tables NodePass set.
  NodePass(g, SedWork, window, flags, c, panels, s);
  Finish(g, window, flags, fixed, c, s);
  // The maximum-CIF location lives in the module, so it carries over from earlier reports.
  s.maxCifI = g_report.maxCifI;
  s.maxCifJ = g_report.maxCifJ;
  RunReport(ReportLabel(Sim_Parameters.i(pn::ModeMCarlo), numbers.simulation, numbers.blockStart), s, numbers,
            Sim_Parameters, regions);
  if (support::ActiveBuildProfile().cifLocationAsReals) {
    // Straight to the console, past the logs. Before any node has had a positive CIF the
    // record holds no node of the grid: its value is then 0.
    const int i = g_report.maxCifI, j = g_report.maxCifJ;
    // Recomputes the CIF at the stored location, giving 0 unless that node is active in the
    // window.
    const double cif = IsActiveNode(window, flags.UseDomain, g.Domain, i, j) ? NodeCif(c, g.Area(i, j), g.s0(i, j)) : 0.0;
    support::ConsoleWrite(rio::FreeRecord().text("CIF").d(cif).i(i).i(j).str());
  }
  if (panels) Panels(g, SedWork, window, flags, Sim_Parameters, s, numbers);
  // The report block is out before the run works on.
  support::ConsoleFlush();
}

}  // namespace landrix
