// Row-by-row routing of the solvers' fluxes: within each row every node of the node set
// first loses its own flux Qp (and gains its derivative Jb), then every node of the row
// hands Qp and Jb to its receivers. The order of the sums follows from this organisation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "power.h"
#include "shared_terms.h"
#include "transport_state.h"

namespace landrix {

struct NodeFlux {
  double Qp = 0.0;  // outgoing flux less the threshold, never negative
  double Jb = 0.0;  // its derivative in the node's own elevation
};

// Qp = b X - threshold (0 when negative) and Jb = b J, with X = M S^n and J its derivative;
// Sn is S^n.
inline NodeFlux TransportFluxOfPower(double b, double M, double S, double Sn, double n, double width,
                                     double threshold) {
  const double X = M * Sn;
  double J;
  if (n == 1.0)
    J = width * M;
  else if (S == 0.0)
    J = 0.0;
  else
    J = n * width * X / S;
  NodeFlux f{b * X - threshold, b * J};
  if (f.Qp < 0.0) f.Qp = 0.0;
  return f;
}
inline NodeFlux TransportFlux(double b, double M, double S, double n, double width, double threshold) {
  return TransportFluxOfPower(b, M, S, support::Power(S, n), n, width, threshold);
}

// Hands a node's flux to its D8 receiver.
struct PassD8 {
  const Grid<std::int32_t>& Direct;
  void operator()(Grid<double>& Sed, Grid<double>* Dsed, int i, int j, const NodeFlux& f) const {
    const std::int32_t d = Direct(i, j);
    const int ti = i + StepI(d), tj = j + StepJ(d);
    Sed(ti, tj) += f.Qp;
    if (Dsed) (*Dsed)(ti, tj) += f.Jb;
  }

  // The same for the nodes of row j from i1 on that take part, each receiver found as an
  // offset from its donor.
  void Row(Grid<double>& Sed, Grid<double>* Dsed, int j, int i1, const SedimentModuleState::RowLists& row,
           std::size_t n) const {
    std::array<std::ptrdiff_t, kMaxDirectionCode + 1> toSed{}, toDsed{};
    const auto sx = static_cast<std::ptrdiff_t>(Sed.extent(1));
    const auto dx = static_cast<std::ptrdiff_t>(Dsed ? Dsed->extent(1) : 0);
    for (std::int32_t d = 0; d <= kMaxDirectionCode; ++d) {
      toSed[static_cast<std::size_t>(d)] = StepI(d) + StepJ(d) * sx;
      toDsed[static_cast<std::size_t>(d)] = StepI(d) + StepJ(d) * dx;
    }
    const std::int32_t* code = &Direct(i1, j);
    double* sed = &Sed(i1, j);
    double* dsed = Dsed ? &(*Dsed)(i1, j) : nullptr;
    for (std::size_t k = 0; k < n; ++k) {
      if (!row.inSet[k]) continue;
      const auto d = static_cast<std::uint32_t>(code[k]);
      const bool flows = d <= static_cast<std::uint32_t>(kMaxDirectionCode);
      sed[static_cast<std::ptrdiff_t>(k) + (flows ? toSed[d] : 0)] += row.Qp[k];
      if (dsed) dsed[static_cast<std::ptrdiff_t>(k) + (flows ? toDsed[d] : 0)] += row.Jb[k];
    }
  }
};

// Splits a node's flux between its D8 receiver (1 - a) and its second receiver (a).
struct PassDinf {
  const Grid<std::int32_t>& Direct;
  const Grid<std::int32_t>& DirectDinf;
  const Grid<double>& DirWeights;
  void operator()(Grid<double>& Sed, Grid<double>* Dsed, int i, int j, const NodeFlux& f) const {
    const std::int32_t d = Direct(i, j), d2 = DirectDinf(i, j);
    const int ti = i + StepI(d), tj = j + StepJ(d);
    if (d2 == 0) {
      Sed(ti, tj) += f.Qp;
      if (Dsed) (*Dsed)(ti, tj) += f.Jb;
      return;
    }
    const double a = DinfShare(DirWeights(i, j));
    const int si = i + StepI(d2), sj = j + StepJ(d2);
    Sed(ti, tj) += (1.0 - a) * f.Qp;
    if (Dsed) (*Dsed)(ti, tj) += (1.0 - a) * f.Jb;
    Sed(si, sj) += a * f.Qp;
    if (Dsed) (*Dsed)(si, sj) += a * f.Jb;
  }
};

struct NoRowPreparation {
  void operator()(int) const {}
};

// flux(i, j) gives a node's NodeFlux; Dsed may be null for a solver without derivatives.
// With clearWindow, Sed and Dsed start from zero over the window: a node passes to its own
// row and the two next to it only, so each row is cleared just before it is first reached.
// prepareRow(j) runs before the fluxes of row j are asked for.
template <class Flux, class Pass, class PrepareRow = NoRowPreparation>
void RouteRowByRow(Grid<double>& Sed, Grid<double>* Dsed, const Grid<std::int32_t>& Domain, bool UseDomain,
                   const Window& w, SedimentModuleState::RowLists& row, Flux&& flux, const Pass& pass,
                   bool clearWindow = false, PrepareRow prepareRow = {}) {
  const int n = w.i2 - w.i1 + 1;
  if (n <= 0) return;
  row.ensure(static_cast<std::size_t>(n));
  const auto clearRow = [&](int j) {
    for (int i = w.i1; i <= w.i2; ++i) Sed(i, j) = 0.0;
    if (Dsed)
      for (int i = w.i1; i <= w.i2; ++i) (*Dsed)(i, j) = 0.0;
  };
  if (clearWindow && w.j1 <= w.j2) clearRow(w.j1);
  for (int j = w.j1; j <= w.j2; ++j) {
    if (clearWindow && j + 1 <= w.j2) clearRow(j + 1);
    prepareRow(j);
    const std::int32_t* domain = &Domain(w.i1, j);
    double* sed = &Sed(w.i1, j);
    double* dsed = Dsed ? &(*Dsed)(w.i1, j) : nullptr;
    for (int i = w.i1; i <= w.i2; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - w.i1);
      row.inSet[k] = InNodeSet(UseDomain, domain[k]);
      if (!row.inSet[k]) continue;
      const NodeFlux f = flux(i, j);
      row.Qp[k] = f.Qp;
      row.Jb[k] = f.Jb;
      sed[k] -= f.Qp;
      if (dsed) dsed[k] += f.Jb;
    }
    if constexpr (std::is_same_v<Pass, PassD8>) {
      pass.Row(Sed, Dsed, j, w.i1, row, static_cast<std::size_t>(n));
    } else {
      for (int i = w.i1; i <= w.i2; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - w.i1);
        if (row.inSet[k]) pass(Sed, Dsed, i, j, NodeFlux{row.Qp[k], row.Jb[k]});
      }
    }
  }
}

}  // namespace landrix
