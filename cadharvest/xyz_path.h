// Text files of x y z lines: the points inside the window, widened by 5 % on every side.
#pragma once

#include "extraction.h"

namespace cadharvest {

// The window grown by 5 % of its width and height on each side, also on sides that are
// switched off; the side flags stay.
ExtractionWindow WidenedWindow(const ExtractionWindow& w);

// Lines without three numbers are passed over silently. False on a read error.
bool ReadXyzPoints(ReaderContext& ctx, const ExtractionWindow& w);

}  // namespace cadharvest
