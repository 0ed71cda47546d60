// Fixed-width fields of the reports that widen for a value they cannot hold: a value that
// fits keeps its field byte for byte; one that does not is written whole after a blank,
// where the plain edit descriptor would print asterisks.
#pragma once

#include <string>
#include <string_view>

namespace kimbo {

// Fw.d; a value too wide for it takes the columns it needs and one blank before.
std::string FittedF(double v, int w, int d);
void PutFittedF(std::string& out, double v, int w, int d);
// Iw, widened the same way.
std::string FittedI(long long v, int w);
void PutFittedI(std::string& out, long long v, int w);
// A name (trailing blanks dropped) blank-padded to w columns, or whole when longer.
std::string FittedName(std::string_view name, int w);

}  // namespace kimbo
