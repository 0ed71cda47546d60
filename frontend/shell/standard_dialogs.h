// The front end's small standard dialogs: the warning box through which every error and
// notice reaches the user, the number dialog, and drawing a text at a pixel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "proc_registry.h"

namespace shell {

struct WarningBoxState {
  int warningBoxId = 0;   // 0 when no warning box is open
  std::string message;    // the open box's whole message
};
WarningBoxState& WarningBoxes();

// The widest line of a warning box's message, and the step between its lines: a box is at
// most 640 pixels wide, so it fits whole on any screen.
inline constexpr int kWarningTextWidth = 626;
inline constexpr int kWarningLineStep = 18;

// Shows the message in a box titled "ZOLT Warning" with one button, centred on the screen;
// dropped while another warning box is open. A message wider than kWarningTextWidth is
// wrapped at blanks, a line to a label.
void WarningBox(std::string_view message);
// The same, with the message on the console first, where it stays after the box is closed.
void SayInWarningBox(std::string_view message);
// The warning box's procedure.
void WarningBoxClosed();

// A dialog with one text field per value, "OK" and "Cancel"; dialog is 0 when no slot was
// free. The procedure reads the fields itself; OpenDialogCount is the caller's.
void InputNumberDialog(std::string_view prompt, const std::vector<std::string>& labels, const std::vector<int>& values,
                       DialogProc proc, int& dialog);
void InputNumber(std::string_view prompt, std::string_view label, int value, DialogProc proc, int& dialog);

// "<name>: not a whole number" when the field's text (a blank one included) is no whole
// number the field readers take ("300.0", "2e2", "abc"); empty when it is one.
std::string NotAWholeNumber(int dialog, int field, std::string_view name);
// A refused answer: the dialog, closed by the toolkit before its procedure ran, opens again
// with what was typed, and the box says why.
void RefuseKeepingOpen(int dialog, DialogProc proc, std::string_view why);

// Draws the whole text, trailing blanks included, at (x, y) in the colour current now, and
// leaves red current.
void DrawTextAtPixel(int x, int y, std::string_view text);

}  // namespace shell
