// The one wording of a NaN or infinite value refused by a reader.
#include <cmath>

#include "recordio.h"

namespace rio {

std::string non_finite_read_text(std::string_view file, std::string_view what) {
  return "Non-finite value (NaN or Infinity) in " + visible_name(trim_right(file)) + ": " + std::string(what);
}

std::string node_text(long long i, long long j) { return "(" + std::to_string(i) + "," + std::to_string(j) + ")"; }

std::string node_value_text(std::string_view field, long long i, long long j) {
  return std::string(field) + " of node " + node_text(i, j);
}

std::size_t first_non_finite(std::span<const double> values) {
  for (std::size_t k = 0; k < values.size(); ++k)
    if (!std::isfinite(values[k])) return k;
  return values.size();
}

}  // namespace rio
