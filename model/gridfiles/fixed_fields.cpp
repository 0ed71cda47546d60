/*
 * Formats fields into FieldRecord's line and marks it overflowed when any field comes out as all
 * asterisks. Also builds the free-form fallback record. overflowed_ stays set until clear().
 */
#include "fixed_fields.h"

#include <cmath>

#include "recordio.h"

namespace landrix {

void FieldRecord::check(std::size_t start) {
  // A field that appended nothing is not an overflow; a field counts only when every character it
  // appended is '*'.
  if (start == line_.size()) return;
  for (std::size_t k = start; k < line_.size(); ++k)
    if (line_[k] != '*') return;
  overflowed_ = true;
}

FieldRecord& FieldRecord::E(double v, int w, int d) {
  const std::size_t start = line_.size();
  rio::put_E(line_, v, w, d);
  check(start);
  return *this;
}

FieldRecord& FieldRecord::ELettered(double v, int w, int d) {
  const std::size_t start = line_.size();
  rio::put_E_lettered(line_, v, w, d);
  check(start);
  return *this;
}

FieldRecord& FieldRecord::F(double v, int w, int d) {
  const std::size_t start = line_.size();
  rio::put_F(line_, v, w, d);
  check(start);
  return *this;
}

FieldRecord& FieldRecord::I(long long v, int w) {
  const std::size_t start = line_.size();
  rio::put_I(line_, v, w);
  check(start);
  return *this;
}

FieldRecord& FieldRecord::ITrunc(double v, int w) {
  // Beyond 1e18 no field of ours can hold it, and the conversion would be undefined.
  if (!(std::fabs(v) < 1e18)) {
    line_.append(static_cast<std::size_t>(w), '*');
    overflowed_ = true;
    return *this;
  }
  return I(static_cast<long long>(std::trunc(v)), w);
}

std::string FallbackRecord(std::initializer_list<NodeValue> values) {
  rio::FreeRecord rec;
  rec.text(" ");
  for (const NodeValue& v : values) {
    // Reals go through d_exact at full precision, and integers are written as integers.
    if (const double* d = std::get_if<double>(&v))
      rec.d_exact(*d);
    else
      rec.i(std::get<long long>(v));
  }
  return rec.str();
}

}  // namespace landrix
