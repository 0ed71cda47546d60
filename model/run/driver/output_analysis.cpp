#include "output_analysis.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "areas.h"
#include "channel_model.h"
#include "diranal.h"
#include "holders.h"
#include "messages.h"
#include "random.h"
#include "stage_services.h"

namespace landrix {

namespace {

// The small state of the analysis' modules that a call may change, put back when the
// keeper ends: first-call flags, the random directions' seed word, the area mode and the
// parameters (ModeDir 1 becomes 0), and the random sequence. The restricted directions'
// flags need no copy: they are read from their file on a first call only, which a put-back
// flag repeats.
class ModuleStateKeeper {
 public:
  explicit ModuleStateKeeper(ParameterBlock& p)
      : params_(p), direction_(DirectionState()), areaMode_(AreaState().AreaMode),
        cycleReported_(AreaState().cycleReported), channelFirstCall_(ChannelModule().firstCall), parameters_(p),
        random_(support::SavedRan2()) {}
  ModuleStateKeeper(const ModuleStateKeeper&) = delete;
  ModuleStateKeeper& operator=(const ModuleStateKeeper&) = delete;

  ~ModuleStateKeeper() {
    DirectionModuleState& dir = DirectionState();
    dir.restrictedFirstCall = direction_.restrictedFirstCall;
    dir.heldFirstCall = direction_.heldFirstCall;
    dir.regionalFirstCall = direction_.regionalFirstCall;
    dir.randomSeed = direction_.randomSeed;
    AreaState().AreaMode = areaMode_;
    AreaState().cycleReported = cycleReported_;
    ChannelModule().firstCall = channelFirstCall_;
    params_ = parameters_;
    support::RestoreRan2(random_);
  }

 private:
  struct Direction {
    explicit Direction(const DirectionModuleState& d)
        : restrictedFirstCall(d.restrictedFirstCall), heldFirstCall(d.heldFirstCall),
          regionalFirstCall(d.regionalFirstCall), randomSeed(d.randomSeed) {}
    bool restrictedFirstCall, heldFirstCall, regionalFirstCall;
    std::int32_t randomSeed;
  };
  ParameterBlock& params_;
  const Direction direction_;
  const std::int32_t areaMode_;
  const bool cycleReported_, channelFirstCall_;
  const ParameterBlock parameters_;
  const support::Ran2State random_;
};

// The ring one node beyond the window, where the ghost fill writes (runs without a domain).
template <class F>
void ForGhostRing(const Grid<double>& a, const Window& w, F f) {
  for (int i = w.i1 - 1; i <= w.i2 + 1; ++i)
    for (const int j : {w.j1 - 1, w.j2 + 1})
      if (a.contains(i, j)) f(i, j);
  for (int j = w.j1; j <= w.j2; ++j)
    for (const int i : {w.i1 - 1, w.i2 + 1})
      if (a.contains(i, j)) f(i, j);
}

// The model's grids that the output's analysis writes, handed out for the output and taken
// back, unchanged, when it ends.
class GridLoan {
 public:
  explicit GridLoan(std::span<Grid<double>* const> idle) {
    for (Grid<double>* a : idle)
      if (a && a->allocated()) idle_.push_back(a);
  }
  GridLoan(const GridLoan&) = delete;
  GridLoan& operator=(const GridLoan&) = delete;

  ~GridLoan() {
    for (auto it = lent_.rbegin(); it != lent_.rend(); ++it) std::swap(*it->first, *it->second);
    for (const KeptCodes& k : codes_) {
      std::int32_t* to = k.grid->data();
      if (k.narrow) {
        const auto* from = reinterpret_cast<const std::int8_t*>(k.at);
        for (std::size_t n = 0; n < k.grid->size(); ++n) to[n] = from[n];
      } else {
        std::memcpy(to, k.at, k.grid->size() * sizeof(std::int32_t));
      }
    }
    for (const auto& [i, j, v] : ring_) (*ringGrid_)(i, j) = v;
  }

  // A grid idle from here on.
  void Idle(Grid<double>& a) {
    if (a.allocated()) idle_.push_back(&a);
  }

  // `a`'s place goes to an idle grid of its bounds (or one made for the output) holding a
  // copy of its values; `a` itself waits in the idle grid's place.
  void Lend(Grid<double>& a) {
    if (!a.allocated()) return;
    Grid<double>* host = nullptr;
    const auto fits = std::find_if(idle_.begin(), idle_.end(), [&](Grid<double>* h) { return h->bounds() == a.bounds(); });
    if (fits != idle_.end()) {
      host = *fits;
      idle_.erase(fits);
    } else {
      host = &made_.emplace_back();
      if (!host->allocate(a.bounds())) support::AllocationError("output grid", "LANDRIX_COMPUTE");
    }
    lent_.emplace_back(&a, host);   // recorded first: what is swapped is always put back
    std::swap(a, *host);
    std::copy(host->begin(), host->end(), a.begin());
  }

  // The codes are kept in an idle grid's storage, a byte each when no idle grid has room for
  // them whole and every code fits.
  void Keep(Grid<std::int32_t>& codes) {
    if (!codes.allocated()) return;
    const std::size_t n = codes.size(), whole = n * sizeof(std::int32_t);
    std::byte* at = Room(whole);
    if (!at) {
      at = Room(n);
      if (!at) at = Made(n);
      if (Narrowed(codes, reinterpret_cast<std::int8_t*>(at))) {
        codes_.push_back({&codes, at, true});
        return;
      }
      at = Made(whole);
    }
    std::memcpy(at, codes.data(), whole);
    codes_.push_back({&codes, at, false});
  }

