/*
 * Runs a per-node water balance at each model step, with its state held in g_hydrology.
 * HydrologyStep sizes the count and Qs work grids for the window. On its first use it initialises
 * the stores and rates through LANDRIX_HYDROLOGY. It then counts, for each node, the active window
 * nodes that drain into it, and runs BalanceNode on active nodes that none drains into. Each step
 * appends one record for a fixed node. Records are buffered in a whole-file writer until
 * KeepHydrologyLog closes it; after that they are appended to the log directly.
 */
#include "hydrology.h"

#include <algorithm>
#include <cstddef>

#include "direction_tables.h"
#include "holders.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

HydrologyModuleState g_hydrology;

bool Inside(const Window& w, int i, int j) { return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2; }

// The receiver of an active window node, or false when it has none that is counted.
bool CountedReceiver(const ModelGrids& g, const Window& w, int i, int j, int& ri, int& rj) {
  const std::int32_t d = g.Direct(i, j);
  // A code outside the tables' range has no receiver, and a zero offset means the node drains
  // nowhere.
  if (d < 0 || d > kMaxDirectionCode) return false;
  const int di = CodeOffsetI[static_cast<std::size_t>(d)], dj = CodeOffsetJ[static_cast<std::size_t>(d)];
  if (di == 0 && dj == 0) return false;
  ri = i + di;
  rj = j + dj;
  // A receiver outside the window has no count; inactive nodes are not counted either.
  return Inside(w, ri, rj) && Active(g.Domain(ri, rj));
}

