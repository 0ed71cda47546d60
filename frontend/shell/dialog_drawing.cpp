// Drawing of dialogs and widgets. Lines are drawn as one-pixel rectangles and points at
// pixel centres, so that every edge lands on exactly the pixels named.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "font_text.h"
#include "line_edit.h"
#include "recordio.h"

namespace shell {

namespace {
// Pixels x1..x2 of row y, and rows y1..y2 of column x.
void HLine(int x1, int x2, int y) {
  // Covers pixel columns x1..x2 of row y: HLine(2, 5, 3) fills the rectangle from (2,3) to (6,4),
  // four pixels.
  Gui().Rectf(static_cast<float>(x1), static_cast<float>(y), static_cast<float>(x2 + 1), static_cast<float>(y + 1));
}
void VLine(int x, int y1, int y2) {
  Gui().Rectf(static_cast<float>(x), static_cast<float>(y1), static_cast<float>(x + 1), static_cast<float>(y2 + 1));
}
void Grey(float g) { Gui().Color3f(g, g, g); }

// A rectangle of pixels, corners included, and its edges.
struct PixelRect {
  int x1, y1, x2, y2;
};
// Edges inset pixels in from a w by h window: width 100, height 20, inset 1 gives 1,1 to 98,18.
PixelRect Inset(int width, int height, int inset) { return {inset, inset, width - 1 - inset, height - 1 - inset}; }
// Top and left edges; strokes drawn later win the shared corner pixels.
void UpperLeft(const PixelRect& r, float grey) {
  Grey(grey);
  HLine(r.x1, r.x2, r.y1);
  VLine(r.x1, r.y1, r.y2);
}
void LowerRight(const PixelRect& r, float grey) {
  Grey(grey);
  HLine(r.x1, r.x2, r.y2);
  VLine(r.x2, r.y1, r.y2);
}

[[noreturn]] void EndAfterDisplayError(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) Gui().ConsoleLine(rio::FreeRecord().text(line).str());
  Gui().EndProgram(1);
  std::abort();   // not reached: the backend ends the program
}

void FlushAndSwap() {
  Gui().Flush();
  Gui().SwapBuffers();
}

// The etched frame around the options of a radio group.
void GroupFrame(const DialogRecord& d, int group) {
  // Spans from one pixel left of option 1 to one pixel past the last counted option's right edge
  // and two past its bottom, in the dialog window's coordinates.
  const RadioOptionRecord& first = d.option(group, 1);
  const RadioOptionRecord& last = d.option(group, d.options_in(group));
  const PixelRect frame{first.x - 1, first.y, last.x + last.width, last.y + last.height + 1};
  // The later grey strokes overdraw these, leaving 0.6 above and left and 0.85 below and right
  // inside a 0.5 and white outer ring.
  UpperLeft(frame, 1.0f);
  LowerRight(frame, 1.0f);
  UpperLeft(frame, 0.6f);
  LowerRight(frame, 0.85f);
  const PixelRect outside{frame.x1 - 1, frame.y1 - 1, frame.x2 + 1, frame.y2 + 1};
  UpperLeft(outside, 0.5f);
  LowerRight(outside, 1.0f);
}
}  // namespace

// One unit a pixel with the origin at the top left and y downward: y 0 maps to the top edge, y
// height to the bottom.
void DialogReshape(int width, int height) {
  GuiBackend& gui = Gui();
  gui.Viewport(0, 0, width, height);
  gui.SetMatrixMode(MatrixMode::Projection);
  gui.LoadIdentity();
  gui.Ortho2D(0.0, width, 0.0, height);
  gui.Scalef(1.0f, -1.0f, 1.0f);
  gui.Translatef(0.0f, static_cast<float>(-height), 0.0f);
  gui.SetMatrixMode(MatrixMode::ModelView);
}

