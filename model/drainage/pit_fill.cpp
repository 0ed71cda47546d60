// One filling iteration of the pit analysis (pitanal2, pitanal_rsu).
//
// Each step is one pass over the window or over the nodes it touches: the regions are
// labelled by following each flow path only as far as the first node already labelled,
// and "reached" is a mark of its own, so elevations at or below zero fill like any other.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>

#include "direction_tables.h"
#include "message_values.h"
#include "messages.h"
#include "pits.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr const char* kRoutine = "pitanal2";

// Bits of PitModuleState::mark.
constexpr std::uint8_t kInWindow = 1;
constexpr std::uint8_t kTakesPart = 2;  // in the window and, with the mask, active
constexpr std::uint8_t kNoOutflow = 4;  // direction code 5
constexpr std::uint8_t kLabelled = 8;   // region settled
constexpr std::uint8_t kOnPath = 16;    // on the path being followed
constexpr std::uint8_t kReached = 32;   // reached by a descent
constexpr std::uint8_t kRaised = 64;    // listed in `changed`

constexpr double kNoCandidate = std::numeric_limits<double>::infinity();

const ListNames kPitListNames{"Setting up initial storage #1", "Expanding pit storage #1", "Expanding pit storage #2"};
const ListNames kPathNames{"Setting up storage for flow paths", "Expanding flow path storage #1",
                           "Expanding flow path storage #2"};
const ListNames kChangedNames{"Setting up storage for raised nodes", "Expanding raised node storage #1",
                              "Expanding raised node storage #2"};

// What differs between the two forms of the analysis.
struct PitForm {
  std::size_t initialCapacity;
  ListNames descentNames;
  std::size_t minimumPits;  // fewer pits than this leave the surface alone
};

PitForm Pitanal2Form(bool UseDomain) {
  if (UseDomain)
    return {1000, {"Setting up initial storage #2", "Expanding UnResolved storage #1", "Expanding UnResolved storage #2"},
            0};
  return {1000, {"Setting up initial storage #2", "Expanding Unresolved storage #1", "Expanding Unresolved storage #2"},
          0};
}

PitForm RsuForm(bool UseDomain) {
  if (UseDomain)
    return {100, {"Setting up initial storage #2", "Expanding UnResolved storage #1", "Expanding UnResolved storage #2"},
            2};
  return {100, {"Setting up initial storage #2", "Expanding pass storage #1", "Expanding pass storage #2"}, 2};
}

template <class T>
void AllocateWork(grid::BoundedArray<T, 1>& a, std::size_t n, const char* what) {
  if (!a.allocate(0, static_cast<int>(n) - 1)) support::AllocationError(what, kRoutine);
}

// Lays the work arrays over the window and its ring.
void PrepareWork(PitModuleState& s, const Window& w) {
  const std::size_t pw = static_cast<std::size_t>(w.i2 - w.i1 + 3);
  const std::size_t n = pw * static_cast<std::size_t>(w.j2 - w.j1 + 3);
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    support::AllocationError("Setting up Storage for Pit_Region", kRoutine);
  s.window = w;
  if (s.label.allocated() && s.label.size() == n && s.paddedWidth == static_cast<int>(pw)) return;
  s.paddedWidth = static_cast<int>(pw);
  AllocateWork(s.label, n, "Setting up Storage for Pit_Region");
  AllocateWork(s.z, n, "Setting up storage for pit elevations");
  AllocateWork(s.mark, n, "Setting up storage for pit marks");
  AllocateWork(s.step, n, "Setting up storage for pit marks");
}

class FillingIteration {
 public:
  FillingIteration(PitModuleState& s, const PitForm& form) : s_(s), w_(s.window), form_(form) {
    for (int k = 1; k <= 8; ++k) {
      off_[k] = RingOffsetI[k] + RingOffsetJ[k] * s.paddedWidth;
      distance_[k] = (k % 2 == 0) ? kPitDiagonal : 1.0;
    }
    s_.pits.Start(form.initialCapacity, kPitListNames, kRoutine);
    s_.descent.Start(form.initialCapacity, form.descentNames, kRoutine);
    s_.path.Start(form.initialCapacity, kPathNames, kRoutine);
    s_.changed.Start(form.initialCapacity, kChangedNames, kRoutine);
  }

