// The messages of the restart readers for a record that cannot be read.
#pragma once

#include <string_view>

namespace kimbo {

inline constexpr std::string_view kVersionText = " -- ERROR -- While reading file version number";
inline constexpr std::string_view kParameterText = " -- ERROR -- While reading file parameters";
inline constexpr std::string_view kPointCountText = " -- ERROR -- While reading no of fixed elevation points";
inline constexpr std::string_view kPointText = " -- ERROR -- While reading fixed elevation data";
inline constexpr std::string_view kNodeText = " -- ERROR -- While data @";

}  // namespace kimbo
