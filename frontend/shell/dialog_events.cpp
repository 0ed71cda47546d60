// Mouse, keyboard and window-manager events of dialogs, and the end of an interaction.
#include <algorithm>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "font_text.h"
#include "front_end_state.h"

namespace shell {

namespace {
void CommitFields(DialogRecord& d) {
  for (TextFieldRecord& f : d.fields) f.committed = f.edit;
}
void RestoreFields(DialogRecord& d) {
  for (TextFieldRecord& f : d.fields) f.edit = f.committed;
}
// The last push button with this action code; unchanged when there is none.
void ResultFromLastButton(DialogRecord& d, int action) {
  for (int b = 1; b <= d.buttonCount; ++b)
    if (d.button(b).action == action) d.buttonResult = b;
}

// currentDialog is set first, so the procedure can find its dialog through CurrentDialog.
void CallProcedure(int dialog, int slot) {
  Toolkit().currentDialog = dialog;
  CallProc(slot);
}

// The dialog is closed, its procedure runs, then the releases it asked for are done.
void EndInteraction(int dialog) {
  // The slot is read before the dialog closes, so afterwards it shows whether the dialog still
  // holds that same registration.
  const int slot = Dialog(dialog).procSlot;
  CloseDialog(dialog);
  CallProcedure(dialog, slot);
  // The slot is forgotten once released; a procedure that opened its dialog again holds a
  // new registration, which stays.
  DialogRecord& d = Dialog(dialog);
  if (slot != 0 && d.procSlot == slot && !d.open()) {
    ReleaseProc(slot);
    d.procSlot = 0;
  }
  FreePendingDialogs();
  // After the procedure, DialogButton reports -1 again.
  Dialog(dialog).buttonResult = -1;
}

void Confirm(int dialog) {
  DialogRecord& d = Dialog(dialog);
  // Edits become the committed texts, and the last Confirm button counts as pressed.
  CommitFields(d);
  ResultFromLastButton(d, kActionConfirm);
  EndInteraction(dialog);
}

void Cancel(int dialog) {
  DialogRecord& d = Dialog(dialog);
  RestoreFields(d);
  ResultFromLastButton(d, kActionCancel);
  EndInteraction(dialog);
}

void DialogKey(unsigned char key) {
  const WindowOwner owner = FindWindowOwner(Gui().GetWindow());
  // Picture windows route here as well; a modal dialog elsewhere blocks all keys.
  if (owner.kind == WindowOwner::Kind::None || BlockedByModal(owner.dialog)) return;
  // Enter confirms and Escape cancels from any window of the dialog; other keys go to the focus
  // field, and with no focus field (0) EditKey ignores them.
  if (key == 13) {
    Confirm(owner.dialog);
  } else if (key == 27) {
    Cancel(owner.dialog);
  } else {
    EditKey(key, owner.dialog, Dialog(owner.dialog).focusField);
  }
}

// Printable ASCII and Latin-1 from 160; control codes, DEL and 128..159 are refused.
bool Printable(unsigned char key) { return (key >= 32 && key <= 126) || key >= 160; }

void MoveFocusToNextField(DialogRecord& d, int field) {
  // Visits the other 29 numbers in turn, wrapping: from field 30 the first tried is 1. Focus stays
  // put when no other field is declared.
  for (int step = 1; step < kMaxFields; ++step) {
    const int next = (field - 1 + step) % kMaxFields + 1;
    if (!d.declared(next)) continue;
    const int old = d.field(field).window;
    d.focusField = next;
    d.focusWindow = d.field(next).window;
    d.cursorToEnd = true;
    // The old field is redrawn to drop its cursor; EditKey redraws the new focus.
    if (old > 0) RedrawWindow(old);
    return;
  }
}

// The character before the cursor, all its bytes.
void DeleteBackward(TextFieldRecord& f) {
  if (f.cursor <= 1) return;
  const int removed = PreviousPosition(f.edit, f.length, f.cursor);
  // Example: "abcde" with cursor 4 and one-byte characters gives removed 3, n 1; 'd' and 'e' move
  // left, position 5 becomes a blank, giving "abde", length 4, cursor 3.
  const int n = f.cursor - removed;
  const int width = GlyphSpan(f.edit, removed, f.cursor);
  const auto at = [&f](int pos) -> char& { return f.edit[static_cast<std::size_t>(pos - 1)]; };
  for (int k = removed; k + n <= f.length; ++k) at(k) = at(k + n);
  for (int k = std::max(f.length - n + 1, 1); k <= f.length; ++k) at(k) = ' ';
  f.cursor = removed;
  f.length = std::max(f.length - n, 0);
  f.cursorPixel = std::max(f.cursorPixel - width, 0);
}

// A typed key (Latin-1, as the window system gives it) goes in as its UTF-8 bytes, whole
// or not at all.
void Insert(TextFieldRecord& f, unsigned char key) {
  const std::string c = TypedCharacter(key);
  const int n = static_cast<int>(c.size());
  if (f.length + n > kTextWidth) return;
  const auto at = [&f](int pos) -> char& { return f.edit[static_cast<std::size_t>(pos - 1)]; };
  // From the end back to the cursor, so no byte is overwritten before it moves: with "abc", cursor
  // 2 and a two-byte character, c goes to 5 and b to 4, then the bytes fill 2 and 3, leaving
  // length 5 and cursor 4.
  for (int k = f.length; k >= f.cursor; --k) at(k + n) = at(k);
  for (int k = 0; k < n; ++k) at(f.cursor + k) = c[static_cast<std::size_t>(k)];
  f.cursor += n;
  f.length += n;
  f.cursorPixel += GlyphsWidth(FontText(c));
}
}  // namespace

void CommitFieldTexts(int dialog) {
  if (ValidDialog(dialog)) CommitFields(Dialog(dialog));
}

void EditKey(unsigned char key, int dialog, int field) {
  if (!ValidDialog(dialog) || field < 1 || field > kMaxFields) return;
  DialogRecord& d = Dialog(dialog);
  TextFieldRecord& f = d.field(field);
  if (key == 9) {
    MoveFocusToNextField(d, field);
  } else if (key == 8 || key == 127) {
    // Settling first turns a pending click or end request into a position before the text changes.
    SettleCursor(d, f);
    DeleteBackward(f);
  } else if (Printable(key)) {
    // Control characters would end up inside answer-file records.
    SettleCursor(d, f);
    Insert(f, key);
  }
  // After Tab this is the new focus window; every key, even an ignored one, redraws it.
  if (d.focusWindow > 0) RedrawWindow(d.focusWindow);
}

// All three callbacks find the dialog from the current window; the pointer position is unused.
void DialogKeyboard(unsigned char key, int, int) { DialogKey(key); }
void FieldKeyboard(unsigned char key, int, int) { DialogKey(key); }
void WidgetKeyboard(unsigned char key, int, int) { DialogKey(key); }

void FieldMouse(int button, int state, int x, int) {
  if (button != kLeftButton || state != kButtonUp) return;
  const int window = Gui().GetWindow();
  const WindowOwner owner = FindWindowOwner(window);
  if (owner.kind != WindowOwner::Kind::Field || BlockedByModal(owner.dialog)) return;
  DialogRecord& d = Dialog(owner.dialog);
  // The click's x is kept and converted to a position at the next SettleCursor, through placement
  // ByClick.
  d.field(owner.index).cursorPixel = x;
  const int previous = d.focusWindow;
  d.focusField = owner.index;
  d.focusWindow = window;
  d.cursorToEnd = false;
  d.placement = CursorPlacement::ByClick;
  if (previous > 0 && previous != window) RedrawWindow(previous);
  RedrawWindow(window);
}

void FieldEntry(int state) {
  const int window = Gui().GetWindow();
  const WindowOwner owner = FindWindowOwner(window);
  if (owner.kind != WindowOwner::Kind::Field) return;
  // Holds the field number only, 0 once the pointer leaves.
  Toolkit().pointerField = state == kPointerEntered ? owner.index : 0;
  RedrawWindow(window);
}

// Left and Right move the cursor a character, Home and End to the text's ends; a text
// wider than its box scrolls with the cursor.
void FieldSpecial(int key, int, int) {
  if (key != kKeyLeft && key != kKeyRight && key != kKeyHome && key != kKeyEnd) return;
  const int window = Gui().GetWindow();
  const WindowOwner owner = FindWindowOwner(window);
  if (owner.kind != WindowOwner::Kind::Field || BlockedByModal(owner.dialog)) return;
  DialogRecord& d = Dialog(owner.dialog);
  TextFieldRecord& f = d.field(owner.index);
  // Works on the field under the current window even when it is not focused; only the focus field
  // is settled first.
  if (owner.index == d.focusField) SettleCursor(d, f);
  if (key == kKeyLeft) f.cursor = std::max(PreviousPosition(f.edit, f.length, f.cursor), 1);
  if (key == kKeyRight) f.cursor = std::min(NextPosition(f.edit, f.length, f.cursor), f.length + 1);
  if (key == kKeyHome) f.cursor = 1;
  if (key == kKeyEnd) f.cursor = f.length + 1;
  RedrawWindow(window);
}

void RadioMouse(int button, int state, int, int) {
  if (button != kLeftButton || state != kButtonUp) return;
  const WindowOwner owner = FindWindowOwner(Gui().GetWindow());
  if (owner.kind != WindowOwner::Kind::Radio || BlockedByModal(owner.dialog)) return;
  DialogRecord& d = Dialog(owner.dialog);
  for (int o = 1; o <= d.options_in(owner.index); ++o) {
    RadioOptionRecord& r = d.option(owner.index, o);
    // Other options already at 0 are skipped, so only changed windows redraw.
    if (o == owner.option || r.state == 0) continue;
    r.state = 0;
    RedrawWindow(r.window);
  }
  RadioOptionRecord& chosen = d.option(owner.index, owner.option);
  chosen.state = 1;
  RedrawWindow(chosen.window);
}

void ButtonMouse(int button, int state, int, int) {
  const WindowOwner owner = FindWindowOwner(Gui().GetWindow());
  if (owner.kind != WindowOwner::Kind::Button || BlockedByModal(owner.dialog)) return;
  DialogRecord& d = Dialog(owner.dialog);
  // Recorded for any event on a button, press or release, before the filter below.
  d.buttonResult = owner.index;
  if (button != kLeftButton || state != kButtonUp) return;
  switch (d.button(owner.index).action) {
    case kActionConfirm:
    case kActionConfirmNoReturn:
      // Both confirm codes commit the edits; Cancel ends without committing.
      CommitFields(d);
      EndInteraction(owner.dialog);
      break;
    case kActionCancel:
      EndInteraction(owner.dialog);
      break;
    case kActionInert:
      break;
    default:
      // Any other code runs the procedure with the dialog left open, then clears the result.
      CallProcedure(owner.dialog, d.procSlot);
      FreePendingDialogs();
      Dialog(owner.dialog).buttonResult = -1;
      break;
  }
}

void DialogWindowClosed() {
  const WindowOwner owner = FindWindowOwner(Gui().GetWindow());
  if (owner.kind != WindowOwner::Kind::Dialog) return;
  // The window system has taken the windows already: forget them, then cancel.
  DialogRecord& d = Dialog(owner.dialog);
  for (int& p : d.pictures) p = kNoWindow;
  for (TextFieldRecord& f : d.fields)
    if (f.window != kNoWindow) f.window = kFieldClosed;
  for (auto& group : d.options)
    for (RadioOptionRecord& r : group) r.window = kNoWindow;
  for (PushButtonRecord& b : d.buttons) b.window = kNoWindow;
  d.window = kNoWindow;
  // Cancel then throws away the edits and runs the procedure.
  Cancel(owner.dialog);
}

void MainWindowClosed() { Gui().EndProgram(QuitStatus()); }

}  // namespace shell