  PitPassResult Run(grid::BoundedArray<double, 2>& Z, const grid::BoundedArray<double, 2>& Slope,
                    const grid::BoundedArray<std::int32_t, 2>& Directions, bool UseDomain,
                    const Grid<std::int32_t>& Domain) {
    Load(Z, Directions, UseDomain, Domain);
    FindPits();
    result_.pits = static_cast<std::int32_t>(s_.pits.Size());
    if (s_.pits.Size() == 0 || s_.pits.Size() < form_.minimumPits) return result_;
    LabelRegions(UseDomain);
    GradientAndHeightScale(Slope);
    FindPasses();
    HoldLockedRegions();
    Fill();
    Grade();
    for (const std::int32_t q : s_.changed) Z(s_.NodeI(q), s_.NodeJ(q)) = z_[q];
    result_.raised = static_cast<std::int64_t>(s_.changed.Size());
    return result_;
  }

 private:
  template <class F>
  void ForEachWindowRow(F&& f) {
    for (int j = w_.j1; j <= w_.j2; ++j) f(j, s_.Index(w_.i1, j));
  }
  std::int32_t Width() const { return w_.i2 - w_.i1 + 1; }

  void Load(const grid::BoundedArray<double, 2>& Z, const grid::BoundedArray<std::int32_t, 2>& Directions,
            bool UseDomain, const Grid<std::int32_t>& Domain) {
    z_ = s_.z.data();
    label_ = s_.label.data();
    mark_ = s_.mark.data();
    step_ = s_.step.data();
    s_.mark.fill(0);  // the ring never takes part
    const std::int32_t width = Width();
    ForEachWindowRow([&](int j, std::int32_t q0) {
      const double* zRow = &Z(w_.i1, j);
      const std::int32_t* dRow = &Directions(w_.i1, j);
      const std::int32_t* domainRow = UseDomain ? &Domain(w_.i1, j) : nullptr;
      for (std::int32_t n = 0; n < width; ++n) {
        const std::int32_t q = q0 + n;
        const std::int32_t d = dRow[n];
        z_[q] = zRow[n];
        label_[q] = 0;
        // Codes that name no neighbour end a path, whatever their value.
        step_[q] = static_cast<std::int8_t>((d >= 0 && d <= kMaxDirectionCode) ? RingOfCode[d] : 0);
        std::uint8_t m = kInWindow;
        if (!domainRow || Active(domainRow[n])) m |= kTakesPart;
        if (d == kDirNone) m |= kNoOutflow;
        mark_[q] = m;
      }
    });
  }

  // A pit takes part, has code 5 and eight neighbours that take part.
  void FindPits() {
    const std::int32_t width = Width();
    ForEachWindowRow([&](int, std::int32_t q0) {
      for (std::int32_t q = q0; q < q0 + width; ++q) {
        if ((mark_[q] & (kTakesPart | kNoOutflow)) != (kTakesPart | kNoOutflow)) continue;
        bool enclosed = true;
        for (int k = 1; k <= 8 && enclosed; ++k) enclosed = (mark_[q + off_[k]] & kTakesPart) != 0;
        if (!enclosed) continue;
        s_.pits.Push(q);
        label_[q] = -static_cast<std::int32_t>(s_.pits.Size());
      }
    });
  }

  // Every node that takes part gets the number of the pit its flow path ends in, or 0. A
  // path is followed until it ends, leaves the window, closes a cycle, or meets a node
  // already settled; every node passed on the way is settled with the same number.
  void LabelRegions(bool UseDomain) {
    const std::int32_t width = Width();
    ForEachWindowRow([&](int, std::int32_t q0) {
      for (std::int32_t q = q0; q < q0 + width; ++q) {
        if ((mark_[q] & (kTakesPart | kLabelled)) != kTakesPart || label_[q] != 0) continue;
        Settle(q);
      }
    });
    // Nodes that do not take part were only passed through; they belong to no region.
    if (!UseDomain) return;
    ForEachWindowRow([&](int, std::int32_t q0) {
      for (std::int32_t q = q0; q < q0 + width; ++q)
        if (!(mark_[q] & kTakesPart)) label_[q] = 0;
    });
  }

  void Settle(std::int32_t start) {
    GrowingList<std::int32_t>& path = s_.path;
    path.Clear();
    std::int32_t cur = start;
    std::int32_t region = 0;
    for (;;) {
      const std::uint8_t m = mark_[cur];
      if (!(m & kInWindow)) break;  // left the window: no region
      if (m & kLabelled) {
        if (!(m & kOnPath)) region = std::abs(label_[cur]);  // on the path: a cycle, no region
        break;
      }
      const int k = step_[cur];
      if (k == 0) {
        mark_[cur] = m | kLabelled;
        region = std::abs(label_[cur]);  // n at pit n, 0 at any other end
        break;
      }
      mark_[cur] = m | kLabelled | kOnPath;
      path.Push(cur);
      cur += off_[k];
    }
    for (const std::int32_t p : path) {
      label_[p] = region;
      mark_[p] = static_cast<std::uint8_t>(mark_[p] & ~kOnPath);
    }
  }

