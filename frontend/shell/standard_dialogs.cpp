/*
 * Builds and tracks the shared warning box, the number-input dialog and red pixel text. WarningBox
 * creates a box only when none is open, sizes it from the wrapped message and opens it with
 * WarningBoxClosed as its procedure. That procedure releases the box and clears its state so the
 * next message can be shown. FrontEnd().openDialogCount is raised on opening and lowered on
 * closing.
 */
#include "standard_dialogs.h"

#include <algorithm>

#include "dialog_toolkit.h"
#include "font_text.h"
#include "front_end_state.h"
#include "recordio.h"
#include "text_wrapping.h"

namespace shell {

WarningBoxState& WarningBoxes() {
  static WarningBoxState state;
  return state;
}

void WarningBox(std::string_view message) {
  WarningBoxState& w = WarningBoxes();
  // A second message while a box is open is dropped, not queued; through SayInWarningBox it still
  // reaches the console.
  if (w.warningBoxId != 0) return;
  const std::vector<std::string> lines = WrappedLines(message, kWarningTextWidth);
  int tw = 0, bw = 0, bh = 0;
  for (const std::string& line : lines) tw = std::max(tw, DrawnWidth(line));
  TextExtent("O.K.", bw, bh);
  const int th = bh;
  bw += 14;
  // Example: three wrapped lines, th 13 and a padded button height of 27 give more = 2 * 18 = 36
  // and height 13 + 27 + 21 + 36 = 97.
  bh += 14;
  const std::size_t rows = std::max<std::size_t>(lines.size(), 1);   // an empty message has one
  const int more = static_cast<int>(rows - 1) * kWarningLineStep;
  const int width = tw + 14, height = th + bh + 21 + more;
  // Centred on the screen (taken as 640 by 480 where it is not known).
  GuiBackend& gui = Gui();
  const int screenWidth = gui.ScreenWidth() > 0 ? gui.ScreenWidth() : 640;
  const int screenHeight = gui.ScreenHeight() > 0 ? gui.ScreenHeight() : 480;
  w.warningBoxId = CreateDialog((screenWidth - width) / 2, (screenHeight - height) / 2, width, height, "ZOLT Warning");
  if (w.warningBoxId != 0) w.message = message;
  for (std::size_t k = 0; k < rows; ++k) {
    // A label holds the glyphs it draws.
    const std::string line = FontText(k < lines.size() ? lines[k] : message);
    // A nonzero return from the toolkit's Add calls is taken as failure, and the box is then not
    // opened.
    if (AddLabel(w.warningBoxId, static_cast<int>(k) + 1, line, 7, th + 7 + static_cast<int>(k) * kWarningLineStep,
                 TextWidth(line), th)) {
      gui.ConsoleLine(" --- ERROR --- adding text to warning dialog");
      return;
    }
  }
  if (AddButton(w.warningBoxId, 1, "O.K", (width - bw) / 2, th + 14 + more, bw, bh, kActionConfirm)) {
    gui.ConsoleLine(" --- ERROR --- adding button to warning dialog");
    return;
  }
  OpenDialog(w.warningBoxId, WarningBoxClosed);
  // Paired with the decrement in WarningBoxClosed; an unopened box never raises the count.
  ++FrontEnd().openDialogCount;
}

void SayInWarningBox(std::string_view message) {
  WriteConsoleLine(" --- " + std::string(message));
  WarningBox(message);
}

void WarningBoxClosed() {
  WarningBoxState& w = WarningBoxes();
  ReleaseDialog(w.warningBoxId);
  MakeMainWindowCurrent();
  // Zeroing the id is what lets WarningBox show the next message.
  w.warningBoxId = 0;
  w.message.clear();
  --FrontEnd().openDialogCount;
}

void InputNumberDialog(std::string_view prompt, const std::vector<std::string>& labels, const std::vector<int>& values,
                       DialogProc proc, int& dialog) {
  const FrontEndState& s = FrontEnd();
  const int n = static_cast<int>(values.size());
  // Row height in pixels, truncated. With n = 2 and r = 20 the dialog is 3 * 20 + 80 = 140 high,
  // and its buttons sit at 100.
  const int r = static_cast<int>(static_cast<float>(s.textHeight) * s.lineSpacing);
  const int height = (n + 1) * r + 80;
  dialog = CreateDialog(100, 100, 500, height, n == 1 ? "Input Number" : "Input Numbers");
  if (dialog == 0) return;
  if (AddLabel(dialog, 1, prompt, 20, r, 400, r)) return;
  for (int i = 1; i <= n; ++i) {
    // The initial text is the value as a FreeRecord writes an integer, so the field starts in the
    // form the readers take.
    const std::string text = rio::FreeRecord().i(values[static_cast<std::size_t>(i - 1)]).str();
    // Values beyond the given labels get an empty label.
    const std::string label = static_cast<std::size_t>(i) <= labels.size() ? labels[static_cast<std::size_t>(i - 1)] : "";
    if (AddTextField(dialog, i, label, 200, (i + 1) * r, 120, r, text, 0, 0)) return;
  }
  if (AddButton(dialog, 1, "OK", 400, height - 40, 90, 30, kActionConfirm)) return;
  if (AddButton(dialog, 2, "Cancel", 300, height - 40, 90, 30, kActionCancel)) return;
  OpenDialog(dialog, proc);
}

void InputNumber(std::string_view prompt, std::string_view label, int value, DialogProc proc, int& dialog) {
  InputNumberDialog(prompt, {std::string(label)}, {value}, proc, dialog);
}

std::string NotAWholeNumber(int dialog, int field, std::string_view name) {
  return FieldHoldsInt(dialog, field) ? std::string() : std::string(name) + ": not a whole number";
}

void RefuseKeepingOpen(int dialog, DialogProc proc, std::string_view why) {
  OpenDialog(dialog, proc);
  SayInWarningBox(why);
}

void DrawTextAtPixel(int x, int y, std::string_view text) {
  GuiBackend& gui = Gui();
  gui.RasterPos2i(x, y);   // the raster colour is taken from the colour current now
  gui.Color3f(1.0f, 0.0f, 0.0f);
  // Names are UTF-8; the font draws one glyph per character.
  for (const char c : FontText(text)) gui.BitmapCharacter(static_cast<unsigned char>(c));
}

}  // namespace shell
