/*
 * Fills closed basins. A table of the lowest passes between adjacent labelled basins becomes one
 * spill entry per basin, and each chain of spill entries is then followed from basin to basin. A
 * chain that reaches label 0 raises every entry on it to the highest pass met from there on. A
 * chain that returns to a basin already on it merges that cycle's basins into one label, which
 * then picks a new spill entry. DepressionWork holds the per-label and per-entry state, and reset
 * must size it before Depressions runs; each label's fill level then raises the cells of its
 * basin.
 */
#include "depressions.h"

#include <algorithm>

namespace streamweb {

namespace {

class Depressions {
 public:
  Depressions(PassTable& t, DepressionWork& w) : e_(t.entries), w_(w) {}

  void run(int labels) {
    // Clearing the spill flags makes spill mean "chosen in this run"; each entry is listed under
    // every positive label it holds, in table order.
    for (std::size_t i = 0; i < e_.size(); ++i) {
      e_[i].spill = false;
      for (int l : {e_[i].first, e_[i].second})
        if (l > 0) w_.holding[static_cast<std::size_t>(l)].push_back(static_cast<std::int32_t>(i));
    }
    chooseSpillEntries();
    followChains();
    // After followChains a spill entry's height is its basin's fill level; labels left without one
    // (stuck or merged away) keep 0.
    for (int l = 1; l <= labels; ++l) {
      const std::int32_t s = w_.spillOf[static_cast<std::size_t>(l)];
      if (s >= 0) w_.fillLevel[static_cast<std::size_t>(l)] = e_[static_cast<std::size_t>(s)].height;
    }
    // mergeLabel keeps each pair's second at the surviving label, so one pass copies the final
    // level even after chains of merges.
    for (const auto& [merged, into] : w_.labelMerge)
      w_.fillLevel[static_cast<std::size_t>(merged)] = w_.fillLevel[static_cast<std::size_t>(into)];
  }

 private:
  PassEntry& entry(std::int32_t i) { return e_[static_cast<std::size_t>(i)]; }

  // The new entry is itself a spill entry, so it is listed in holding and given a pathPlace slot
  // of -1 like every other entry.
  std::int32_t append(std::int16_t basin, std::int16_t target, std::int16_t height) {
    const auto i = static_cast<std::int32_t>(e_.size());
    e_.push_back({basin, target, height, true});
    w_.pathPlace.push_back(-1);
    for (int l : {basin, target})
      if (l > 0) w_.holding[static_cast<std::size_t>(l)].push_back(i);
    return i;
  }

  // The lowest entry holding the label becomes its spill entry, turned towards the other
  // label; one already spilling the other way is copied. A height of 0 counts as none
  // found yet; on equal heights the first (or the last) in table order wins.
  void chooseSpill(std::int16_t label, bool lastOnTie) {
    std::int32_t best = -1;
    std::int16_t lowest = 0;
    for (std::int32_t i : w_.holding[static_cast<std::size_t>(label)]) {
      const PassEntry& p = entry(i);
      if (!p.holds(label)) continue;
      // With lowest at 0 the first holding entry is always taken. For heights 4, 2, 2 the second
      // entry wins without lastOnTie and the third wins with it.
      if (lowest == 0 || p.height < lowest || (lastOnTie && p.height == lowest)) {
        best = i;
        lowest = p.height;
      }
    }
    if (best < 0) return;
    PassEntry& p = entry(best);
    if (!p.spill) {
      if (p.first != label) std::swap(p.first, p.second);
      p.spill = true;
      w_.spillOf[static_cast<std::size_t>(label)] = best;
    } else {
      // The lowest pass already carries the other basin's spill towards this label, so a separate
      // entry with the same height points this label back at that basin.
      w_.spillOf[static_cast<std::size_t>(label)] = append(label, p.first, p.height);
    }
  }

  void chooseSpillEntries() {
    for (std::size_t i = 0; i < e_.size(); ++i) {
      if (!e_[i].live()) continue;
      // The labels are copied first because append can grow e_ and leave e_[i] dangling; entries
      // appended meanwhile are also visited, since the bound is read again on each step.
      const std::int16_t labels[2] = {e_[i].first, e_[i].second};
      for (std::int16_t l : labels)
        if (l > 0 && w_.spillOf[static_cast<std::size_t>(l)] < 0) chooseSpill(l, false);
    }
  }

  bool spillsInward(std::size_t i) const { return e_[i].live() && e_[i].spill && e_[i].second != 0; }

  void followChains() {
    std::size_t from = 0;   // no entry before it spills into another basin
    bool stuck = false;
    while (!stuck) {
      while (from < e_.size() && !spillsInward(from)) ++from;
      if (from == e_.size()) break;
      w_.path.assign(1, static_cast<std::int32_t>(from));
      w_.pathPlace[from] = 0;
      for (;;) {
        const std::int16_t target = entry(w_.path.back()).second;
        if (target == 0) {
          leadOut();
          break;
        }
        const std::int32_t next = w_.spillOf[static_cast<std::size_t>(target)];
        // A target without a spill entry stops all further following, not only this path.
        if (next < 0) {
          stuck = true;
          break;
        }
        const std::int32_t place = w_.pathPlace[static_cast<std::size_t>(next)];
        // The next spill entry is already on the path, so the entries from its place on form a
        // cycle.
        if (place >= 0) {
          mergeCycle(static_cast<std::size_t>(place), from);
          break;
        }
        w_.pathPlace[static_cast<std::size_t>(next)] = static_cast<std::int32_t>(w_.path.size());
        w_.path.push_back(next);
      }
      // Resetting only the places just used keeps pathPlace all -1 for the next path without
      // clearing the whole array.
      for (std::int32_t i : w_.path) w_.pathPlace[static_cast<std::size_t>(i)] = -1;
    }
  }

