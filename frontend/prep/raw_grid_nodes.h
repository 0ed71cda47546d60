// The node records of a starting restart file made from a gridded raw file: one record per
// "grid" record of the file, built field by field from the file's column map.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "recordio.h"

namespace prep {

inline constexpr int kRawFields = 10;
using RawValues = std::array<double, kRawFields>;
using RawColumns = std::array<int, kRawFields>;

// Reads the values from column 5 of a grid record to its last non-blank character, ten at
// most; the values the record does not reach are 0. False when a token is not a number.
bool ReadGridValues(std::string_view record, RawValues& v);

// The node record of one grid record, without a leading blank: for each of the ten node
// fields the value of its column (E15.7, a three-digit exponent keeping its letter as in
// every restart file; an I6 integer for area and direction) or, for a field the file lacks,
// one character of "000005000 "; one blank after every field but the last. An integer I6
// cannot hold is written whole in free form.
void BuildRawNodeRecord(const RawValues& v, const RawColumns& columns, std::string& line);

// Opens the raw file again and reads up to its first grid record: past the "par" header,
// the dimension record and the record after it. False, with error naming the file, when
// there is none.
bool FindFirstGridRecord(rio::LineSource& raw, std::string& record, std::string& error);

struct RawNodeCounters {
  int i = 1, j = 1;   // the node of the last grid record written
};

// Writes nx * ny node records, the first from record, and marks the boundary rows from the
// elevation column: "*", or "." where the raw grid has no data (an elevation below 0).
// False, with error naming the file and line, when a record holds a token that is not a
// number, or a NaN or infinite value that a node field would carry, or when the grid
// records (those up to the first record of another kind, or the end) are fewer or more
// than nx * ny: then error gives both counts too.
bool WriteRawNodeRecords(rio::LineSource& raw, std::string& record, const RawColumns& columns, int nx, int ny,
                         rio::TextWriter& out, std::vector<std::string>& boundary, RawNodeCounters& at,
                         std::string& error);

}  // namespace prep
