// Numbers read in free format from one line: items separated by blanks or commas, the
// first ones taken and the rest of the line ignored. A line is never read past its end,
// and an empty item (a blank line, a lone comma) is no number.
#pragma once

#include <optional>
#include <string_view>

namespace cadharvest {

std::optional<int> FirstInteger(std::string_view line);
std::optional<double> FirstReal(std::string_view line);
// The first three items as reals; false unless all three are finite numbers.
bool ThreeReals(std::string_view line, double& x, double& y, double& z);

}  // namespace cadharvest