void DisplayDialog() {
  GuiBackend& gui = Gui();
  gui.Clear();
  const WindowOwner owner = FindWindowOwner(gui.GetWindow());
  // Only a dialog's own window may run this; any other ends the program.
  if (owner.kind != WindowOwner::Kind::Dialog) EndAfterDisplayError({"Error in DisplayDialog - invalid win id"});
  const DialogRecord& d = Dialog(owner.dialog);

  gui.Color3f(0.0f, 0.0f, 0.0f);
  for (int n = 1; n <= kMaxFields; ++n) {
    if (!d.declared(n)) continue;
    const TextFieldRecord& f = d.field(n);
    const int width = TextWidth(View(f.label));
    // Each declared field's label ends 5 pixels left of the field, baseline 15 below its top.
    DrawText(static_cast<float>(f.x - width - 5), static_cast<float>(f.y + 15), View(f.label));
  }
  for (int n = 1; n <= d.labelCount; ++n) {
    const LabelRecord& l = d.labels[static_cast<std::size_t>(n)];
    DrawText(static_cast<float>(l.x), static_cast<float>(l.y), View(l.text));
  }
  for (int g = 1; g <= d.groupCount; ++g)
    if (d.options_in(g) > 0) GroupFrame(d, g);

  gui.SetWindow(d.window);
  FlushAndSwap();
}

void FieldDisplay() {
  GuiBackend& gui = Gui();
  gui.Clear();
  const int window = gui.GetWindow();
  const WindowOwner owner = FindWindowOwner(window);
  // A window not owned by a field is cleared and shown blank.
  if (owner.kind != WindowOwner::Kind::Field) {
    FlushAndSwap();
    return;
  }
  DialogRecord& d = Dialog(owner.dialog);
  TextFieldRecord& f = d.field(owner.index);
  // The focus field shows its cursor; another shows the part it showed last.
  if (window == d.focusWindow) SettleCursor(d, f);
  f.first = std::clamp(f.first, 1, std::max(f.length, 0) + 1);
  DrawSunkenFrame(gui.WindowWidth(), gui.WindowHeight());

  gui.Color3f(0.0f, 0.0f, 0.0f);
  // A glyph a character, as the file dialog draws names.
  DrawText(5.0f, 15.0f, FontText(View(f.edit).substr(static_cast<std::size_t>(f.first - 1))));
  if (Toolkit().cursorVisible && window == d.focusWindow) {
    gui.Color3f(1.0f, 0.0f, 0.0f);
    DrawFieldCursor();
  }
  FlushAndSwap();
}

void DrawSunkenFrame(int w, int h) {
  UpperLeft(Inset(w, h, 0), 0.5f);
  LowerRight(Inset(w, h, 0), 1.0f);
  UpperLeft(Inset(w, h, 1), 0.6f);
  LowerRight(Inset(w, h, 1), 0.85f);
}

void SettleCursor(DialogRecord& d, TextFieldRecord& f) {
  // A request for the end comes first and cancels a pending click placement.
  if (d.cursorToEnd) {
    f.cursor = TextLength(View(f.edit)) + 1;
    d.cursorToEnd = false;
    d.placement = CursorPlacement::ByKey;
  }
  if (d.placement == CursorPlacement::ByClick) {
    // The character boundary nearest to the click.
    const int click = f.cursorPixel;
    f.cursor = f.length + 1;
    // A click left of the text's start puts the cursor at the first shown position; one past every
    // character leaves it at length+1.
    if (click < 5) {
      f.cursor = f.first;
    } else {
      int left = 5;
      for (int k = f.first; k <= f.length;) {
        const int next = NextPosition(f.edit, f.length, k);
        const int w = GlyphSpan(f.edit, k, next);
        // The cursor goes before the first character whose middle is right of the click: from
        // first 1 with 8-pixel glyphs, a click at 14 fails 28 < 18, then passes 28 < 34, giving
        // cursor 2.
        if (2 * click < 2 * left + w) {
          f.cursor = k;
          break;
        }
        left += w;
        k = next;
      }
    }
    d.placement = CursorPlacement::ByKey;
  }
  // A text set while the dialog is open may be shorter than the cursor's place.
  f.cursor = std::clamp(f.cursor, 1, std::max(f.length, 0) + 1);
  // Between the text's start at 5 and the frame, the cursor line included.
  const std::string_view used = View(f.edit).substr(0, static_cast<std::size_t>(std::clamp(f.length, 0, kTextWidth)));
  // FirstShown gets the old first, the cursor and f.width - 8 pixels, and its 0-based result
  // becomes the new first.
  f.first = static_cast<int>(FirstShown(used, static_cast<std::size_t>(std::max(f.first - 1, 0)),
                                        static_cast<std::size_t>(f.cursor - 1), f.width - 8)) + 1;
  f.cursorPixel = 5 + GlyphSpan(f.edit, f.first, f.cursor);
}

