// The front end's dialog toolkit: dialogs drawn with OpenGL through GLUT, each a top-level
// window with a subwindow per text field, radio option and push button, and labels drawn
// on the dialog itself.
//
// A caller creates a dialog, adds its widgets and opens it with its procedure. When the
// user dismisses it the toolkit closes its windows and runs the procedure, which reads
// CurrentDialog, DialogButton and the fields, and either releases the dialog (freed once
// the procedure has returned) or keeps it to open again. Numbers are 1-based; add
// operations return true when they stored nothing.
#pragma once

#include <string>
#include <string_view>

#include "dialog_tables.h"
#include "gui_backend.h"
#include "proc_registry.h"

namespace shell {

// Empties every dialog slot and the procedure registry.
void InitDialogTables();
// The lowest free dialog id with this position, size and title; 0 when all 50 are in use.
int CreateDialog(int x, int y, int width, int height, std::string_view title);

bool AddTextField(int dialog, int field, std::string_view label, int x, int y, int width, int height,
                  std::string_view text, int extra1, int extra2);
// The edit text, cut or blank-padded to length characters.
std::string GetFieldText(int dialog, int field, std::size_t length = kTextWidth);
void SetFieldText(int dialog, int field, std::string_view text);
// The field's first 32 characters as a real number; 0 with error set when they are blank,
// unreadable or out of range.
double GetFieldReal(int dialog, int field, bool& error);
// The field's first 12 characters as an integer: -1 when blank, 0 when no 32-bit integer.
int GetFieldInt(int dialog, int field);
// Whether the field's whole text is a number those readers take, within their width.
bool FieldHoldsReal(int dialog, int field);
bool FieldHoldsInt(int dialog, int field);

// The characters a number box shows: it is as wide as "0.000000000".
inline constexpr std::size_t kNumberFieldCharacters = 11;
// The text a real is written in: its shortest text that reads back as the value, or, for a
// single-precision value widened, the single's shortest text ("-0.025" for the widened
// -0.025f); without an exponent when that fits a number box and the value is 0.0001 or
// more, else in the shorter of the two forms ("1E-05").
std::string RealFieldText(double value);
void SetFieldReal(int dialog, int field, double value);
void SetFieldInt(int dialog, int field, int value);

// One option of a radio group; groups in order 1, 2, ..., each starting with option 1.
bool AddRadioGroup(int dialog, int group, int option, std::string_view text, int x, int y, int width, int height,
                   int state);
int GetRadioState(int dialog, int group, int option);
// Buttons and labels are numbered 1, 2, ... without gaps.
bool AddButton(int dialog, int button, std::string_view label, int x, int y, int width, int height, int action);
// The button that ended the last interaction; -1 when none.
int DialogButton(int dialog);
bool AddLabel(int dialog, int label, std::string_view text, int x, int y, int width, int height);
// Registers a subwindow the caller made in the dialog so that closing the dialog destroys
// it: the picture slot 1..5, or 0 (with a console error when all are taken).
int AddPictureWindow(int dialog, int window);

void OpenDialog(int dialog, DialogProc proc);
// Destroys the dialog's windows; its data stays.
void CloseDialog(int dialog);
// Copies every edit text into the committed text, as a confirm does: the dialog opens with
// them next time.
void CommitFieldTexts(int dialog);
// The dialog is freed once the procedure being run returns.
void ReleaseDialog(int dialog);
// Closes the dialog and empties its slot (run after each procedure for released ones).
void FreeDialog(int dialog);
void FreePendingDialogs();
int CurrentDialog();
void RedisplayDialog(int dialog);

// Position of the last character that is neither blank nor NUL; 0 for none.
int TextLength(std::string_view text);
// Width in 12-point Helvetica of the characters up to TextLength; height 12.
void TextExtent(std::string_view text, int& width, int& height);
int TextWidth(std::string_view text);
// Start of the last occurrence of the trimmed pattern in the trimmed text; 0 for none, the
// trimmed text's length plus 1 for a blank pattern.
int RIndex(std::string_view pattern, std::string_view text);
// Every character of text, trailing blanks included, from the raster position (x, y).
void DrawText(float x, float y, std::string_view text);

// GLUT callbacks. DialogReshape serves every front-end window.
void DialogReshape(int width, int height);
void DisplayDialog();
void FieldDisplay();
void DrawFieldCursor();
void FieldMouse(int button, int state, int x, int y);
void FieldEntry(int state);
void FieldSpecial(int key, int x, int y);
void DialogKeyboard(unsigned char key, int x, int y);
void FieldKeyboard(unsigned char key, int x, int y);
void WidgetKeyboard(unsigned char key, int x, int y);
void RadioDisplay();
void RadioMouse(int button, int state, int x, int y);
void ButtonDisplay();
void ButtonMouse(int button, int state, int x, int y);
// Close callbacks: a dialog closed by the window manager acts as Escape; the main window
// closed by it ends the program with status 0.
void DialogWindowClosed();
void MainWindowClosed();

// Internal steps, open for tests.
void EditKey(unsigned char key, int dialog, int field);
void DrawCircle(int cx, int cy, int radius, bool filled);
void PlotCirclePoints(int cx, int cy, int x, int y, bool filled);

}  // namespace shell
