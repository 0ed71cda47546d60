// The cumulative area distribution: sorted catchment areas, the curve sampled at ten bin
// areas per decade with its log slopes, and the raw curve node by node.
#include <array>
#include <cmath>

#include "flow_paths.h"
#include "heap_sort.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

constexpr std::array<float, 10> kBinFactors = {1.0f, 1.26f, 1.58f, 2.0f, 2.51f, 3.16f, 4.0f, 5.0f, 6.31f, 8.0f};

// (ln f1 - ln f0) / (ln a1 - ln a0); 0 where the two log areas are equal (a bin area
// written twice) instead of an infinite slope.
float LogSlope(float f1, float f0, float a1, float a0) {
  const float run = std::log(a1) - std::log(a0);
  if (run == 0.0f) return 0.0f;
  return (std::log(f1) - std::log(f0)) / run;
}

}  // namespace

void CadBinAreas(int n, std::vector<float>& B) {
  B.clear();
  const auto top = static_cast<float>(n);
  for (float decade = 1.0f;; decade *= 10.0f)
    for (const float t : kBinFactors) {
      const float b = t * decade;
      if (b > top) {
        B.push_back(top);
        return;
      }
      B.push_back(b);
    }
}

bool CumulativeAreaCurve(const Dataset& d, CadWork& w, bool raw, CadCurve& c) {
  c = CadCurve{};
  w.A.clear();
  for (int k = 1; k <= d.NodeCount; ++k)
    if (AbsCode(d.Direct(k)) != kCodeOutside) w.A.push_back(static_cast<float>(d.Area(k)));
  const int n = static_cast<int>(w.A.size());
  c.n = n;
  c.MinimumPoints = n / 200;
  CadBinAreas(n, w.B);
  if (n < 1) return false;
  HeapSortReal(n, std::span(w.A));

  const auto fn = static_cast<float>(n);
  auto X = [&](int k) { return w.A[static_cast<std::size_t>(k - 1)]; };
  auto F = [&](int k) { return static_cast<float>(n - k + 1); };
  auto B = [&](int k) { return w.B[static_cast<std::size_t>(k - 1)]; };
  c.pits = X(n) != fn;
  c.points.push_back({X(1), F(1), X(1) / fn, 1.0f});

  // The averaged curve: each bin area passed is interpolated between the last distinct
  // area below it and the current one.
  const int bins = static_cast<int>(w.B.size());
  float lastX = 1.0f, lastF = fn, prevA = 1.0f, prevF = fn;
  int j = 1;
  for (int k = 1; k <= n; ++k) {
    const float x = X(k);
    while (j < bins && B(j + 1) < x) {
      const float b = B(j + 1);
      const float Fb = lastF + (b - lastX) * (F(k) - lastF) / (x - lastX);
      c.points.push_back({b, Fb, b / fn, Fb / fn});
      const float m = (prevA + b) / 2.0f;
      c.slopes.push_back({m, LogSlope(Fb, prevF, b, prevA), m / fn});
      prevA = b;
      prevF = Fb;
      ++j;
    }
    if (x > lastX) {
      lastX = x;
      lastF = F(k);
    }
  }
  // The bin areas beyond the first one at or above the largest area; that one is skipped.
  for (int t = j + 2; t <= bins; ++t) {
    const float b = B(t);
    c.points.push_back({b, 1.0f, b / fn, 1.0f / fn});
    const float m = (prevA + b) / 2.0f;
    c.slopes.push_back({m, -100.0f, m / fn});
    prevA = b;
  }

  if (!raw) return true;
  int e = 1;   // first index of the current area value
  for (int k = 1; k <= n - 1; ++k) {
    if (X(k + 1) == X(k)) continue;
    const float s = LogSlope(F(k + 1), F(e), X(k + 1), X(e));
    if (e == 1) c.rawSlopes.push_back({X(1), s, 0.0f});
    c.rawSlopes.push_back({(X(k + 1) + X(e)) / 2.0f, s, 0.0f});
    e = k + 1;
  }
  c.rawPoints = n - 1;
  if (e != n) {
    // The largest area is shared: its run of equal areas has no finite slope.
    c.rawPoints = n;
    c.rawSlopes.push_back({X(n), 0.0f, 0.0f});
  }
  return true;
}

}  // namespace kimbo
