// The header records of a PAVIN raw file as streamweb reads and copies them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace streamweb {

// Header records are read 80 characters long.
inline constexpr std::size_t kRawRecordLength = 80;

inline constexpr std::string_view kVariableList = " var=TA5,TA10,TA20,TA50,TA100,TA200";

// The record as the channel network file keeps it: up to its last non-blank character;
// an all-blank record as one blank.
std::string CopiedRecord(std::string_view record);

// The four numbers of a "par" record: after the first "=" two texts of characters other
// than blank and comma, after the next "=" two more.
struct ParNumbers {
  std::array<std::string, 4> texts;
  std::array<double, 4> values{};   // x0, x1, y0, y1
  std::size_t end = 0;               // one past the fourth text
};
std::optional<ParNumbers> ParseParRecord(std::string_view record);

// The "par" record rewritten: up to its fourth number, then the variable list.
std::string RewrittenParRecord(std::string_view record, const ParNumbers& par);

// nx and ny of a "line" record read as (4X,2I6).
std::optional<std::pair<int, int>> ReadLineSizes(std::string_view record);

}  // namespace streamweb
