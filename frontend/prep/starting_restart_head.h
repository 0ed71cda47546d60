// The head of a starting restart file: the header record, the parameter block in fixed
// fields, the ten model file names and the fixed-elevation block of the one node (1, 1).
#pragma once

#include <string>

#include "parameter_pages.h"
#include "recordio.h"

namespace prep {

// " LANDRIX" and the version in F13.2, nothing after it.
std::string StartingHeader(float version);

// Integers 1-20 in I10 (6, 6, 6, 2 a record), reals 1-50 in F15.6 (5 a record), the
// names as 80 characters, then "1" and "1 1". A value its field cannot show faithfully
// (asterisks, no blank left before it, or 0 for a value that is not 0) is written whole in
// free form instead, so the model reads the value itself.
void WriteStartingHead(rio::TextWriter& out, float version, const shell::ParameterSet& p);

}  // namespace prep
