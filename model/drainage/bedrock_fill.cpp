// ModeSoil 3's repeated pit filling of the bedrock surface. After each filling iteration
// the steepest-descent directions are recomputed only at the raised nodes and their
// neighbours (no other node's neighbourhood changed), and the count of interior nodes
// without outflow is carried along; both equal a full recomputation.
#include "diranal.h"
#include "message_values.h"
#include "pits.h"
#include "soilanal.h"
#include "stage_services.h"
#include "steepest_choice.h"

namespace landrix {

namespace {

constexpr const char* kRoutine = "LANDRIX_SOILANAL";
const ListNames kTouchedNames{"Setting up storage for bedrock directions", "Expanding bedrock direction storage #1",
                              "Expanding bedrock direction storage #2"};

// Lists every window node within one step of a node raised by the last filling iteration.
void ListTouched(SoilModuleState& s, const PitModuleState& pits) {
  const Window& w = pits.window;
  if (s.touched.size() != pits.label.size()) {
    if (!s.touched.allocate(0, static_cast<int>(pits.label.size()) - 1))
      support::AllocationError(kTouchedNames.start, kRoutine);
  }
  s.touchedList.Start(pits.changed.Size() > 0 ? pits.changed.Size() : 1, kTouchedNames, kRoutine);
  std::uint8_t* touched = s.touched.data();
  for (const std::int32_t q : pits.changed) {
    const int i = pits.NodeI(q);
    const int j = pits.NodeJ(q);
    for (int dj = -1; dj <= 1; ++dj) {
      if (j + dj < w.j1 || j + dj > w.j2) continue;
      for (int di = -1; di <= 1; ++di) {
        if (i + di < w.i1 || i + di > w.i2) continue;
        const std::int32_t p = q + di + dj * pits.paddedWidth;
        if (touched[p]) continue;
        touched[p] = 1;
        s.touchedList.Push(p);
      }
    }
  }
}

// Recomputes the listed nodes as SteepestDescentD8 would and returns the new count.
std::int32_t UpdateDirections(SoilModuleState& s, const PitModuleState& pits, const DirectionInput& in,
                              DirectionOutput& out, std::int32_t count) {
  const Window& w = in.window;
  std::uint8_t* touched = s.touched.data();
  for (const std::int32_t p : s.touchedList) {
    touched[p] = 0;
    const int i = pits.NodeI(p);
    const int j = pits.NodeJ(p);
    if (!in.active(i, j)) continue;
    const bool interior = i > w.i1 && i < w.i2 && j > w.j1 && j < w.j2;
    const SteepestChoice c = ChooseSteepest(in, i, j);
    if (interior) count += (c.code() == kDirNone ? 1 : 0) - ((*out.Direct)(i, j) == kDirNone ? 1 : 0);
    out.store(i, j, c.code());
    (*out.s0)(i, j) = c.slope();
  }
  return count;
}

}  // namespace

BedrockFillSummary FillBedrockPits(SoilModuleState& s, support::DoubleHolder2D& zPit, BedrockHolders& bedrock,
                                   const Grid<std::int32_t>& Domain, bool UseDomain, const Window& window,
                                   int maxPasses) {
  FillGhostCellsAlloc(zPit, UseDomain, window);
  const DirectionInput in{UseDomain, &Domain, &zPit, nullptr, nullptr, window, Domain.extent(1), Domain.extent(2)};
  DirectionOutput out{&bedrock.BedRockDirections, &bedrock.BedRockSlope, 0, false};
  SteepestDescentD8(in, out);
  std::int32_t count = out.PitCount;  // not tested before the first iteration

  BedrockFillSummary summary;
  const PitModuleState& pits = PitState();
  for (int pass = 1;; ++pass) {
    const PitPassResult r = pitanal2(zPit, bedrock.BedRockSlope, bedrock.BedRockDirections, UseDomain, Domain, window);
    FillGhostCellsAlloc(zPit, UseDomain, window);
    if (r.raised > 0) {
      ListTouched(s, pits);
      count = UpdateDirections(s, pits, in, out, count);
    }
    summary.passes = pass;
    summary.volume += r.volume;
    summary.interiorNoOutflow = count;
    if (count == 1) {
      summary.stop = BedrockFillStop::SingleNoOutflow;
      break;
    }
    if (r.raised == 0) {
      summary.stop = BedrockFillStop::Unchanged;
      break;
    }
    if (pass >= maxPasses) {
      summary.stop = BedrockFillStop::PassLimit;
      support::MessageI(4, "Bedrock pit filling stopped unfinished after iterations =", pass);
      break;
    }
  }
  return summary;
}

}  // namespace landrix