  void GradientAndHeightScale(const grid::BoundedArray<double, 2>& Slope) {
    double sMin = kPitInitialSlope;
    double zMax = kPitInitialHeight;
    const std::int32_t width = Width();
    ForEachWindowRow([&](int j, std::int32_t q0) {
      const double* sRow = &Slope(w_.i1, j);
      for (std::int32_t n = 0; n < width; ++n) {
        const std::int32_t q = q0 + n;
        if (!(mark_[q] & kTakesPart) || !(sRow[n] > 0.0)) continue;
        if (sRow[n] < sMin) sMin = sRow[n];
        if (z_[q] > zMax) zMax = z_[q];
      }
    });
    result_.sMin = sMin;
    result_.zMax = zMax;
  }

  // Each region's pass: its lowest candidate over the boundary, the first met on a tie. A
  // node's neighbours are examined in ring order up to the first that does not take part.
  void FindPasses() {
    const std::size_t pits = s_.pits.Size();
    if (s_.pass.size() < pits + 1) AllocateWork(s_.pass, pits + 1, "Setting up storage for pass");
    PassRecord* pass = s_.pass.data();
    pass[0] = PassRecord{-1, 0.0, -1};
    for (std::size_t n = 1; n <= pits; ++n) pass[n] = PassRecord{-1, result_.zMax, -1};
    std::array<double, 9> rise{};  // s_min * d per ring position
    for (int k = 1; k <= 8; ++k) rise[k] = result_.sMin * distance_[k];
    const std::int32_t width = Width();
    ForEachWindowRow([&](int, std::int32_t q0) {
      for (std::int32_t q = q0; q < q0 + width; ++q) {
        if (!(mark_[q] & kTakesPart) || label_[q] == 0) continue;
        const std::int32_t region = std::abs(label_[q]);
        const double zq = z_[q];
        // The node's lowest candidate; a neighbour of its own region, or one after the
        // first neighbour that does not take part, offers none. Written without branches:
        // which neighbours offer one is not predictable.
        double lowest = kNoCandidate;
        std::int32_t toward = -1;
        bool examined = true;
        for (int k = 1; k <= 8; ++k) {
          const std::int32_t b = q + off_[k];
          examined = examined && (mark_[b] & kTakesPart) != 0;
          const double zn = z_[b] + rise[k];
          const double candidate = zq > zn ? zq : zn;
          const bool lower = examined && std::abs(label_[b]) != region && candidate < lowest;
          lowest = lower ? candidate : lowest;
          toward = lower ? b : toward;
        }
        PassRecord& rec = pass[region];
        if (lowest < rec.height) rec = PassRecord{q, lowest, toward};
      }
    });
  }

  // Regions whose passes lead over level ground into one another in a ring (two flat pits
  // side by side) would all rise by the same step and meet again as pits in the next
  // iteration, for ever. One region of each such ring is held: the others fill into it,
  // and the next iteration finds them one region.
  void HoldLockedRegions() {
    const std::size_t pits = s_.pits.Size();
    const PassRecord* pass = s_.pass.data();
    std::vector<std::int32_t>& target = s_.passTarget;
    target.assign(pits + 1, 0);
    s_.held.assign(pits + 1, 0);
    bool any = false;
    for (std::size_t n = 1; n <= pits; ++n) {
      const PassRecord& p = pass[n];
      if (p.node < 0 || p.toward < 0 || z_[p.node] != z_[p.toward]) continue;
      target[n] = std::abs(label_[p.toward]);
      any = any || target[n] != 0;
    }
    if (!any) return;
    // Each region leads to at most one other: walk along the targets, and a walk that
    // comes back onto itself has found a ring.
    constexpr std::uint8_t kUnseen = 0, kOnWalk = 1, kSettled = 2;
    std::vector<std::uint8_t>& seen = s_.ringWalk;
    seen.assign(pits + 1, kUnseen);
    const auto at = [](std::int32_t r) { return static_cast<std::size_t>(r); };
    GrowingList<std::int32_t>& walk = s_.path;
    for (std::size_t n = 1; n <= pits; ++n) {
      walk.Clear();
      std::int32_t r = static_cast<std::int32_t>(n);
      for (; r != 0 && seen[at(r)] == kUnseen; r = target[at(r)]) {
        seen[at(r)] = kOnWalk;
        walk.Push(r);
      }
      if (r != 0 && seen[at(r)] == kOnWalk) {
        std::int32_t hold = r;   // the ring's highest-numbered region
        for (std::int32_t c = target[at(r)]; c != r; c = target[at(c)]) hold = std::max(hold, c);
        s_.held[at(hold)] = 1;
      }
      for (const std::int32_t w : walk) seen[at(w)] = kSettled;
    }
  }

