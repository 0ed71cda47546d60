// The mean of a quantity over each node and every node that drains to it, for the RSU
// output's spatially averaged columns.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "grid.h"
#include "model_state.h"

namespace landrix {

// A quantity's column of the RSU value block: single-precision values of nodes 1..nx by
// 1..ny. `undefined`, when given, counts the nodes where a formula had no finite value.
struct ValueSlab {
  float* data = nullptr;
  int nx = 0;
  long long* undefined = nullptr;
  float& operator()(int i, int j) const {
    return data[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(nx) * static_cast<std::size_t>(j - 1)];
  }
  // A finite value beyond single precision is kept as the largest one of its sign; a value
  // that is not finite is left for the writer's check.
  void put(int i, int j, double v) const {
    float f = static_cast<float>(v);
    if (std::isinf(f) && std::isfinite(v)) f = std::copysign(std::numeric_limits<float>::max(), f);
    (*this)(i, j) = f;
  }
  // A formula's value, which has none at some nodes (NaN: a fractional power of a value below
  // 0, a negative power of 0): those get `otherwise` and are counted. An infinite value is one
  // beyond double precision (the formulas give NaN where they have none) and is kept as the
  // largest value of its sign, as one beyond single precision is.
  void putDefined(int i, int j, double v, float otherwise = 0.0f) const {
    if (std::isinf(v)) return put(i, j, std::copysign(std::numeric_limits<double>::max(), v));
    if (!std::isnan(v)) return put(i, j, v);
    if (undefined != nullptr) ++*undefined;
    (*this)(i, j) = otherwise;
  }
};

// Work arrays of the averaging, kept between calls. The node counts are its own: the
// model's Area grid is never touched.
struct CatchmentWork {
  Grid<double> A, S;
  Grid<std::int32_t> N;
  std::vector<std::array<int, 2>> sources;
};

// Writes the average of q(i, j) over each node's catchment into the window of `out`
// (0.0 where the node count is not positive). With ModeRunoff 2 an inflow point adds its
// first value to its node's count. Walks follow Direct inside the window; a code that
// names no neighbour or a step out of the window ends a walk.
template <class Quantity>
void CatchmentAverage(CatchmentWork& work, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                      bool UseDomain, const Window& w, const InflowList& inflow, int modeRunoff,
                      const Quantity& q, const ValueSlab& out);

namespace detail {
// The node (i, j) drains to inside the window, or false.
bool NextInWindow(const Grid<std::int32_t>& Direct, const Window& w, int i, int j, int& ni, int& nj);
void PrepareCatchmentWork(CatchmentWork& work, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                          bool UseDomain, const Window& w, const InflowList& inflow, int modeRunoff);
}  // namespace detail

template <class Quantity>
void CatchmentAverage(CatchmentWork& work, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                      bool UseDomain, const Window& w, const InflowList& inflow, int modeRunoff,
                      const Quantity& q, const ValueSlab& out) {
  detail::PrepareCatchmentWork(work, Direct, Domain, UseDomain, w, inflow, modeRunoff);
  Grid<double>& A = work.A;
  Grid<double>& S = work.S;
  Grid<std::int32_t>& N = work.N;
  // Each node is passed on at most once, so no walk is longer than the window.
  const long long limit = static_cast<long long>(w.i2 - w.i1 + 1) * (w.j2 - w.j1 + 1);
  for (const auto& [si, sj] : work.sources) {
    S(si, sj) = q(si, sj);
    int i = si, j = sj;
    for (long long steps = 0; steps < limit; ++steps) {
      int ni = 0, nj = 0;
      if (!detail::NextInWindow(Direct, w, i, j, ni, nj)) break;
      A(ni, nj) += A(i, j);
      S(ni, nj) += S(i, j);
      if (N(ni, nj) != 1) {
        --N(ni, nj);
        break;
      }
      N(ni, nj) = 0;
      S(ni, nj) += q(ni, nj);
      i = ni;
      j = nj;
    }
  }
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) out.put(i, j, A(i, j) > 0.0 ? S(i, j) / A(i, j) : 0.0);
}

}  // namespace landrix
