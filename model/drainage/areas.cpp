#include "areas.h"

#include <array>
#include <cstddef>
#include <limits>

#include "area_work.h"
#include "direction_tables.h"
#include "messages.h"

namespace landrix {

void AreaModuleState::ResetFirstCall() {
  AreaMode = 0;
  cycleReported = false;
}

AreaModuleState& AreaState() {
  static AreaModuleState state;
  return state;
}

void ResetAreaFirstCallFlags() { AreaState().ResetFirstCall(); }

void AreaAnalysis(ModelGrids& grids, std::int32_t& AreaStatus, bool UseDomain, const Window& window,
                  const InflowList& inflow, const ParameterBlock& Sim_Parameters) {
  AreaModuleState& s = AreaState();
  if (s.AreaMode == 0) {
    s.AreaMode = DinfinityDirections(Sim_Parameters.i(pn::ModeDir)) ? 3 : 2;
  }
  switch (s.AreaMode) {
    case 1:
      AreaByDonorCount(grids.Area, grids.Direct, grids.Domain, UseDomain, window, inflow);
      break;
    case 2:
      AreaRecursive(grids.Area, grids.Direct, grids.Domain, AreaStatus, UseDomain, window, &inflow);
      break;
    case 3:
      AreaWeighted(grids.Area, grids.Direct, grids.DirectDinf, grids.DirWeights, grids.Domain, AreaStatus,
                   UseDomain, window, &inflow);
      break;
    default:
      support::Message(1, "Invalid Area Analysis Mode");
  }
}

namespace {

constexpr std::uint8_t kDone = 255;

// Codes outside 1..14 name no neighbour; keeping them out of the byte copy means a stray
// value cannot wrap onto a real code.
std::int8_t CodeByte(std::int32_t d) { return (d >= 1 && d <= 14) ? static_cast<std::int8_t>(d) : 0; }

// Makes the accumulation arrays cover this window (with its padding ring); the D-infinity
// copies only when the weighted accumulation needs them.
void PrepareAccumulation(AreaModuleState& s, const Window& w, bool weighted, const char* routine) {
  const std::size_t pw = static_cast<std::size_t>(w.i2 - w.i1 + 3);
  const std::size_t padded = pw * static_cast<std::size_t>(w.j2 - w.j1 + 3);
  const std::size_t interior = (pw - 2) * static_cast<std::size_t>(w.j2 - w.j1 + 1);
  if (padded > std::numeric_limits<std::uint32_t>::max() || padded > std::numeric_limits<int>::max())
    support::AllocationError("AreaWork", routine);
  const bool sameWindow = s.work.allocated() && s.window == w;
  if (!sameWindow) {
    s.codeDinf.release();
    s.weight.release();
    AllocateAreaWork(s.code, padded, "AreaDirections", routine);
    AllocateAreaWork(s.work, padded, "AreaWork", routine);
    AllocateAreaWork(s.mark, padded, "AreaDone", routine);
    AllocateAreaWork(s.stack, interior, "AreaStack", routine);
    s.window = w;
    s.paddedWidth = static_cast<int>(pw);
  }
  if (weighted && !s.weight.allocated()) {
    AllocateAreaWork(s.codeDinf, padded, "AreaDirectionsDinf", routine);
    AllocateAreaWork(s.weight, padded, "AreaWeights", routine);
  }
}

// Contribution of the neighbour at padded index d, lying at ring position k of the node,
// to the node's area: 0 when it does not drain there, else 1 (its D8 code) or 2 (its
// second code, weighted accumulation only).
template <bool Weighted>
int DonorLink(const std::int8_t* code, const std::int8_t* codeDinf, std::ptrdiff_t d, int k) {
  if (code[d] == RingInflowCode[k]) return 1;
  if constexpr (Weighted) {
    if (codeDinf[d] == RingInflowCode[k]) return 2;
  }
  return 0;
}

// Depth-first accumulation with an explicit stack, for directions that hold a cycle (the
// link that closes one is dropped where the traversal meets it). A node's sum starts at 1.0 and adds its
// donors in ring order k = 1..8 once each donor is final, exactly as the recursive
// definition forms it (an inflow point's sum starts at start[]). The ring position to
// resume at is kept in the node's mark.
template <bool Weighted>
void Accumulate(AreaModuleState& s, const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                const double* start) {
  const std::ptrdiff_t pw = s.paddedWidth;
  std::array<std::ptrdiff_t, 9> off{};
  for (int k = 1; k <= 8; ++k) off[k] = RingOffsetI[k] + RingOffsetJ[k] * pw;

  const std::int8_t* code = s.code.data();
  const std::int8_t* codeDinf = Weighted ? s.codeDinf.data() : nullptr;
  const double* weight = Weighted ? s.weight.data() : nullptr;
  double* work = s.work.data();
  std::uint8_t* mark = s.mark.data();
  std::uint32_t* stack = s.stack.data();

  for (int j = w.j1; j <= w.j2; ++j) {
    const std::int32_t* domain = UseDomain ? &Domain(w.i1, j) : nullptr;
    for (int i = w.i1; i <= w.i2; ++i) {
      if (UseDomain && !Active(domain[i - w.i1])) continue;
      const std::ptrdiff_t root = (i - w.i1 + 1) + (j - w.j1 + 1) * pw;
      if (mark[root] != 0) continue;
      std::size_t top = 0;
      mark[root] = 1;
      work[root] = start ? start[root] : 1.0;
      stack[top++] = static_cast<std::uint32_t>(root);
      while (top > 0) {
        const std::ptrdiff_t q = stack[top - 1];
        bool descended = false;
        for (int k = mark[q]; k <= 8; ++k) {
          const std::ptrdiff_t d = q + off[k];
          const int link = DonorLink<Weighted>(code, codeDinf, d, k);
          if (link == 0) continue;
          if (mark[d] == kDone) {
            if constexpr (Weighted) {
              work[q] += (link == 1 ? 1.0 - weight[d] : weight[d]) * work[d];
            } else {
              work[q] += work[d];
            }
          } else if (mark[d] == 0) {
            mark[q] = static_cast<std::uint8_t>(k);
            mark[d] = 1;
            work[d] = start ? start[d] : 1.0;
            stack[top++] = static_cast<std::uint32_t>(d);
            descended = true;
            break;
          } else {
            // The donor is still waiting on this node: its link closes a cycle and is dropped.
            ReportDirectionCycle(s, w.i1 - 1 + static_cast<int>(d % pw), w.j1 - 1 + static_cast<int>(d / pw));
          }
        }
        if (!descended) {
          mark[q] = kDone;
          --top;
        }
      }
    }
  }
}

template <bool Weighted>
void AccumulateAreas(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                     const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, std::int32_t& AreaStatus,
                     bool UseDomain, const Window& w, const InflowList* inflow, const char* routine) {
  if (w.i2 < w.i1 || w.j2 < w.j1) {
    AreaStatus = 0;
    return;
  }
  AreaModuleState& s = AreaState();
  // Inflow points outside the window have no node here to enter.
  s.flowInflow.clear();
  if (inflow) InflowInside(*inflow, w, Area.extent(1), s.flowInflow, [](int, int, double) {});
  if (AccumulateAlongFlow(Area, Direct, DirectDinf, DirWeights, Domain, UseDomain, w, s.flowInflow, routine)) {
    AreaStatus = 0;
    return;
  }
  PrepareAccumulation(s, w, Weighted, routine);
  const std::ptrdiff_t pw = s.paddedWidth;
  const std::ptrdiff_t stride = Area.extent(1);
  const double* start = InflowStarts(
      s.flowStart, s.work.size(), s.flowInflow,
      [stride, pw](std::int32_t entry) { return (entry % stride + 1) + (entry / stride + 1) * pw; }, routine);
  const int width = w.i2 - w.i1 + 1;
  for (int j = w.j1; j <= w.j2; ++j) {
    const std::ptrdiff_t p = 1 + (j - w.j1 + 1) * pw;
    const double* area = &Area(w.i1, j);
    const std::int32_t* dir = &Direct(w.i1, j);
    for (int n = 0; n < width; ++n) {
      s.mark.data()[p + n] = 0;
      s.work.data()[p + n] = area[n];
      s.code.data()[p + n] = CodeByte(dir[n]);
    }
    if constexpr (Weighted) {
      const std::int32_t* dinf = &(*DirectDinf)(w.i1, j);
      const double* weight = &(*DirWeights)(w.i1, j);
      for (int n = 0; n < width; ++n) {
        s.codeDinf.data()[p + n] = CodeByte(dinf[n]);
        s.weight.data()[p + n] = weight[n] < 0.0 ? -weight[n] : weight[n];
      }
    }
  }
  Accumulate<Weighted>(s, Domain, UseDomain, w, start);
  for (int j = w.j1; j <= w.j2; ++j) {
    const double* work = s.work.data() + 1 + (j - w.j1 + 1) * pw;
    double* area = &Area(w.i1, j);
    for (int n = 0; n < width; ++n) area[n] = work[n];
  }
  AreaStatus = 0;
}

}  // namespace

void AreaRecursive(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                   std::int32_t& AreaStatus, bool UseDomain, const Window& window, const InflowList* inflow) {
  AccumulateAreas<false>(Area, Direct, nullptr, nullptr, Domain, AreaStatus, UseDomain, window, inflow,
                         "AreaRecursive");
}

void AreaWeighted(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& DirectDinf,
                  const Grid<double>& DirWeights, const Grid<std::int32_t>& Domain, std::int32_t& AreaStatus,
                  bool UseDomain, const Window& window, const InflowList* inflow) {
  AccumulateAreas<true>(Area, Direct, &DirectDinf, &DirWeights, Domain, AreaStatus, UseDomain, window, inflow,
                        "AreaWeighted");
}

}  // namespace landrix
