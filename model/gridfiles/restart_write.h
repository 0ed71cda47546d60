// Writing RST2 text restart files: header, parameter block, fixed points and one record
// per node, narrow or wide by the modes of the parameter block being written.
#pragma once

#include <string_view>

#include "model_parameters.h"
#include "model_state.h"
#include "recordio.h"

namespace landrix {

// Options of one restart output.
struct RestartWriteOptions {
  bool mask = false;            // nodes outside Domain are written as masked records
  bool deterministic = true;    // channel indicator from Y rather than the initiation test
  float version = 8.33f;        // number written in the header
  // A restart is a run's saved state: in place, it outlives a power cut. Plain only to
  // measure what the syncs cost.
  rio::Sync sync = rio::Sync::Durable;
};

// Wide node records (Area as a real) are needed when areas are physical or come from
// D-infinity weights.
bool WideRestartRecords(const ParameterBlock& parameters);

// Writes the restart file `name` (trailing blanks ignored) from the grids of g over the
// kx by ky nodes of `parameters`, which is written with every real times its scale factor.
void WriteRST2(const ModelGrids& g, std::string_view name, const FixedPoints& fixed,
               const ParameterBlock& parameters, const RestartWriteOptions& options);

}  // namespace landrix
