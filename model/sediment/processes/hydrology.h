// The hydrology stores of runoff mode 5: a surface, a soil (sorption) and a groundwater
// store per node, fed by a uniform rainfall and drained by evaporation, infiltration,
// surface outflow and deep drainage, with one balance record per step in a log file.
// All store arithmetic is in single precision.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "grid.h"
#include "model_state.h"
#include "recordio.h"

namespace landrix {

using FloatStore = grid::BoundedArray<float, 2>;

// The stores and module values that the steps advance.
struct HydrologyStores {
  bool notInitialised = true;
  Window extent{};   // the window the stores were created over
  FloatStore SurfaceStore, SorpStore, GWStore, Sorp, Phi, SurfaceK, SorpK, GWK, aet, potinfiltration,
      tempinfiltration, tempdeepdrainage;
  float S1 = 0.0f, S3 = 0.0f, infiltrationLimit = 0.0f, storeCapacity = 0.0f, drainageThreshold = 0.0f,
        Sorpexp = 0.0f, Tlast = 0.0f;
};

// The stores and module values: one instance per program, created by the first step and
// kept to the end of the program (no per-run reset).
struct HydrologyModuleState : HydrologyStores {
  // Work arrays of a step over the window, kept between calls.
  Window workWindow{};
  grid::BoundedArray<std::int32_t, 2> count;
  grid::BoundedArray<double, 2> Qs;
  // The log file is replaced once the program's first run writes (KeepHydrologyLog): the
  // records before then go to a temporary file beside it. Later records are appended
  // through one descriptor held open.
  bool logStarted = false;
  std::unique_ptr<rio::TextWriter> pending;
  bool logWarned = false;   // a failed record was said: later failures are not
  rio::RecordAppender log;
  bool logNodeWarned = false;
};

HydrologyModuleState& HydrologyModule();
// For a caller that must put the stores back as it found them (a run that failed).
HydrologyStores SavedHydrologyStores();
void RestoreHydrologyStores(const HydrologyStores& stores);

// The node whose balance the log records.
inline constexpr int kHydrologyLogI = 25, kHydrologyLogJ = 5;

// Creates the stores over the window and sets their initial values and the module values;
// Tlast := time. status is not changed.
void LANDRIX_HYDROLOGY(std::string_view name, double time, const Window& window, std::int32_t& status);

// One step of the water balance over the window by the time elapsed since the last step
// (never negative), and one record appended to the log file `name`. Reads Direct and
// Domain of the grids; Discharge and dt are not read.
void HydrologyStep(std::string_view name, double time, double dt, const ModelGrids& grids, const Window& window,
                   std::int32_t& status);

// The run writes (an output, or its normal end): the log's records so far replace an earlier
// log, which a run refused before it writes leaves as it was. Later calls do nothing.
void KeepHydrologyLog();

// The log record of one step: time F6.2, then ten values E15.5 each behind a blank.
struct HydrologyRecord {
  double time = 0.0;
  double values[10] = {};
  std::string Format() const;
};

}  // namespace landrix
