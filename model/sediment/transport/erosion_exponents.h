// The exponents m1 and n1 of the transport law as the solvers read them: grids only where
// the erosion model varies them by node, otherwise one value for every node.
#pragma once

#include <array>
#include <cstddef>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

struct ErosionExponents {
  double m1 = 0.0, n1 = 0.0;             // every node's values when no grids are kept
  const Grid<double>* m1Grid = nullptr;  // per-node values (both grids or neither)
  const Grid<double>* n1Grid = nullptr;
  bool perNode() const { return m1Grid != nullptr; }
};

// The grids when kept; otherwise the parameters' m1 and n1, which the erosion model gives
// every node in the modes that keep no grids.
inline ErosionExponents ExponentsOf(const ModelGrids& g, const ParameterBlock& p) {
  if (g.Erode_m1.allocated() && g.Erode_n1.allocated()) return {0.0, 0.0, &g.Erode_m1, &g.Erode_n1};
  return {p.r(pn::m1), p.r(pn::n1), nullptr, nullptr};
}

// Readers of one exponent, chosen once per call so that no node tests which one it has.
// (i, j) reads a node; data() and row(i, j) give something indexed by offset.
struct GridValues {
  const Grid<double>& g;
  double operator()(int i, int j) const { return g(i, j); }
  const double* data() const { return g.data(); }
  const double* row(int i, int j) const { return &g(i, j); }
  bool sameLayout(const std::array<int, 4>& layout) const { return g.bounds() == layout; }
};
struct OneValue {
  double v;
  double operator()(int, int) const { return v; }
  double operator[](std::size_t) const { return v; }
  OneValue data() const { return *this; }
  OneValue row(int, int) const { return *this; }
  bool sameLayout(const std::array<int, 4>&) const { return true; }
};

// Calls body(m1, n1) with the readers the exponents need.
template <class Body>
void WithExponents(const ErosionExponents& e, Body&& body) {
  if (e.perNode())
    body(GridValues{*e.m1Grid}, GridValues{*e.n1Grid});
  else
    body(OneValue{e.m1}, OneValue{e.n1});
}

}  // namespace landrix
