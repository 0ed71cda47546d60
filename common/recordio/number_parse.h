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

// The common real at the start of t (plain digits, a point, an exponent; no NaN or
// infinity), read exactly without rewriting it. Returns the characters it took, or 0
// where the general route must decide (a malformed exponent, too many digits, a value
// beyond one exact operation). A whole token taken gives parse_real_double's value.
std::size_t parse_simple_real(std::string_view t, int implied_decimals, double& out);

}  // namespace rio::detail
