// The header records of a binary (RST3) restart file, for every reader of the format: a
// 4-byte record that begins with "LAND" or "VORN", then a 16-character record holding the
// version from its third character on, then a 32-bit integer record. A file whose first
// record holds anything else has no further header record and counts as version 6.33.
#pragma once

#include <string_view>

#include "recordio.h"

namespace landrix {

struct RST3Header {
  rio::Status status = rio::Status::Ok;   // End or Error: a header record could not be read
  double version = 0.0;                    // the 32-bit version widened
  std::string_view failedRead;            // what was being read when status is not Ok
};

// Reads the header records; the reader is left at the first record of the body.
RST3Header ParseRST3Header(rio::BinaryRecordReader& in);

}  // namespace landrix
