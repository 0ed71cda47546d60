// Files of free-form values whose layout says how many they hold (a count of records, a size
// of rows, two coefficients): what stands past those values would be passed over unread, so
// the file would not be carried out as written. Each check ends the run naming the file, the
// line and why.
#pragma once

#include <string_view>

#include "recordio.h"

namespace landrix {

// After an Ok read of values: ends the run when the line the read ended on holds more items
// than it took. `layout` says what the line reads ("an inflow record reads i j area value").
void RefuseItemsLeft(const rio::ListReader& in, std::string_view file, std::string_view layout);

// After the last value the layout reads: ends the run at the first further line that is not
// blank. `after` says what the layout ends with ("the 2 records of the count on line 5").
void RefuseLinesAfter(rio::ListReader& in, std::string_view file, std::string_view after);

}  // namespace landrix
