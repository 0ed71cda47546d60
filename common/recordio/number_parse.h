// Reading one number from its text. Internal to the record I/O library: the
// fixed-field readers and the list-directed reader share it.
#pragma once

#include <optional>
#include <string_view>

namespace rio::detail {

// A real in the suite's input grammar: optional sign; digits with an optional point (at
// least one digit); an optional exponent, either a letter E/D (any case) with an
// optional sign, or a bare sign, followed by digits. Without a point the value is
// scaled by 10^-implied_decimals. "NaN", "Inf" and "Infinity" (any case, signed) are
// accepted as well.
std::optional<double> parse_real_double(std::string_view tok, int implied_decimals = 0);
std::optional<float> parse_real_float(std::string_view tok);

}  // namespace rio::detail
