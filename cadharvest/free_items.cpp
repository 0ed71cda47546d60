/*
 * Splits a line into items, each ended by a blank, tab, comma or slash, and parses the first one
 * or three of them: an int, a real, or three finite reals. Each reader starts its own position at
 * the start of the line.
 */
#include "free_items.h"

#include <cmath>
#include <limits>

#include "recordio.h"

namespace cadharvest {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsItem(char c) { return IsBlank(c) || c == ',' || c == '/'; }

// The next item from pos: blanks before it skipped, one comma after it passed.
std::string_view NextItem(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  const std::size_t first = pos;
  while (pos < line.size() && !EndsItem(line[pos])) ++pos;
  const std::string_view item = line.substr(first, pos - first);
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  // Only one comma is passed, so in "1,,2" the second item is empty and is no number.
  if (pos < line.size() && line[pos] == ',') ++pos;
  return item;
}

}  // namespace

std::optional<int> FirstInteger(std::string_view line) {
  std::size_t pos = 0;
  const auto v = rio::parse_int_token(NextItem(line, pos));
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<double> FirstReal(std::string_view line) {
  std::size_t pos = 0;
  return rio::parse_real_token(NextItem(line, pos));
}

bool ThreeReals(std::string_view line, double& x, double& y, double& z) {
  std::size_t pos = 0;
  for (double* v : {&x, &y, &z}) {
    const auto r = rio::parse_real_token(NextItem(line, pos));
    // When a later item fails, x or y may already hold the values of the items before it.
    if (!r || !std::isfinite(*r)) return false;
    *v = *r;
  }
  return true;
}

}  // namespace cadharvest
