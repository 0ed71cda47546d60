// Shared steps of the toolkit's modules.
#pragma once

#include "dialog_tables.h"

namespace shell {

// The field record when dialog and field are in range, else nullptr.
TextFieldRecord* FieldOf(int dialog, int field);
// Requests a redraw of a window without changing which window is current.
void RedrawWindow(int window);
// Field texts are UTF-8; positions are 1-based byte positions at a character's start.
// The width of positions [from, to) of a text in 12-point Helvetica, a glyph a character.
int GlyphSpan(const Text255& text, int from, int to);
// The position of the character after (before) the one at pos, within the first length
// bytes of the text.
int NextPosition(const Text255& text, int length, int pos);
int PreviousPosition(const Text255& text, int length, int pos);
// Applies a pending cursor-to-end or click to the focus field's cursor position, keeps it
// within the text and sets its pixel position.
void SettleCursor(DialogRecord& d, TextFieldRecord& f);
// The sunken border of a text field's window of this size.
void DrawSunkenFrame(int width, int height);

}  // namespace shell
