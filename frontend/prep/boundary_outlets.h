// The outlets of a starting boundary grid: inside nodes on the grid's edge or next to an
// outside node.
#pragma once

#include <string>
#include <vector>

namespace prep {

// rows[j - 1][i - 1] is node (i, j), "." outside, "*" inside. Turns to "^" every "*" on
// row 1, row Y, column 1 or column X, and every "*" with a "." among its four neighbours.
void MarkOutlets(std::vector<std::string>& rows);

}  // namespace prep