void DrawFieldCursor() {
  GuiBackend& gui = Gui();
  const WindowOwner owner = FindWindowOwner(gui.GetWindow());
  if (owner.kind != WindowOwner::Kind::Field) return;
  DialogRecord& d = Dialog(owner.dialog);
  TextFieldRecord& f = d.field(owner.index);
  // Settled again here, so the line matches the cursor whoever draws it; the colour is the
  // caller's.
  SettleCursor(d, f);
  VLine(f.cursorPixel, 0, gui.WindowHeight() - 1);
}

void RadioDisplay() {
  GuiBackend& gui = Gui();
  gui.Clear();
  const WindowOwner owner = FindWindowOwner(gui.GetWindow());
  if (owner.kind != WindowOwner::Kind::Radio) {
    const std::string_view dashes = "-----------------------------------------";
    EndAfterDisplayError(
        {dashes, "Error in Radio Button Display", "Window id is not a Radio Button window id", dashes});
  }
  const RadioOptionRecord& r = Dialog(owner.dialog).option(owner.index, owner.option);
  const int h = gui.WindowHeight();
  gui.Color3f(0.0f, 0.0f, 0.0f);
  // Text starts past the circle: with height 20 it begins at x 22 on baseline 14, and the circle
  // centres at 10,10.
  DrawText(static_cast<float>(h + 2), static_cast<float>(h / 2 + 4), View(r.text));
  const int centre = (h - 2) / 2 + 1;
  // A ring of radius 7, and a filled dot of radius 3 when the option is selected.
  DrawCircle(centre, centre, 7, false);
  if (r.state == 1) DrawCircle(centre, centre, 3, true);
  FlushAndSwap();
}

void DrawCircle(int cx, int cy, int radius, bool filled) {
  int x = 0;
  int y = radius;
  // Midpoint circle stepping: one octant from x 0 up to the diagonal, d deciding whether y steps
  // in. Radius 3 plots 0,3 then 1,3 (d -3 to 3) then 2,2 (d 3 to 5), the last after the loop as x
  // equals y.
  int d = 3 - 2 * radius;
  while (x < y) {
    PlotCirclePoints(cx, cy, x, y, filled);
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) PlotCirclePoints(cx, cy, x, y, filled);
}

void PlotCirclePoints(int cx, int cy, int x, int y, bool filled) {
  GuiBackend& gui = Gui();
  auto point = [&gui](int px, int py) { gui.Vertex2f(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f); };
  gui.Begin(Primitive::Points);
  point(cx + x, cy + y);
  point(cx - x, cy + y);
  point(cx + x, cy - y);
  point(cx - x, cy - y);
  point(cx + y, cy + x);
  point(cx - y, cy + x);
  point(cx + y, cy - x);
  point(cx - y, cy - x);
  gui.End();
  // The four spans join the mirrored points row by row, so over all steps the disc is filled.
  if (filled) {
    HLine(cx - x, cx + x, cy + y);
    HLine(cx - x, cx + x, cy - y);
    HLine(cx - y, cx + y, cy + x);
    HLine(cx - y, cx + y, cy - x);
  }
}

void ButtonDisplay() {
  GuiBackend& gui = Gui();
  gui.Clear();
  const WindowOwner owner = FindWindowOwner(gui.GetWindow());
  if (owner.kind != WindowOwner::Kind::Button) {
    FlushAndSwap();
    return;
  }
  const PushButtonRecord& b = Dialog(owner.dialog).button(owner.index);
  const int w = gui.WindowWidth();
  const int h = gui.WindowHeight();
  // Light above and left, with an extra white row at 2, dark below and right: the button looks
  // raised.
  UpperLeft(Inset(w, h, 1), 1.0f);
  HLine(2, w - 3, 2);
  LowerRight(Inset(w, h, 0), 0.1f);
  LowerRight(Inset(w, h, 1), 0.2f);
  // The confirm button gets a dark ring 4 pixels in, marking it as the action Enter also takes.
  if (b.action == kActionConfirm) {
    UpperLeft(Inset(w, h, 4), 0.1f);
    LowerRight(Inset(w, h, 4), 0.1f);
  }
  gui.Color3f(0.0f, 0.0f, 0.0f);
  DrawText(static_cast<float>((w - TextWidth(View(b.label))) / 2), static_cast<float>(h / 2 + 4), View(b.label));
  FlushAndSwap();
}

}  // namespace shell