void PrepareWork(HydrologyModuleState& s, const Window& w) {
  // The work grids are reallocated only when the window changes.
  if (s.count.allocated() && s.workWindow == w) return;
  if (!s.count.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("count", "HydrologyStep");
  if (!s.Qs.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("Qs", "HydrologyStep");
  s.workWindow = w;
}

// One node's balance over DT: surface store, infiltration, soil store and deep drainage.
void BalanceNode(HydrologyModuleState& s, int i, int j, float DT, float P, float E, double& qs) {
  float& surface = s.SurfaceStore(i, j);
  float& sorpStore = s.SorpStore(i, j);
  const float phi = s.Phi(i, j);
  float R = s.SurfaceK(i, j) * surface * DT;
  const float sorp = s.Sorp(i, j);
  // Potential infiltration is (2 * Sorp^2 / SorpStore + Phi) * DT, or DT / 72 with an empty store,
  // capped at infiltrationLimit. With Sorp 0.001, store 0.01, Phi 1/600000 and DT 60: (2e-4 +
  // 1.67e-6) * 60 ≈ 0.0121, which is below the 1/72 cap.
  const float Ip = sorpStore > 0.0f ? (2.0f * (sorp * sorp) / sorpStore + phi) * DT : DT / 72.0f;
  const float PI = std::min(Ip, s.infiltrationLimit);
  s.potinfiltration(i, j) = PI;
  float aet = E;
  float INF = PI;
  // W is the surface store left after rain, evaporation, runoff and infiltration. A negative W is
  // a deficit, handled by the three cases below, and the surface store is then emptied.
  const float W = surface + (P - E) - R - PI;
  if (W >= 0.0f) {
    surface = W;
  } else {
    const float d = -W;
    if (d < E) {
      aet = d;
    } else if (d < E + PI) {
      aet = 0.0f;
      INF = surface + P;
    } else {
      aet = 0.0f;
      INF = 0.0f;
      R = d - E - PI;
    }
    surface = 0.0f;
  }
  // Runoff accumulates into the node's Qs, passed in by reference.
  qs = qs + static_cast<double>(R);
  s.tempinfiltration(i, j) = INF;

  // Ds is the evaporation demand still unmet, scaled by how full the soil store is. Drainage G of
  // Phi * DT runs only when the fill exceeds drainageThreshold (0.1).
  const float Ds = std::max((E - aet) * sorpStore / s.storeCapacity, 0.0f);
  float G = sorpStore / s.storeCapacity > s.drainageThreshold ? phi * DT : 0.0f;
  const float X = sorpStore + INF;
  const float Y = X - Ds - G;
  // The soil store is capped at 1; the excess Y - 1 goes to qs.
  if (Y > 1.0f) {
    qs = qs - 1.0 + static_cast<double>(Y);
    sorpStore = 1.0f;
  } else if (Y >= 0.0f) {
    aet = aet + Ds;
    sorpStore = Y;
  } else {
    const float y = -Y;
    if (Ds <= y) {
      G = phi - y;
      sorpStore = X - G;
    } else {
      aet = aet + Ds - y;
      sorpStore = X - Ds - G;
    }
  }
  s.aet(i, j) = aet;
  s.tempdeepdrainage(i, j) = G;
  s.GWStore(i, j) = s.GWStore(i, j) + G;
}

// A log that fails is said once: every step tries it again, so that a disk with room again
// takes the later records, but one warning tells of all the records left out.
void LogFailed(HydrologyModuleState& s, std::string_view what, const std::string& path) {
  // After the first failure, later failures return without a message.
  if (s.logWarned) return;
  s.logWarned = true;
  support::WriteFailure(4, std::string(what) + path + ": the run goes on, leaving out the records it cannot take");
}

void AppendRecord(HydrologyModuleState& s, std::string_view name, const HydrologyRecord& record) {
  const std::string path(name);
  // Before logStarted, records go to the pending writer. If it cannot be opened it is dropped, so
  // the next record tries again.
  if (!s.logStarted) {
    // Until the run writes, the records go to a whole output that takes the log's name when
    // kept. The name is fixed: a link or other entry under it is refused.
    if (!s.pending) {
      s.pending = std::make_unique<rio::TextWriter>();
      if (!s.pending->open_whole(path, rio::Whole::FixedName)) {
        s.pending.reset();
        return LogFailed(s, "Unable to open the hydrology log ", path);
      }
    }
    s.pending->line(record.Format());
    return;
  }
  // The appender is reopened when it is closed or was opened under another name.
  if ((!s.log.is_open() || s.log.name() != path) && !s.log.open(path, rio::RecordAppender::Start::AppendFixed))
    return LogFailed(s, "Unable to open the hydrology log ", path);
  if (!s.log.line(record.Format())) {
    // Closing after a failed write makes the next record reopen the file.
    s.log.close();
    LogFailed(s, "Unable to write the hydrology log ", path);
  }
}

}  // namespace

HydrologyModuleState& HydrologyModule() { return g_hydrology; }

void KeepHydrologyLog() {
  HydrologyModuleState& s = g_hydrology;
  if (s.logStarted || !s.pending) return;
  // Moving the writer out releases it whether or not the close succeeds. On failure logStarted
  // stays false, and the next AppendRecord starts a new pending output.
  const std::unique_ptr<rio::TextWriter> pending = std::move(s.pending);
  // A log that cannot be kept is said; the next record starts it afresh.
  if (!pending->close()) return LogFailed(s, "Unable to write the hydrology log ", pending->name());
  s.logStarted = true;
}
// Copies only the HydrologyStores base part of the module state; the restore assigns that part
// alone.
HydrologyStores SavedHydrologyStores() { return static_cast<const HydrologyStores&>(g_hydrology); }
void RestoreHydrologyStores(const HydrologyStores& stores) { static_cast<HydrologyStores&>(g_hydrology) = stores; }

std::string HydrologyRecord::Format() const {
  // A leading space, the time as F6.2, then each value as E15.5 after a space.
  std::string out = " ";
  rio::put_F(out, time, 6, 2);
  for (double v : values) {
    out += ' ';
    rio::put_E(out, v, 15, 5);
  }
  return out;
}

void LANDRIX_HYDROLOGY(std::string_view, double time, const Window& w, std::int32_t&) {
  HydrologyModuleState& s = g_hydrology;
  struct Store {
    FloatStore* grid;
    const char* name;
  };
  const Store stores[] = {{&s.SorpStore, "SorpStore"}, {&s.SurfaceStore, "SurfaceStore"}, {&s.GWStore, "GWStore"},
                          {&s.Sorp, "Sorp"},           {&s.Phi, "Phi"},                   {&s.SurfaceK, "SurfaceK"},
                          {&s.SorpK, "SorpK"},         {&s.GWK, "GWK"},                   {&s.aet, "aet"},
                          {&s.tempinfiltration, "tempinfiltration"}, {&s.potinfiltration, "potinfiltration"},
                          {&s.tempdeepdrainage, "tempdeepdrainage"}};
  for (const Store& st : stores)
    if (!st.grid->allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError(st.name, "LANDRIX_HYDROLOGY");
  s.extent = w;

  s.S1 = 1.0f / 36000.0f;
  s.S3 = 1.0f / 21600000.0f;
  s.infiltrationLimit = 1.0f / 72.0f;
  s.storeCapacity = 1.0f;
  s.drainageThreshold = 0.1f;
  s.Sorpexp = -0.5f;
  // Tlast starts at the present time, so the first step's DT is 0 and it adds no rain or
  // evaporation.
  s.Tlast = static_cast<float>(time);

  s.SurfaceStore.fill(0.0f);
  // The soil store starts at capacity * 0.01.
  s.SorpStore.fill(s.storeCapacity * 0.1f * 0.1f);
  s.GWStore.fill(0.0f);
  s.Sorp.fill(0.001f);
  s.Phi.fill(1.0f / 600000.0f);
  s.SurfaceK.fill(1.0f / 18000.0f);
  s.SorpK.fill(1.0f / 36000.0f);
  s.GWK.fill(1.0f / 36000.0f);
  // Cleared so that HydrologyStep initialises only once.
  s.notInitialised = false;
}

void HydrologyStep(std::string_view name, double time, double, const ModelGrids& g, const Window& w,
                   std::int32_t& status) {
  HydrologyModuleState& s = g_hydrology;
  PrepareWork(s, w);
  if (s.notInitialised) LANDRIX_HYDROLOGY(name, time, w, status);
  // count, Qs and aet restart every step; the stores carry over between steps.
  s.count.fill(0);
  s.Qs.fill(0.0);
  s.aet.fill(0.0f);

  int ri = 0, rj = 0;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (Active(g.Domain(i, j)) && CountedReceiver(g, w, i, j, ri, rj)) ++s.count(ri, rj);

  // Time that runs backwards (a later run starting again) brings no negative rain.
  const float now = static_cast<float>(time);
  // DT is the elapsed time times 60. From Tlast 1.0 to time 1.5, DT is 30.
  const float DT = std::max((now - s.Tlast) * 60.0f, 0.0f);
  const float P = s.S1 * DT;
  const float E = s.S3 * DT;

  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      // Only active nodes with no counted donor start a balance.
      if (!Active(g.Domain(i, j)) || s.count(i, j) != 0) continue;
      // Nodes beyond the stores (a later window larger than the first) have no stores.
      if (!Inside(s.extent, i, j)) continue;
      BalanceNode(s, i, j, DT, P, E, s.Qs(i, j));
      int ci = i, cj = j;
      while (CountedReceiver(g, w, ci, cj, ri, rj)) {
        std::int32_t& c = s.count(ri, rj);
        if (c != 1) {
          --c;
          break;
        }
        ci = ri;
        cj = rj;
      }
    }
  // Tlast advances only after every node is done, so all nodes share one DT.
  s.Tlast = now;

  HydrologyRecord record;
  record.time = time;
  const int li = kHydrologyLogI, lj = kHydrologyLogJ;
  // When the fixed log node lies outside the window or the stores, the record keeps its default
  // values and the message is given once.
  if (Inside(w, li, lj) && Inside(s.extent, li, lj)) {
    record.values[0] = s.Qs(li, lj);
    record.values[1] = s.SurfaceStore(li, lj);
    record.values[2] = s.SorpStore(li, lj);
    record.values[3] = s.GWStore(li, lj);
    record.values[4] = s.aet(li, lj);
    record.values[5] = s.potinfiltration(li, lj);
    record.values[6] = s.tempinfiltration(li, lj);
    record.values[7] = s.tempdeepdrainage(li, lj);
    // The drainage rate times the step is logged beside the rain P.
    record.values[8] = s.Phi(li, lj) * DT;
    record.values[9] = P;
  } else if (!s.logNodeWarned) {
    s.logNodeWarned = true;
    support::Message(4, "Hydrology log node (25,5) lies outside the stores: its record shows zeros");
  }
  // A record is appended every step, whether or not the log node was read.
  AppendRecord(s, name, record);
}

}  // namespace landrix
