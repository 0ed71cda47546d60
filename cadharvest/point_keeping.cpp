/*
 * Keeps the reader's running counts and decides each point. CountLine and KeepPoint print progress
 * every 10000 input lines and every 10000 kept points. KeepPoint only counts a point outside the
 * window; a point inside it is written to the point file and widens the extent. A point inside the
 * window that would not show in its record fields stops the program after a console line and a log
 * entry.
 */
#include "extraction.h"

#include <algorithm>

namespace cadharvest {

void CountLine(ReaderContext& ctx, std::string_view where, std::string_view suffix) {
  if (++ctx.LineCount % 10000 == 0)
    ctx.console.line(
        rio::FreeRecord().i(ctx.LineCount).text(" lines input (").text(where).text(suffix).text(")").str());
}

void ReportSpaced(ReaderContext& ctx, std::string_view text) {
  ctx.console.line("");
  ctx.console.line(rio::FreeRecord().text(text).str());
  ctx.console.line("");
  WriteErrorLog(ctx.log, text);
}

namespace {

// A record of asterisks would hand the gridding step a point it cannot read.
[[noreturn]] void RefuseWidePoint(ReaderContext& ctx, double x, double y, double z) {
  const std::string message =
      " -- ERROR -- Point too wide for the point file, input line " + rio::free_int(ctx.LineCount);
  ctx.console.line(rio::FreeRecord().text(message).d(x).d(y).d(z).str());
  WriteErrorLog(ctx.log, message);
  throw ProgramStop{kFailureStatus};
}

}  // namespace

void KeepPoint(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e, double x, double y,
               double z) {
  // The z bounds are strict and always applied, so a z equal to lowest or highest is dropped; a
  // side that is on keeps points lying on its bound.
  const bool inside = w.lowest < z && z < w.highest && (!w.top_on || y <= w.top) && (!w.bottom_on || y >= w.bottom) &&
                      (!w.left_on || x >= w.left) && (!w.right_on || x <= w.right);
  if (!inside) {
    ++ctx.OutsideCount;
    return;
  }
  if (!PointRecordFits(x, y, z)) RefuseWidePoint(ctx, x, y, z);
  ctx.points.write(x, y, z);
  ++ctx.PointCount;
  e.min_easting = std::min(e.min_easting, x);
  e.min_northing = std::min(e.min_northing, y);
  e.max_easting = std::max(e.max_easting, x);
  e.max_northing = std::max(e.max_northing, y);
  if (ctx.PointCount % 10000 == 0)
    ctx.console.line(
        rio::FreeRecord().text(std::string(24, ' ')).i(ctx.PointCount).text(" data pts extracted").str());
}

}  // namespace cadharvest
