// Regional slopes (ModeDir 6): the steepest direction of a slope averaged over a two-node
// stencil, with DirReg setting how far the inside, domain and channel tests reach.
#include "diranal.h"
#include "messages.h"
#include "method_rules.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

namespace {

constexpr double kStencilWeight = double(0.33f);
constexpr double kHalf = double(0.5f);
constexpr double kOrthogonalDivisor = double(1.67f);
constexpr double kDiagonalDivisor = double(1.5f);
constexpr int kMaxReach = 2;

// Stencil of one direction (a, b): P1 and P2 one and two steps along it, Q1 and Q2 the
// nodes that flank P2 (across the direction for an orthogonal step, along the two axes
// for a diagonal one).
struct Stencil {
  int p1i, p1j, p2i, p2j, q1i, q1j, q2i, q2j;
};

Stencil MakeStencil(int i, int j, int a, int b, bool diagonal) {
  Stencil s{i + a, j + b, i + 2 * a, j + 2 * b, 0, 0, 0, 0};
  if (diagonal) {
    s.q1i = i + 2 * a;
    s.q1j = j + b;
    s.q2i = i + a;
    s.q2j = j + 2 * b;
  } else {
    s.q1i = s.p2i - b;
    s.q1j = s.p2j + a;
    s.q2i = s.p2i + b;
    s.q2j = s.p2j - a;
  }
  return s;
}

}  // namespace

void DirAnalRegional(const DirectionInput& in, ParameterBlock& Sim_Parameters, DirectionOutput& out,
                     DirectionModuleState& state) {
  if (state.regionalFirstCall) {
    if (Sim_Parameters.i(pn::DirReg) > kMaxReach) {
      support::Message(4, "DirReg > 2 not supported. Setting DirReg=2");
      Sim_Parameters.i(pn::DirReg) = kMaxReach;
    }
    state.regionalFirstCall = false;
  }
  const int D = Sim_Parameters.i(pn::DirReg);
  const double yhold = Sim_Parameters.r(pn::YHold);
  const Grid<double>& z = *in.WorkZ;
  const Grid<double>& y = *in.Y;
  auto inside = [&in](int i, int j) { return i >= 1 && i <= in.nx && j >= 1 && j <= in.ny; };

  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    const double zc = z(i, j);
    const bool hill = y(i, j) <= yhold;
    SteepestChoice c;
    for (const int k : kScanOrder) {
      const int a = RingOffsetI[k];
      const int b = RingOffsetJ[k];
      const bool diagonal = k % 2 == 0;
      const int ri = i + D * a;
      const int rj = j + D * b;
      const Stencil s = MakeStencil(i, j, a, b, diagonal);
      if (!inside(ri, rj) || !inside(s.p1i, s.p1j) || !inside(s.p2i, s.p2j) || !inside(s.q1i, s.q1j) ||
          !inside(s.q2i, s.q2j))
        continue;
      if (!in.active(ri, rj)) continue;
      if (!hill && !(y(ri, rj) >= yhold)) continue;
      if (diagonal && !FarBelowFlanks(in, i, j, a, b, D)) continue;
      const double mean = z(s.p1i, s.p1j) + z(s.p2i, s.p2j) + kHalf * (z(s.q1i, s.q1j) + z(s.q2i, s.q2j));
      const double drop = diagonal ? (zc - kStencilWeight * mean) * kSteepestDiagonal / kDiagonalDivisor
                                   : (zc - kStencilWeight * mean) / kOrthogonalDivisor;
      c.consider(drop, k);
    }
    RecordChoice(out, i, j, c);
  });
}

}  // namespace landrix
