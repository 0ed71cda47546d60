// bankraster's own adjustments of an older restart file's parameter block, applied after
// the body has been read. Versions are 32-bit values compared with 32-bit thresholds, every
// threshold inclusive.
#pragma once

#include "model_parameters.h"

namespace bankraster {

inline constexpr double kVersion7 = double(7.0f);
inline constexpr double kVersionTenNames = double(7.03f);
inline constexpr double kVersionHeaderless = double(6.33f);

// Versions below 7.0: b5 rescaling, thresholds, FactMax, YFix and blank names.
void FixRestartVersion(double version, landrix::ParameterBlock& p);
// Every file: GridXY 0 means unit spacing at the origin; BulkDen from 7.0 down.
void FixRestartVersion7(double version, landrix::ParameterBlock& p);

}  // namespace bankraster
