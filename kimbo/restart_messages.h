// The messages of the restart readers for a record that cannot be read.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace kimbo {

inline constexpr std::string_view kVersionText = " -- ERROR -- While reading file version number";
inline constexpr std::string_view kParameterText = " -- ERROR -- While reading file parameters";
inline constexpr std::string_view kPointCountText = " -- ERROR -- While reading no of fixed elevation points";
inline constexpr std::string_view kPointText = " -- ERROR -- While reading fixed elevation data";
inline constexpr std::string_view kNodeText = " -- ERROR -- While data @";

// A NaN or infinite value read from a restart file, in the suite's words; the node values
// by their names in the file's record order.
inline std::string NonFiniteText(std::string_view file, std::string_view what) {
  return " -- ERROR -- " + rio::non_finite_read_text(file, what);
}
inline constexpr std::string_view kNodeFields[] = {"s0", "RanField", "Y", "Z", "Area"};

}  // namespace kimbo
