/*
 * Chooses where a dialog's window opens and which boxes on the screen it should leave uncovered.
 * PlaceWindow first pulls the wanted box inside the screen. Then, if it covers a box from
 * KeptClear and the screen can hold it, it searches candidate positions for the nearest one that
 * covers none.
 */
#include "window_placement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace shell {

namespace {

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool CoversNone(const Box& at, const std::vector<Box>& keepClear) {
  return std::none_of(keepClear.begin(), keepClear.end(), [&at](const Box& k) { return Overlap(at, k); });
}

}  // namespace

Box PlaceWindow(const Box& want, const std::vector<Box>& keepClear, int screenWidth, int screenHeight) {
  Box placed = want;
  // Clamping to the far edge before clamping to 0 means a box larger than the screen ends at 0
  // with its top left shown. For example x 1200, width 300 on a 1280-wide screen gives 980.
  if (screenWidth > 0) placed.x = std::min(placed.x, screenWidth - want.width);
  if (screenHeight > 0) placed.y = std::min(placed.y, screenHeight - want.height);
  placed.x = std::max(placed.x, 0);
  placed.y = std::max(placed.y, 0);
  if (screenWidth <= 0 || screenHeight <= 0 || CoversNone(placed, keepClear)) return placed;
  if (want.width > screenWidth || want.height > screenHeight) return placed;

  // The nearest free place lies, on each axis, at the asked coordinate, at a screen edge or
  // against the edge of a kept-clear box.
  std::vector<int> xs{placed.x, 0, screenWidth - want.width};
  std::vector<int> ys{placed.y, 0, screenHeight - want.height};
  for (const Box& k : keepClear) {
    xs.insert(xs.end(), {k.x + k.width, k.x - want.width});
    ys.insert(ys.end(), {k.y + k.height, k.y - want.height});
  }
  long best = std::numeric_limits<long>::max();
  // With no free candidate, the clamped position is returned even though it covers a box.
  Box found = placed;
  // For example, want (36, 0, 600, 500) against the bar (51, 51, 350, 22): y 73, just under the
  // bar, with x 36 is 73 away and is chosen.
  for (const int y : ys) {
    // Candidates that would leave the screen are skipped, such as a negative k.y - want.height
    // near the top.
    if (y < 0 || y > screenHeight - want.height) continue;
    for (const int x : xs) {
      if (x < 0 || x > screenWidth - want.width) continue;
      const Box at{x, y, want.width, want.height};
      // Distance is summed over both axes in long; only a strictly smaller distance wins, so a tie
      // keeps the candidate found first.
      const long distance = std::labs(long{x} - placed.x) + std::labs(long{y} - placed.y);
      if (distance < best && CoversNone(at, keepClear)) {
        best = distance;
        found = at;
      }
    }
  }
  return found;
}

std::vector<Box> KeptClear(int dialog) {
  const ToolkitState& t = Toolkit();
  std::vector<Box> boxes;
  if (t.menuBar.width > 0) boxes.push_back(t.menuBar);
  for (int id = 1; id <= kMaxDialogs; ++id) {
    const DialogRecord& d = Dialog(id);
    // The dialog being placed, free slots and closed dialogs add nothing; each button's position
    // is offset by its dialog's screen position.
    if (id == dialog || !d.inUse || !d.open()) continue;
    for (int b = 1; b <= d.buttonCount; ++b) {
      const PushButtonRecord& p = d.button(b);
      boxes.push_back({d.screenX + p.x, d.screenY + p.y, p.width, p.height});
    }
  }
  return boxes;
}

}  // namespace shell