  // The ghost ring of `a` (filled only without a domain).
  void KeepGhostRing(Grid<double>& a, const Window& w) {
    ringGrid_ = &a;
    ForGhostRing(a, w, [&](int i, int j) { ring_.push_back({i, j, a(i, j)}); });
  }

 private:
  // Bytes from the idle grids left over; null when none has room.
  std::byte* Room(std::size_t bytes) {
    for (Space& r : rooms_)
      if (r.left >= bytes) return Take(r, bytes);
    while (!idle_.empty()) {
      Grid<double>* a = idle_.back();
      idle_.pop_back();
      Space& r = rooms_.emplace_back(Space{reinterpret_cast<std::byte*>(a->data()), a->size() * sizeof(double)});
      if (r.left >= bytes) return Take(r, bytes);
    }
    return nullptr;
  }
  // Bytes made for the output.
  std::byte* Made(std::size_t bytes) {
    std::unique_ptr<std::byte[]> made(new (std::nothrow) std::byte[bytes]);
    if (!made) support::AllocationError("output codes", "LANDRIX_COMPUTE");
    return buffers_.emplace_back(std::move(made)).get();
  }
  struct Space {
    std::byte* at;
    std::size_t left;
  };
  static std::byte* Take(Space& r, std::size_t bytes) {
    std::byte* at = r.at;
    r.at += bytes;
    r.left -= bytes;
    return at;
  }
  // Each code as a byte; false when one does not fit.
  static bool Narrowed(const Grid<std::int32_t>& codes, std::int8_t* to) {
    const std::int32_t* from = codes.data();
    std::int32_t lost = 0;
    for (std::size_t n = 0; n < codes.size(); ++n) {
      to[n] = static_cast<std::int8_t>(from[n]);
      lost |= from[n] ^ to[n];
    }
    return lost == 0;
  }

  struct KeptCodes {
    Grid<std::int32_t>* grid;
    const std::byte* at;
    bool narrow;
  };
  struct RingValue {
    int i, j;
    double v;
  };
  std::vector<Grid<double>*> idle_;
  std::list<Grid<double>> made_;   // stable addresses
  std::vector<std::pair<Grid<double>*, Grid<double>*>> lent_;
  std::vector<Space> rooms_;
  std::vector<std::unique_ptr<std::byte[]>> buffers_;
  std::vector<KeptCodes> codes_;
  Grid<double>* ringGrid_ = nullptr;
  std::vector<RingValue> ring_;
};

// Everything an output's analysis changes, put back when the scope ends, whatever the way
// out: the model's grids first, then the modules' state, the parameters and the random
// sequence (members end in reverse order).
class OutputAnalysisScope {
 public:
  OutputAnalysisScope(std::span<Grid<double>* const> idle, ParameterBlock& params) : modules_(params), grids_(idle) {}
  GridLoan& grids() { return grids_; }

 private:
  ModuleStateKeeper modules_;
  GridLoan grids_;
};

}  // namespace

OutputAnalysisWrites OutputAnalysisWritesOf(const ParameterBlock& params, const RunFlags& flags) {
  OutputAnalysisWrites w;
  w.ghostRing = !flags.UseDomain;
  if (params.i(pn::ModeChanel) != 0 || ChannelModule().firstCall) w.channelDepth.grids = {&ModelGrids::cDepth};
  w.directions.grids = {&ModelGrids::s0};
  w.directions.codes = {&ModelGrids::Direct};
  if (DinfinityDirections(params.i(pn::ModeDir))) {
    w.directions.grids.push_back(&ModelGrids::DirWeights);
    w.directions.codes.push_back(&ModelGrids::DirectDinf);
  }
  w.areas.grids = {&ModelGrids::Area};
  w.areasInWorkElevations = LowersChannels(params.i(pn::ModeChanel));
  return w;
}

void WithOutputAnalysis(ModelGrids& g, std::span<Grid<double>* const> idle, const OutputAnalysisInput& in,
                        const std::function<void()>& write) {
  const OutputAnalysisWrites writes = OutputAnalysisWritesOf(in.params, in.flags);
  OutputAnalysisScope scope(idle, in.params);
  GridLoan& loan = scope.grids();
  const auto lend = [&](const StepWrites& step) {
    for (DoubleGridMember m : step.grids) loan.Lend(g.*m);
  };
  // The double grids are lent before any code is kept: the codes take the room left over.
  // The hillslope/channel factor is left alone: no file carries it.
  lend(writes.directions);
  if (!writes.areasInWorkElevations) lend(writes.areas);
  lend(writes.channelDepth);
  for (CodeGridMember m : writes.directions.codes) loan.Keep(g.*m);
  if (writes.ghostRing) loan.KeepGhostRing(g.Z, in.window);

  FillGhostCells(g.Z, in.flags.UseDomain, in.window);
  ChannelDepth(g, in.flags, in.window, in.params);
  bool changed = false;
  std::int32_t pits = 0;
  LANDRIX_DIRANAL(g, in.window, in.flags.UseDomain, in.fixed, in.params, changed, pits);
  if (changed) {
    if (writes.areasInWorkElevations) {
      loan.Idle(DirectionState().WorkZ);
      lend(writes.areas);
    }
    std::int32_t status = 0;
    AreaAnalysis(g, status, in.flags.UseDomain, in.window, in.inflow, in.params);
  }
  write();
}

}  // namespace landrix
