// A fixed-column record built field by field in memory. The writers need to know whether
// any field came out as asterisks before they commit a node to the file, because a node
// must end up as exactly one readable record.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace landrix
