// A restart file read by the model's own reader, as the model reads its starting file.
#pragma once

#include "model_restart.h"
#include "restart_read.h"

namespace prep::testing {

using prep::ModelRestart;
using prep::ReadModelRestart;

}  // namespace prep::testing
