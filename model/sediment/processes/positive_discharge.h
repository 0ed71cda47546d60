// A discharge must stay positive: a value that would make one negative leaves no step that
// can follow it, so it ends the run before any output, named where it stands.
#pragma once

#include <string>
#include <string_view>

#include "model_state.h"

namespace landrix {

// Why such a value is refused, after what makes the discharge negative.
inline constexpr std::string_view kPositiveDischarge = ", and a discharge cannot be negative";

// Ends the run at a rate below 0 in row `row` (from 1, on line `line`) of the runoff grid file.
void RequireRatesOfRow(std::string_view file, const Grid<double>& rates, int row, int columns, long line);

// After the first area analysis with the inflow points of `file`: a node taking part whose
// area they take to 0 or below ends the run, naming the node and the first negative point.
void RequirePositiveInflowAreas(const ModelGrids& g, bool UseDomain, const Window& w, const InflowList& inflow,
                                std::string_view file);

}  // namespace landrix
