// The toolkit's tables: fixed records for 50 dialogs with their fields, radio options,
// push buttons, labels and picture windows. Program-wide, as the GLUT callbacks that work
// on them get nothing but GLUT's arguments.
#pragma once

#include <array>
#include <string_view>

namespace shell {

inline constexpr int kMaxDialogs = 50;
inline constexpr int kMaxFields = 30;
inline constexpr int kMaxGroups = 10;
inline constexpr int kMaxOptions = 10;
inline constexpr int kMaxButtons = 10;
inline constexpr int kMaxLabels = 50;
inline constexpr int kMaxPictures = 5;
inline constexpr int kTextWidth = 255;

// Window-id markers: no such widget (or no window), and a field declared but without a
// window at present.
inline constexpr int kNoWindow = -9;
inline constexpr int kFieldClosed = -10;

// Push-button action codes; any other code runs the procedure with the dialog left open.
inline constexpr int kActionConfirm = 1;
inline constexpr int kActionCancel = 2;
inline constexpr int kActionInert = 3;
inline constexpr int kActionConfirmNoReturn = 4;

// A blank-padded text of 255 characters.
using Text255 = std::array<char, kTextWidth>;
constexpr Text255 BlankText() {
  Text255 t{};
  t.fill(' ');
  return t;
}
// Cut or blank-padded to 255 characters.
void AssignText(Text255& to, std::string_view from);
inline std::string_view View(const Text255& t) { return {t.data(), t.size()}; }

// Position (relative to the parent window, y downward) and size in pixels.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  void Place(int left, int top, int w, int h) {
    x = left;
    y = top;
    width = w;
    height = h;
  }
};

struct TextFieldRecord : Box {
  int window = kNoWindow;
  int extra1 = 0, extra2 = 0;   // the caller's, kept for it
  Text255 label = BlankText();
  Text255 committed = BlankText();
  Text255 edit = BlankText();
  int cursor = 0;        // 1-based insertion position
  int length = 0;        // character positions in use in the edit text
  int cursorPixel = 0;   // within the box; the last click's x after a click
  int first = 1;         // the first position shown: a text wider than its box scrolls
};

struct RadioOptionRecord : Box {
  Text255 text = BlankText();
  int state = 0;
  int window = kNoWindow;
};

struct PushButtonRecord : Box {
  Text255 label = BlankText();
  int action = 0;
  int window = kNoWindow;
};

struct LabelRecord : Box {
  Text255 text = BlankText();
};

// How the focus field's cursor is placed next: from its position, or from the last click.
enum class CursorPlacement { ByKey, ByClick };

struct DialogRecord : Box {
  bool inUse = false;
  int screenX = 0, screenY = 0;   // where its window was opened
  Text255 title = BlankText();
  int window = kNoWindow;
  int procSlot = 0;   // 0: none, or the registry slot this dialog holds
  int focusField = 0;
  int focusWindow = kNoWindow;
  int labelCount = 0, groupCount = 0, buttonCount = 0, pictureCount = 0;
  std::array<int, kMaxGroups + 1> optionCount{};
  int buttonResult = -1;
  bool releasePending = false;
  bool cursorToEnd = false;
  CursorPlacement placement = CursorPlacement::ByKey;

  // Indexed from 1; element 0 is unused.
  std::array<TextFieldRecord, kMaxFields + 1> fields{};
  std::array<std::array<RadioOptionRecord, kMaxOptions + 1>, kMaxGroups + 1> options{};
  std::array<PushButtonRecord, kMaxButtons + 1> buttons{};
  std::array<LabelRecord, kMaxLabels + 1> labels{};
  std::array<int, kMaxPictures + 1> pictures{kNoWindow, kNoWindow, kNoWindow, kNoWindow, kNoWindow, kNoWindow};

  bool open() const { return window != kNoWindow; }
  bool declared(int field) const { return fields[static_cast<std::size_t>(field)].window != kNoWindow; }
  TextFieldRecord& field(int n) { return fields[static_cast<std::size_t>(n)]; }
  const TextFieldRecord& field(int n) const { return fields[static_cast<std::size_t>(n)]; }
  RadioOptionRecord& option(int g, int o) { return options[static_cast<std::size_t>(g)][static_cast<std::size_t>(o)]; }
  const RadioOptionRecord& option(int g, int o) const {
    return options[static_cast<std::size_t>(g)][static_cast<std::size_t>(o)];
  }
  PushButtonRecord& button(int n) { return buttons[static_cast<std::size_t>(n)]; }
  const PushButtonRecord& button(int n) const { return buttons[static_cast<std::size_t>(n)]; }
  LabelRecord& label(int n) { return labels[static_cast<std::size_t>(n)]; }
  int options_in(int group) const { return optionCount[static_cast<std::size_t>(group)]; }
};

struct ToolkitState {
  std::array<DialogRecord, kMaxDialogs + 1> dialogs{};   // ids 1..50
  int currentDialog = 0;
  bool cursorVisible = true;
  int pointerField = 0;   // the field the pointer is in, as the last entry event said
  int modalDialog = 0;    // while not 0, only this dialog's windows take input
  Box menuBar;            // on the screen; dialogs open where they leave it in sight

  void Reset();
};

ToolkitState& Toolkit();
inline bool ValidDialog(int id) { return id >= 1 && id <= kMaxDialogs; }
// The record of dialog id (1..50).
DialogRecord& Dialog(int id);

// True when a modal dialog other than this one is up (dialog 0: a window of no dialog).
inline bool BlockedByModal(int dialog) {
  const int modal = Toolkit().modalDialog;
  return modal != 0 && modal != dialog;
}

// Which widget a GLUT window belongs to.
struct WindowOwner {
  enum class Kind { None, Dialog, Field, Radio, Button, Picture };
  Kind kind = Kind::None;
  int dialog = 0;
  int index = 0;    // field, group, button or picture number
  int option = 0;   // radio option number
};
WindowOwner FindWindowOwner(int window);

}  // namespace shell
