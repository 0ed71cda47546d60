/*
 * Prints a parameter record under a title, with integers five to a line, reals 21 to 70 five to a
 * line, then each file name padded to 80 characters. Integer rows read five values from each step
 * of five, so the integer count is taken to be a multiple of five.
 */
#include "parameter_listing.h"

#include <algorithm>
#include <string>

#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

// Five reals from parameter `first` on, laid out as a message with values lays them out.
std::string RealRow(const ParameterBlock& record, int first, std::span<const int> exact) {
  std::string line;
  for (int n = first; n < first + 5; ++n) {
    const double v = record.r(n);
    const bool drawn = std::find(exact.begin(), exact.end(), n) != exact.end();
    // The first value of a row gets a leading blank and each later one " , ", so every separator
    // sits directly against a trimmed value.
    line += n == first ? " " : " , ";
    // A real numbered in `exact` is written in the exact form; any other real takes the usual
    // message form.
    const std::string value = drawn ? rio::free_real64_exact(v) : rio::free_real64(v);
    line += rio::trim_right(rio::trim_left(value));
  }
  return line;
}

}  // namespace

void ParameterListing(std::string_view title, const ParameterBlock& record, std::span<const int> exact) {
  support::Message(0, " ");
  support::Message(0, rio::trim_right(title));
  support::Message(0, "Integer Parameters");
  for (std::size_t k = 0; k < record.ints.size(); k += 5) {
    const auto* v = &record.ints[k];
    support::MessageI(0, " ", v[0], " , ", v[1], " , ", v[2], " , ", v[3], " , ", v[4]);
  }
  support::Message(0, " Real Parameters");
  for (int n = 21; n <= 70; n += 5) support::Message(0, RealRow(record, n, exact));
  support::Message(0, " File Parameters");
  for (const std::string& name : record.names) support::Message(0, rio::fixed(name, 80));
  support::Message(0, " -- Done outputting Parameters");
}

}  // namespace landrix
