// The console chooser's answer of file numbers and ranges: "3 1 5-7" picks files 3, 1, 5,
// 6 and 7 in that order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace filechooser {

struct PickAnswer {
  enum class Kind { NotNumbers, Picks, Bad } kind = Kind::NotNumbers;
  std::vector<std::size_t> picks;   // 1-based file numbers in the order given
  std::string problem;              // for Bad: what is wrong
};

// NotNumbers when any item is not a number or a range (the answer may name a folder);
// Bad when a number lies outside 1..fileCount or a range runs backwards.
PickAnswer ParsePickAnswer(std::string_view answer, std::size_t fileCount);

}  // namespace filechooser
