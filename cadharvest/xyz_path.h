// Text files of x y z lines: the points inside the window, each pair of applied sides
// widened by 5 %.
#pragma once

#include <cstdint>

#include "extraction.h"

namespace cadharvest {

// The window grown by 5 % of its width on the left and right sides when both are applied,
// and by 5 % of its height at the bottom and top when both are; a side whose partner is off
// stays as answered. The side flags stay.
ExtractionWindow WidenedWindow(const ExtractionWindow& w);

// What became of the lines that gave no point, for the run's closing lines.
struct XyzTally {
  std::int64_t passed_over = 0;    // lines, blank ones aside, without three numbers
  bool nul_bytes = false;          // a line held a NUL byte: UTF-16 or binary, not text
};

// Lines without three numbers are passed over without a message; the tally counts them.
// False on a read error.
bool ReadXyzPoints(ReaderContext& ctx, const ExtractionWindow& w, XyzTally& tally);

}  // namespace cadharvest
