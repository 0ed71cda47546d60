// Numbered names: a prefix followed by a zero-padded integer.
#include "cmdtext.h"

#include <algorithm>

#include "recordio.h"

namespace cmdtext {

void IntegerFormat(std::string& out, std::string_view prefix, int plen, int value, int width) {
  plen = std::max(plen, 0);
  const bool negative = value < 0;
  const std::string digits = rio::free_int(value);   // with its sign
  const int d = static_cast<int>(digits.size());
  // As "%0*d": the sign counts towards width; never fewer than the value's own digits.
  const int m = std::max(negative ? width - 1 : width, 1);
  const int w = std::max(width, d);
  const std::string number = rio::I0(value, w, m);

  const auto start = static_cast<std::size_t>(plen);
  std::fill(out.begin(), out.end(), ' ');
  if (out.size() < start + number.size()) out.resize(start + number.size(), ' ');
  out.replace(0, start, rio::column(prefix, 1, plen));
  out.replace(start, number.size(), number);
}

}  // namespace cmdtext
