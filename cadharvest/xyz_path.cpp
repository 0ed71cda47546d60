#include "xyz_path.h"

#include "free_items.h"

namespace cadharvest {

ExtractionWindow WidenedWindow(const ExtractionWindow& w) {
  const double widening = double(0.05f);
  ExtractionWindow wide = w;
  // A side that is off answers -1 or 0, no position: a width taken from it would move its
  // partner by 5 % of that partner's coordinate.
  if (w.left_on && w.right_on) {
    const double d = (w.right - w.left) * widening;
    wide.left = w.left - d;
    wide.right = w.right + d;
  }
  if (w.bottom_on && w.top_on) {
    const double d = (w.top - w.bottom) * widening;
    wide.bottom = w.bottom - d;
    wide.top = w.top + d;
  }
  return wide;
}

bool ReadXyzPoints(ReaderContext& ctx, const ExtractionWindow& w, XyzTally& tally) {
  const ExtractionWindow wide = WidenedWindow(w);
  ExtractionExtent unused;   // this path prints no summary
  double x = 0.0, y = 0.0, z = 0.0;
  for (;;) {
    const rio::Status st = ctx.input.read_line(ctx.line);
    if (st == rio::Status::End) return true;
    if (st == rio::Status::Error) return false;
    CountLine(ctx, "INITIAL");
    if (ThreeReals(ctx.line, x, y, z)) {
      KeepPoint(ctx, wide, unused, x, y, z);
    } else if (ctx.line.find_first_not_of(" \t") != std::string::npos) {
      ++tally.passed_over;
      if (ctx.line.find('\0') != std::string::npos) tally.nul_bytes = true;
    }
  }
}

}  // namespace cadharvest
