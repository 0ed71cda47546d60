// Shared steps of the toolkit's modules.
#pragma once

#include "dialog_tables.h"

namespace shell {

// The field record when dialog and field are in range, else nullptr.
TextFieldRecord* FieldOf(int dialog, int field);
// Requests a redraw of a window without changing which window is current.
void RedrawWindow(int window);
// The 1-based character positions [from, to) of a text measured in 12-point Helvetica.
int GlyphSpan(const Text255& text, int from, int to);
// Applies a pending cursor-to-end or click to the focus field's cursor position, keeps it
// within the text and sets its pixel position.
void SettleCursor(DialogRecord& d, TextFieldRecord& f);
// The sunken border of a text field's window of this size.
void DrawSunkenFrame(int width, int height);

}  // namespace shell
