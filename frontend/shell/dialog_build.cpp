// Building dialogs: slots, widgets and the field texts.
#include <algorithm>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "font_text.h"
#include "recordio.h"

namespace shell {

namespace {
// A created dialog that a widget may be added to.
DialogRecord* CreatedDialog(int dialog) {
  // Null for an id outside 1..50 or a record not claimed by CreateDialog, so widgets are only
  // added to claimed dialogs.
  if (!ValidDialog(dialog) || !Dialog(dialog).inUse) return nullptr;
  return &Dialog(dialog);
}
}  // namespace

// Any id 1..50 serves here, claimed or not; out-of-range arguments give null.
TextFieldRecord* FieldOf(int dialog, int field) {
  if (!ValidDialog(dialog) || field < 1 || field > kMaxFields) return nullptr;
  return &Dialog(dialog).field(field);
}

// Posts the redisplay through the given window, then makes the previous window current again
// unless none was current (id 0 or less).
void RedrawWindow(int window) {
  GuiBackend& gui = Gui();
  const int was = gui.GetWindow();
  gui.SetWindow(window);
  gui.PostRedisplay();
  if (was > 0 && was != window) gui.SetWindow(was);
}

// Pixel width of positions from..to-1 (1-based), clipped to 1..256: from 3, to 6 measures bytes 3
// to 5; an empty or reversed range gives 0.
int GlyphSpan(const Text255& text, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, kTextWidth + 1);
  if (to <= from) return 0;
  return GlyphsWidth(FontText(View(text).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from))));
}

namespace {
std::string_view InUse(const Text255& text, int length) {
  return View(text).substr(0, static_cast<std::size_t>(std::clamp(length, 0, kTextWidth)));
}
}  // namespace

int NextPosition(const Text255& text, int length, int pos) {
  // Positions below 1 count as the start; the step is taken within the first length bytes only,
  // and the result is 1-based again.
  return static_cast<int>(NextCharacter(InUse(text, length), static_cast<std::size_t>(std::max(pos - 1, 0)))) + 1;
}

int PreviousPosition(const Text255& text, int length, int pos) {
  const std::string_view used = InUse(text, length);
  // Capping the offset at the used length lets a cursor past the end step back from the text's
  // end.
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(pos - 1, 0)), used.size());
  return static_cast<int>(PreviousCharacter(used, at)) + 1;
}

void InitDialogTables() {
  Toolkit().Reset();
  InitProcRegistry();
}

// The lowest free id is claimed and returned; 0 when all 50 are in use.
int CreateDialog(int x, int y, int width, int height, std::string_view title) {
  for (int id = 1; id <= kMaxDialogs; ++id) {
    DialogRecord& d = Dialog(id);
    if (d.inUse) continue;
    d.inUse = true;
    d.Place(x, y, width, height);
    AssignText(d.title, title);
    return id;
  }
  return 0;
}

bool AddTextField(int dialog, int field, std::string_view label, int x, int y, int width, int height,
                  std::string_view text, int extra1, int extra2) {
  DialogRecord* d = CreatedDialog(dialog);
  // True means refused (no claimed dialog, zero width, field out of range), false added, as in the
  // other Add functions.
  if (d == nullptr || d->width == 0 || field < 1 || field > kMaxFields) return true;
  TextFieldRecord& f = d->field(field);
  // kFieldClosed makes declared() true for the field before it has a window.
  f.window = kFieldClosed;
  f.Place(x, y, width, height);
  f.extra1 = extra1;
  f.extra2 = extra2;
  AssignText(f.label, label);
  AssignText(f.committed, text);
  f.edit = f.committed;
  f.cursor = 0;
  f.length = TextLength(View(f.committed));
  return false;
}

