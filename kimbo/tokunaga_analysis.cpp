// Tokunaga statistics: how many stream runs of each Strahler order join runs of each higher
// order, with the mean area, length, slope and drop of the joining runs.
#include "flow_paths.h"
#include "network_statistics.h"
#include "recordio.h"
#include "stream_run_walk.h"
#include "tokunaga_tables.h"

namespace kimbo {
namespace {

bool InTables(std::int32_t order) { return order >= 1 && order <= kTokunagaMaxOrder; }

// Counts each stream run that ends by joining a run of another order, and in N every run
// of each order, those that end where the flow ends (at an outlet or a pit) too: with
// several outlets the runs of the highest order end at no junction.
void CountJoins(KimboState& s, const Dataset& d, TokunagaTables& t) {
  struct Joins {
    const Dataset& d;
    const NodeArray<std::int32_t>& order;
    TokunagaTables& t;
    void run(int cur, int next, float length, float drop) {
      const std::int32_t j = AbsCode(order(cur)), i = AbsCode(order(next));
      if (!InTables(i) || !InTables(j)) return;
      const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
      t.T[ui][uj] += 1.0f;
      t.A[ui][uj] += static_cast<float>(cur <= d.Area.count() ? d.Area(cur) : 0);
      t.L[ui][uj] += length;
      if (length != 0.0f) t.S[ui][uj] += drop / length;
      t.D[ui][uj] += drop;
      t.N[uj] += 1;
    }
    void last(int cur, float, float) {
      const std::int32_t j = AbsCode(order(cur));
      if (InTables(j)) t.N[static_cast<std::size_t>(j)] += 1;
    }
  } visitor{d, s.StrahlerOrder, t};
  WalkStreamRuns(s.console, d, s.StrahlerOrder, visitor);
}

// Counts to Tokunaga values, sums to means, then the sub-diagonal means and K.
void Normalise(int H, TokunagaTables& t) {
  for (int i = 2; i <= H; ++i)
    for (int j = 1; j <= H - 1; ++j) {
      const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
      float& T = t.T[ui][uj];
      if (T == 0.0f) {
        t.A[ui][uj] = t.L[ui][uj] = t.S[ui][uj] = t.D[ui][uj] = 0.0f;
        continue;   // no joining runs: T stays 0
      }
      t.A[ui][uj] /= T;
      t.L[ui][uj] /= T;
      t.S[ui][uj] /= T;
      t.D[ui][uj] /= T;
      if (t.N[ui] != 0) T /= static_cast<float>(t.N[ui]);
      if (j == i - 1) T -= 2.0f;   // the two runs that form each run of order i
    }

  float all = 0.0f;
  // Mean of T(j + k, j) over j = 1..last.
  auto diagonalMean = [&](int k, int last, bool addToAll) {
    float sum = 0.0f;
    for (int j = 1; j <= last; ++j) {
      const float v = t.T[static_cast<std::size_t>(j + k)][static_cast<std::size_t>(j)];
      sum += v;
      if (addToAll) all += v;
    }
    return sum / static_cast<float>(last);
  };
  for (int k = 1; k <= H - 1; ++k) t.E[static_cast<std::size_t>(k)] = diagonalMean(k, H - k, true);
  for (int k = 1; k <= H - 2; ++k) t.Elow[static_cast<std::size_t>(k)] = diagonalMean(k, H - 1 - k, false);

  // Mean ratio of successive entries of e over k = 1..n - 1, skipping zero divisors.
  auto meanRatio = [](const std::array<float, kTokunagaMaxOrder + 1>& e, int n) {
    float sum = 0.0f;
    for (int k = 1; k <= n - 1; ++k) {
      const auto u = static_cast<std::size_t>(k);
      if (e[u] != 0.0f) sum += e[u + 1] / e[u];
    }
    return sum / static_cast<float>(n - 1);
  };
  t.Khigh = H < 3 ? 0.0f : meanRatio(t.E, H - 1);
  t.Klow = H < 4 ? 0.0f : meanRatio(t.Elow, H - 2);
  const int cells = H * (H - 1) / 2;
  t.meanE = cells > 0 ? all / static_cast<float>(cells) : 0.0f;
}

}  // namespace

void TokunagaAnalysis(KimboState& s, const Dataset& d) {
  s.out.banner(rio::FreeRecord().text(" -- Tokunaga analysis").str());
  const int H = s.MaxStrahlerOrder;
  if (H > kTokunagaMaxOrder) {
    s.console.line(rio::FreeRecord().text(" Order of network = ").i(H).text(" is larger THEN can be handled").str());
    s.console.line(rio::FreeRecord().text(" by the Tokunaga analysis routine = ").i(kTokunagaMaxOrder).str());
    return;
  }
  if (s.StrahlerOrder.count() < d.NodeCount) s.StrahlerOrder.resize(d.NodeCount);
  TokunagaTables t;
  CountJoins(s, d, t);
  Normalise(H, t);

  ReportOutput& out = s.out;
  TokunagaMeans(out, &ReportOutput::report, H, t);
  PrintTokunagaMatrix(out, &ReportOutput::screen, H, t.A, "Stream Area");
  PrintTokunagaMatrix(out, &ReportOutput::screen, H, t.L, "Stream Length");
  PrintTokunagaMatrix(out, &ReportOutput::screen, H, t.S, "Stream Slope");
  PrintTokunagaMatrix(out, &ReportOutput::screen, H, t.D, "Stream Drop");
  PrintTokunagaMatrix(out, &ReportOutput::log, H, t.S, "Stream Slope");
  PrintTokunagaMatrix(out, &ReportOutput::log, H, t.L, "Stream Length");
  PrintTokunagaMatrix(out, &ReportOutput::log, H, t.A, "Stream Area");
  PrintTokunagaMatrix(out, &ReportOutput::log, H, t.D, "Stream Drop");
}

}  // namespace kimbo
