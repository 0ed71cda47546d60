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

// The small state of the analysis' modules that a call may change: first-call flags, the
// random directions' seed word, the area mode and the parameters (ModeDir 1 becomes 0),
// and the random sequence.
class ModuleFlags {
 public:
  explicit ModuleFlags(const ParameterBlock& p)
      : direction_(DirectionState()), areaMode_(AreaState().AreaMode), cycleReported_(AreaState().cycleReported),
        channelFirstCall_(ChannelModule().firstCall), parameters_(p), random_(support::SavedRan2()) {}

  void PutBack(ParameterBlock& p) const {
    DirectionModuleState& dir = DirectionState();
    dir.restrictedFirstCall = direction_.restrictedFirstCall;
    dir.heldFirstCall = direction_.heldFirstCall;
    dir.regionalFirstCall = direction_.regionalFirstCall;
    dir.randomSeed = direction_.randomSeed;
    AreaState().AreaMode = areaMode_;
    AreaState().cycleReported = cycleReported_;
    ChannelModule().firstCall = channelFirstCall_;
    p = parameters_;
    support::RestoreRan2(random_);
  }

 private:
  struct Direction {
    explicit Direction(const DirectionModuleState& d)
        : restrictedFirstCall(d.restrictedFirstCall), heldFirstCall(d.heldFirstCall),
          regionalFirstCall(d.regionalFirstCall), randomSeed(d.randomSeed) {}
    bool restrictedFirstCall, heldFirstCall, regionalFirstCall;
    std::int32_t randomSeed;
  } direction_;
  std::int32_t areaMode_;
  bool cycleReported_, channelFirstCall_;
  ParameterBlock parameters_;
  support::Ran2State random_;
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
    std::swap(a, *host);
    std::copy(host->begin(), host->end(), a.begin());
    lent_.emplace_back(&a, host);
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
    std::byte* made = buffers_.emplace_back(new (std::nothrow) std::byte[bytes]).get();
    if (!made) support::AllocationError("output codes", "LANDRIX_COMPUTE");
    return made;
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

}  // namespace

void WithOutputAnalysis(ModelGrids& g, std::span<Grid<double>* const> idle, const OutputAnalysisInput& in,
                        const std::function<void()>& write) {
  const ModuleFlags flags(in.params);
  {
    // What the analysis writes: slopes and codes, the areas, the D-infinity second codes and
    // weights under ModeDir 7 and 8, the channel depth with a channel mode or on the channel
    // model's first call, and the ghost ring without a domain. The hillslope/channel factor
    // is left alone: no file carries it.
    GridLoan loan(idle);
    const std::int32_t modeDir = in.params.i(pn::ModeDir);
    const bool dinf = modeDir == 7 || modeDir == 8;
    const bool channel = in.params.i(pn::ModeChanel) != 0 || ChannelModule().firstCall;
    // Nothing before the area analysis writes the areas. Where the direction analysis keeps
    // work elevations, which it rewrites whole before reading, they lie idle once the
    // directions are made and take the areas then.
    const bool areasAfterDirections = LowersChannels(in.params.i(pn::ModeChanel));
    loan.Lend(g.s0);
    if (!areasAfterDirections) loan.Lend(g.Area);
    if (dinf) loan.Lend(g.DirWeights);
    if (channel) loan.Lend(g.cDepth);
    loan.Keep(g.Direct);
    if (dinf) loan.Keep(g.DirectDinf);
    if (!in.flags.UseDomain) loan.KeepGhostRing(g.Z, in.window);

    FillGhostCells(g.Z, in.flags.UseDomain, in.window);
    ChannelDepth(g, in.flags, in.window, in.params);
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, in.window, in.flags.UseDomain, in.fixed, in.params, changed, pits);
    if (changed) {
      if (areasAfterDirections) {
        loan.Idle(DirectionState().WorkZ);
        loan.Lend(g.Area);
      }
      std::int32_t status = 0;
      AreaAnalysis(g, status, in.flags.UseDomain, in.window, in.inflow, in.params);
    }
    write();
  }
  flags.PutBack(in.params);
}

}  // namespace landrix