std::string GetFieldText(int dialog, int field, std::size_t length) {
  const TextFieldRecord* f = FieldOf(dialog, field);
  // The edit text is read, so typing not yet confirmed is included.
  const std::string_view text = f != nullptr ? View(f->edit) : std::string_view{};
  // A character is never split where the text is cut.
  std::size_t cut = 0;
  while (cut < text.size() && NextCharacter(text, cut) <= length) cut = NextCharacter(text, cut);
  // With length 4 and a two-byte character at bytes 4 and 5, cut stops at 3, so that character is
  // left out entirely.
  return rio::fixed(text.substr(0, cut), length);
}

void SetFieldText(int dialog, int field, std::string_view text) {
  TextFieldRecord* f = FieldOf(dialog, field);
  if (f == nullptr) return;
  AssignText(f->committed, text);
  f->edit = f->committed;
  f->length = std::max(TextLength(View(f->committed)), 1);
  // Typing goes on after the new text, not in front of it.
  f->cursor = TextLength(View(f->committed)) + 1;
  f->first = 1;
  // The focus field's cursor goes to the end at its next SettleCursor.
  if (Dialog(dialog).focusField == field) Dialog(dialog).cursorToEnd = true;
  if (f->window > 0) RedrawWindow(f->window);
}

bool AddRadioGroup(int dialog, int group, int option, std::string_view text, int x, int y, int width, int height,
                   int state) {
  DialogRecord* d = CreatedDialog(dialog);
  if (d == nullptr || group < 1 || group > kMaxGroups || option < 1 || option > kMaxOptions) return true;
  // The counts index the tables: an add that would take one past its limit is refused.
  if (option == 1 && d->groupCount == kMaxGroups) return true;
  if (d->options_in(group) == kMaxOptions) return true;
  // Only option 1 adds to groupCount; each accepted add raises its group's option count.
  if (option == 1) ++d->groupCount;
  ++d->optionCount[static_cast<std::size_t>(group)];
  RadioOptionRecord& o = d->option(group, option);
  AssignText(o.text, text);
  o.Place(x, y, width, height);
  // State 1 is drawn selected.
  o.state = state;
  return false;
}

int GetRadioState(int dialog, int group, int option) {
  if (!ValidDialog(dialog) || group < 1 || group > kMaxGroups || option < 1 || option > kMaxOptions) return 0;
  return Dialog(dialog).option(group, option).state;
}

bool AddButton(int dialog, int button, std::string_view label, int x, int y, int width, int height, int action) {
  DialogRecord* d = CreatedDialog(dialog);
  if (d == nullptr || button < 1 || button > kMaxButtons || d->buttonCount == kMaxButtons) return true;
  PushButtonRecord& b = d->button(button);
  AssignText(b.label, label);
  b.Place(x, y, width, height);
  b.action = action;
  ++d->buttonCount;
  // -1: no button pressed yet.
  d->buttonResult = -1;
  return false;
}

int DialogButton(int dialog) { return ValidDialog(dialog) ? Dialog(dialog).buttonResult : -1; }

bool AddLabel(int dialog, int label, std::string_view text, int x, int y, int width, int height) {
  DialogRecord* d = CreatedDialog(dialog);
  if (d == nullptr || label < 1 || label > kMaxLabels || d->labelCount == kMaxLabels) return true;
  LabelRecord& l = d->label(label);
  AssignText(l.text, text);
  l.Place(x, y, width, height);
  ++d->labelCount;
  return false;
}

// Slots holding a negative id are free; the first of 1..5 takes the window and its number is
// returned, else a console line and 0.
int AddPictureWindow(int dialog, int window) {
  if (!ValidDialog(dialog)) return 0;
  DialogRecord& d = Dialog(dialog);
  for (int p = 1; p <= kMaxPictures; ++p) {
    int& slot = d.pictures[static_cast<std::size_t>(p)];
    if (slot < 0) {
      slot = window;
      ++d.pictureCount;
      return p;
    }
  }
  Gui().ConsoleLine(rio::FreeRecord().text("Dialog Error - maxPictureWins exceeded").str());
  return 0;
}

// Set by CallProcedure just before a dialog's procedure runs.
int CurrentDialog() { return Toolkit().currentDialog; }

}  // namespace shell
