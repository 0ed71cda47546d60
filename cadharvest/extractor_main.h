// The point extractor program: banner, nine answers, window, input kind, one reading path,
// the summary after a DXF scan. Files are named relative to the current directory.
#pragma once

#include <string>

#include "console.h"
#include "extraction.h"
#include "recordio.h"

namespace cadharvest {

// Returns the exit status: 0 after a normal end (RAW input and a DXF scan without points
// included), non-zero after every failure.
int MAIN(rio::LineSource& answers, Console& console);

enum class InputKind { Dxf, Xyz, Raw, Refused };
// From the last four characters of the name, left-justified and upper-cased.
InputKind KindOfInput(const std::string& name);

// The window of the four answers: a side is applied when its bound is positive.
ExtractionWindow WindowOf(double top, double bottom, double right, double left);

void PrintSummary(Console& console, std::int64_t points, const ExtractionExtent& e);

}  // namespace cadharvest
