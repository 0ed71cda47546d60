// A fixed-column record built field by field in memory. The writers need to know whether
// any field came out as asterisks before they commit a node to the file, because a node
// must end up as exactly one readable record.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace landrix {

class FieldRecord {
 public:
  void clear() {
    line_.clear();
    overflowed_ = false;
  }
  FieldRecord& text(std::string_view s) {
    line_ += s;
    return *this;
  }
  FieldRecord& E(double v, int w, int d);
  // Ew.d keeping the letter of a three-digit exponent (restart records, read back in free form).
  FieldRecord& ELettered(double v, int w, int d);
  FieldRecord& F(double v, int w, int d);
  FieldRecord& I(long long v, int w);
  // Iw of a real truncated toward zero; a value beyond any integer field gives asterisks.
  FieldRecord& ITrunc(double v, int w);

  bool overflowed() const { return overflowed_; }
  const std::string& str() const { return line_; }

 private:
  void check(std::size_t start);
  std::string line_;
  bool overflowed_ = false;
};

// The record that stands for a node whose fixed record overflowed: a one-character blank
// text, then every value (integers as integers, reals at full double precision) in free
// form, so that the readers still get one record per node with the values it held.
using NodeValue = std::variant<double, long long>;
std::string FallbackRecord(std::initializer_list<NodeValue> values);

}  // namespace landrix
