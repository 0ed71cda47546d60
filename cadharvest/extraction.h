// What every reader of the extractor shares: the reader context, the window that decides
// which points are kept, the extent of the points written, and the stop of the program.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console.h"
#include "error_log.h"
#include "point_file.h"
#include "recordio.h"

namespace cadharvest {

// The side flags are on for sides answered with a positive value; the elevation limits are
// fixed. Every bound belongs to the window.
struct ExtractionWindow {
  bool left_on = false, right_on = false, bottom_on = false, top_on = false;
  double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
  double lowest = -100.0, highest = 12000.0;
};

struct ExtractionExtent {
  double min_easting = 1.0e40, max_easting = -1.0e40;
  double min_northing = 1.0e40, max_northing = -1.0e40;
};

// The input, the outputs and the running counts handed from reader to reader. The counts
// are 64-bit so that a drawing of billions of lines cannot overflow them.
struct ReaderContext {
  ReaderContext(rio::LineSource& in, PointFile& pts, Console& con, ErrorLog& err)
      : input(in), points(pts), console(con), log(err) {}

  rio::LineSource& input;
  PointFile& points;
  Console& console;
  ErrorLog& log;
  bool AtEndOfFile = false;
  std::int64_t PointCount = 0;
  std::int64_t OutsideCount = 0;   // points outside the window or the elevation limits
  std::int64_t LineCount = 0;
  // The entities passed over unread, by name in the order first met, with their counts.
  std::vector<std::pair<std::string, std::int64_t>> PassedOver;
  std::string line;   // the line last read, kept between reads for its storage
};

// Thrown to end the program at once (a reader failure, a bad answer); the files close on
// the way out.
struct ProgramStop {
  int status = 1;
};

inline constexpr int kFailureStatus = 1;

// Adds a line to LineCount and prints the progress line at every 10000th, naming where
// (and its suffix) the line was read.
void CountLine(ReaderContext& ctx, std::string_view where, std::string_view suffix = {});
// Prints a free-format error text with an empty line before and after it and logs it.
void ReportSpaced(ReaderContext& ctx, std::string_view text);
// Keeps the point when its elevation lies strictly between the limits and every applied
// side holds; then writes its record, counts it and widens the extent; a point not kept is
// counted in OutsideCount. A kept point whose
// record cannot show it stops the program with a message naming the input line.
void KeepPoint(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e, double x, double y,
               double z);

}  // namespace cadharvest
