// Changes applied to the parameter block of an older restart file after it has been read,
// so that parameters added or redefined since that version get their current meaning.
#pragma once

#include "model_parameters.h"

namespace landrix {

// Version thresholds: the file's 32-bit version compared with 32-bit constants.
inline constexpr double kVersion7 = double(7.0f);
inline constexpr double kVersion8 = double(8.0f);
inline constexpr double kVersionTenNames = double(7.03f);
// The one threshold held in 64 bits, so that a file stating 8.09 counts as 8.09.
inline constexpr double kVersionScaledNodes = 8.09;
// The version given to files without a version in their header.
inline constexpr double kVersionUnmarked = double(6.33f);

// The rows for versions up to 6.99 (b5 rescaling, thresholds, FactMax, YFix, names).
void FixRestartVersion(double version, ParameterBlock& block);
// GridXY 0 means "not set" (every version), and the parameters added in 7.07.
void FixRestart707(double version, ParameterBlock& block);
// DirReg before 8.16.
void FixRestart816(double version, ParameterBlock& block);
// All rows, top to bottom.
void ApplyRestartUpgrades(double version, ParameterBlock& block);

}  // namespace landrix
