// The inflow file of runoff mode 2: header "LANDRIX RUNOFF", three lines not read, the
// number of points, then one point per line: i, j, the inflow area and a second value.
#pragma once

#include <cstdint>
#include <string_view>

#include "model_state.h"

namespace landrix {

// Runoff grid and inflow files begin with this header (optionally behind one blank).
inline constexpr std::string_view kRunoffHeader = "LANDRIX RUNOFF";

// Reads the points into `inflow` (areas divided by AreaScale, second values by
// LengthScale) and reports a summary. A missing file, a wrong header, a count outside
// 0..2000 or a point outside the nx by ny grid ends the run.
void ReadInflowFile(std::string_view file, std::int32_t modeRunoff, int nx, int ny, InflowList& inflow);

}  // namespace landrix