  // The path reaches the outside: each entry takes the highest pass from it on.
  void leadOut() {
    // Walking backwards carries a running maximum: path heights 5, 3, 7 become 7, 7, 7, since k =
    // 1 takes max(3, 7) and k = 0 takes max(5, 7).
    for (std::size_t k = w_.path.size() - 1; k-- > 0;) {
      PassEntry& p = entry(w_.path[k]);
      p.height = std::max(p.height, entry(w_.path[k + 1]).height);
      // With second 0 these entries no longer spill inward, so the scan for the next start moves
      // past them.
      p.second = 0;
    }
  }

  // The spill entries from path place `start` on form a cycle: its basins become the last
  // one, M, whose spill entry is chosen again.
  void mergeCycle(std::size_t start, std::size_t& from) {
    // M is the basin of the last spill entry, the one whose target closed the cycle.
    const std::int16_t m = entry(w_.path.back()).first;
    std::vector<std::int16_t>& cycle = cycle_;
    cycle.clear();
    for (std::size_t k = start; k < w_.path.size(); ++k) cycle.push_back(entry(w_.path[k]).first);
    for (std::int16_t l : cycle) w_.inCycle[static_cast<std::size_t>(l)] = 1;
    std::vector<std::int32_t> joined;
    for (std::int16_t l : cycle) {
      for (std::int32_t i : w_.holding[static_cast<std::size_t>(l)]) {
        PassEntry& p = entry(i);
        if (!p.holds(l)) continue;
        // Label 0 (the outside) is never marked, so a pass to the outside always counts as leaving
        // the cycle.
        const bool firstIn = w_.inCycle[static_cast<std::size_t>(p.first)] != 0;
        const bool secondIn = w_.inCycle[static_cast<std::size_t>(p.second)] != 0;
        if (firstIn && secondIn) {
          // An entry joining two cycle basins, including each spill entry of the cycle itself, has
          // no use after the merge and is deleted.
          p.first = kDeletedEntry;
          p.spill = false;
          continue;
        }
        (firstIn ? p.first : p.second) = m;
        joined.push_back(i);
      }
      w_.holding[static_cast<std::size_t>(l)].clear();
    }
    // Sorting restores table order for chooseSpill's tie rule, and appended entries sort last;
    // unique drops any entry listed twice.
    std::sort(joined.begin(), joined.end());
    joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
    w_.holding[static_cast<std::size_t>(m)] = std::move(joined);
    for (std::int16_t l : cycle) {
      w_.inCycle[static_cast<std::size_t>(l)] = 0;
      w_.spillOf[static_cast<std::size_t>(l)] = -1;
      if (l != m) mergeLabel(l, m);
    }
    chooseSpill(m, true);
    const std::int32_t s = w_.spillOf[static_cast<std::size_t>(m)];
    // The new spill entry may lie before from, so from is pulled back to make sure it is followed.
    if (s >= 0) from = std::min(from, static_cast<std::size_t>(s));
  }

  // Pairs are kept pointing at the survivor: after 3 merges into 5, pair (3, 5) exists; when 5
  // later merges into 7 it becomes (3, 7), and (5, 7) is added.
  void mergeLabel(std::int16_t l, std::int16_t m) {
    auto& into = w_.mergedInto[static_cast<std::size_t>(m)];
    for (std::int32_t k : w_.mergedInto[static_cast<std::size_t>(l)]) {
      w_.labelMerge[static_cast<std::size_t>(k)].second = m;
      into.push_back(k);
    }
    w_.mergedInto[static_cast<std::size_t>(l)].clear();
    into.push_back(static_cast<std::int32_t>(w_.labelMerge.size()));
    w_.labelMerge.emplace_back(l, m);
  }

  std::vector<PassEntry>& e_;
  DepressionWork& w_;
  std::vector<std::int16_t> cycle_;
};

}  // namespace

void DepressionWork::reset(int labels, std::size_t entries) {
  // One slot more than labels so that slots are indexed directly by label 0..labels.
  const std::size_t n = static_cast<std::size_t>(labels) + 1;
  holding.resize(n);
  for (auto& h : holding) h.clear();
  spillOf.assign(n, -1);
  // Sized to the entries at the start; append extends it for each copied spill entry.
  pathPlace.assign(entries, -1);
  path.clear();
  inCycle.assign(n, 0);
  labelMerge.clear();
  mergedInto.resize(n);
  for (auto& m : mergedInto) m.clear();
  fillLevel.assign(n, 0);
}

void ResolveDepressions(ChannelGrids& g, PassTable& table, int labels, DepressionWork& work) {
  work.reset(labels, table.entries.size());
  Depressions(table, work).run(labels);
  std::int16_t* z = g.Elevation.data();
  const std::int16_t* label = g.Label.data();
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      if (label[n] <= 0) continue;
      const std::int16_t level = work.fillLevel[static_cast<std::size_t>(label[n])];
      // Cells are only raised, never lowered; cells with label 0 or below are left alone.
      if (z[n] < level) z[n] = level;
    }
}

}  // namespace streamweb