  bool Held(std::int32_t region) const { return s_.held[static_cast<std::size_t>(region)] != 0; }

  void Raise(std::int32_t q, double h) {
    result_.volume += h - z_[q];
    z_[q] = h;
    if (!(mark_[q] & kRaised)) {
      mark_[q] |= kRaised;
      s_.changed.Push(q);
    }
  }

  void Fill() {
    const PassRecord* pass = s_.pass.data();
    const std::int32_t width = Width();
    ForEachWindowRow([&](int, std::int32_t q0) {
      for (std::int32_t q = q0; q < q0 + width; ++q) {
        if (!(mark_[q] & kTakesPart) || label_[q] == 0 || Held(std::abs(label_[q]))) continue;
        const double h = pass[std::abs(label_[q])].height;
        if (h > z_[q]) Raise(q, h);
      }
    });
  }

  // From each pass node, a last-in first-out descent through its region raises every
  // neighbour lower than (reached node + s_min) to that height.
  void Grade() {
    const PassRecord* pass = s_.pass.data();
    const double sMin = result_.sMin;
    GrowingList<std::int32_t>& stack = s_.descent;
    const std::size_t pits = s_.pits.Size();
    for (std::size_t n = 1; n <= pits; ++n) {
      if (Held(static_cast<std::int32_t>(n))) continue;
      const std::int32_t start = pass[n].node;
      if (start < 0) {
        if (!result_.ungraded)
          support::MessageI(4, "Pit region without a pass left ungraded: region =", static_cast<long long>(n));
        result_.ungraded = true;
        continue;
      }
      const std::int32_t region = std::abs(label_[start]);
      stack.Clear();
      stack.Push(start);
      while (!stack.Empty()) {
        const std::int32_t t = stack.Pop();
        mark_[t] |= kReached;
        const double h = z_[t] + sMin;
        for (int k = 1; k <= 8; ++k) {
          const std::int32_t b = t + off_[k];
          const std::uint8_t mb = mark_[b];
          if (!(mb & kTakesPart) || (mb & kReached) || std::abs(label_[b]) != region) continue;
          if (!(h > z_[b])) continue;
          Raise(b, h);
          mark_[b] |= kReached;
          label_[b] = -region;
          stack.Push(b);
        }
      }
    }
  }

  PitModuleState& s_;
  const Window w_;
  const PitForm form_;
  std::array<std::int32_t, 9> off_{};
  std::array<double, 9> distance_{};
  double* z_ = nullptr;
  std::int32_t* label_ = nullptr;
  std::uint8_t* mark_ = nullptr;
  std::int8_t* step_ = nullptr;
  PitPassResult result_;
};

}  // namespace

PitModuleState& PitState() {
  static PitModuleState state;
  return state;
}

PitPassResult pitanal2(support::DoubleHolder2D& Z, const support::DoubleHolder2D& Slope,
                       const support::IntHolder2D& Directions, bool UseDomain, const Grid<std::int32_t>& Domain,
                       const Window& window) {
  if (window.i2 < window.i1 || window.j2 < window.j1) return {};
  PitModuleState& s = PitState();
  PrepareWork(s, window);
  FillingIteration iteration(s, Pitanal2Form(UseDomain));
  return iteration.Run(Z, Slope, Directions, UseDomain, Domain);
}

void pitanal_rsu(Grid<double>& Z, const Grid<double>& Slope, int i2, int j2, const Grid<std::int32_t>& Directions,
                 bool UseDomain, const Grid<std::int32_t>& Domain, std::string_view fileName) {
  const Window window{1, i2, 1, j2};
  if (i2 < 1 || j2 < 1) return;
  PitModuleState& s = PitState();
  PrepareWork(s, window);
  FillingIteration iteration(s, RsuForm(UseDomain));
  const PitPassResult result = iteration.Run(Z, Slope, Directions, UseDomain, Domain);
  if (result.pits < 2) return;
  if (fileName.empty() || fileName.front() == ' ') return;
  support::Message(0, " -- Writing RSU file");
  const std::string_view trimmed = rio::trim_right(fileName);
  const std::size_t keep = trimmed.size() > 5 ? trimmed.size() - 5 : 0;
  WritePitListFile(std::string(trimmed.substr(0, keep)) + ".rsu", s);
}

}  // namespace landrix
