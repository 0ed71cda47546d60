#include "file_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "folder_listing.h"
#include "font_text.h"
#include "front_end.h"
#include "front_end_state.h"
#include "line_edit.h"
#include "recordio.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// GLUT's codes for the wheel and the keys that move in the list.
constexpr int kWheelUp = 3;
constexpr int kWheelDown = 4;
constexpr int kKeyUp = 101;
constexpr int kKeyDown = 103;
constexpr int kKeyPageUp = 104;
constexpr int kKeyPageDown = 105;
constexpr int kKeyHome = 106;
constexpr int kKeyEnd = 107;

// OK runs the procedure with the dialog left open: a folder is entered, a refusal shown.
constexpr int kActionOk = 5;
constexpr int kFolderLabel = 1;
constexpr int kMessageLabel = 2;
constexpr int kNameLabel = 3;
constexpr int kFieldX = 80;
constexpr int kFieldY = kFileListY + kFileListRows * kFileRowHeight + 10;
constexpr int kFieldWidth = 410;
constexpr int kFieldHeight = 22;
// The field's text starts 5 pixels in and keeps 5 free at its right.
constexpr int kFieldMargin = 5;
constexpr int kMessageY = kFieldY + 40;
constexpr int kFiltersY = kMessageY + 12;
constexpr int kOptionHeight = 20;

struct Entry {
  std::string name;
  bool folder = false;
};

// The open dialog; the toolkit's callbacks get nothing but GLUT's arguments.
struct Session {
  int dialog = 0;
  int list = 0;
  int field = 0;
  LineEdit name;
  filechooser::Request request;
  fs::path folder;
  std::size_t filter = 0;
  std::vector<Entry> entries;
  bool readable = true;
  int top = 0;
  int selected = -1;
  int lastClick = -1;
  WindowChooser::Clock::time_point lastClickTime{};
  std::function<WindowChooser::Clock::time_point()> now;
  bool done = false;
  filechooser::Choice result;
};
Session* session = nullptr;

std::string Shown(const Entry& e) {
  if (e.name == "..") return "../";
  return FontText(rio::visible_name(e.name)) + (e.folder ? "/" : "");
}

// What a click puts in the name field: the entry as it is named.
std::string FieldName(const Entry& e) { return e.folder ? e.name + "/" : e.name; }

int EntryCount() { return static_cast<int>(session->entries.size()); }

// Labels hold glyphs, one per character of the UTF-8 text.
void SetLabel(int label, const std::string& glyphs) {
  AssignText(Dialog(session->dialog).label(label).text, glyphs);
  RedrawWindow(Dialog(session->dialog).window);
}

// The folder's tail when the whole path is wider than the dialog.
std::string FolderLine(const fs::path& folder) {
  const std::string path = FontText(rio::visible_name(folder.string()));
  std::string line = "Folder: " + path;
  for (std::size_t cut = 1; TextWidth(line) > kFileListWidth && cut < path.size(); ++cut)
    line = "Folder: ..." + path.substr(cut);
  return line;
}

void Say(const std::string& message) { SetLabel(kMessageLabel, FontText(message)); }

void SetName(std::string text) {
  session->name.Set(std::move(text));
  RedrawWindow(session->field);
}

void Load() {
  Session& s = *session;
  const filechooser::FolderListing listing = filechooser::ListFolder(s.folder, s.request.filters[s.filter].pattern);
  s.readable = listing.readable;
  s.entries.clear();
  if (s.folder.has_relative_path()) s.entries.push_back({"..", true});
  for (const std::string& name : listing.folders) s.entries.push_back({name, true});
  for (const std::string& name : listing.files) s.entries.push_back({name, false});
  s.top = 0;
  s.selected = -1;
  s.lastClick = -1;
  SetLabel(kFolderLabel, FolderLine(s.folder));
  Say(s.readable ? s.request.note : "This folder cannot be read");
  RedrawWindow(s.list);
}

void Scroll(int by) {
  Session& s = *session;
  s.top = std::clamp(s.top + by, 0, std::max(0, EntryCount() - kFileListRows));
  RedrawWindow(s.list);
}

void Select(int index) {
  Session& s = *session;
  s.selected = index;
  if (index < s.top) s.top = index;
  if (index >= s.top + kFileListRows) s.top = index - kFileListRows + 1;
  SetName(FieldName(s.entries[static_cast<std::size_t>(index)]));
  RedrawWindow(s.list);
}

void EnterFolder(const fs::path& folder) {
  session->folder = filechooser::PlainFolder(folder);
  SetName("");
  Load();
}

// The caller's check of a chosen path; true when it refused the path (and said why).
bool Refused(const std::string& path) {
  if (!session->request.check) return false;
  const std::string why = session->request.check(path);
  if (why.empty()) return false;
  Say(why);
  return true;
}

// The path chosen, unless the caller's check refuses it as the choice names it.
void Finish(const std::string& path) {
  Session& s = *session;
  const fs::path chosen(path);
  const fs::path folder = filechooser::PlainFolder(chosen.parent_path().empty() ? fs::path(".") : chosen.parent_path());
  if (Refused((folder / chosen.filename()).string())) return;
  s.result.confirmed = true;
  s.result.folder = folder.string();
  s.result.names = {chosen.filename().string()};
  s.done = true;
}

// A name or path, relative to the folder shown: a folder is entered, an existing file is
// chosen. A name that could not stand on one line of an answer file is refused here, and so
// is one the caller's check refuses: the dialog stays open.
void Take(const std::string& typed) {
  Session& s = *session;
  if (typed.empty()) return Say("Choose a file from the list or type its name");
  const fs::path wanted = fs::path(typed).is_absolute() ? fs::path(typed) : s.folder / typed;
  if (rio::has_control_character(wanted.string()))
    return Say("A name holding a control character is not taken: " + rio::visible_name(typed));
  std::error_code ec;
  if (fs::is_directory(wanted, ec)) return EnterFolder(wanted);
  // Letter case and "\" separators forgiven, as for every name the suite is given.
  const std::string found = rio::resolve_path(wanted.string());
  if (fs::is_directory(found, ec)) return EnterFolder(found);
  if (fs::exists(found, ec)) {
    if (rio::has_control_character(found))
      return Say("A name holding a control character is not taken: " + rio::visible_name(found));
    // A device or a pipe would hang its reader.
    if (!fs::is_regular_file(found, ec)) return Say("Not a file: " + rio::visible_name(typed));
    return Finish(found);
  }
  if (!s.request.mustExist && !typed.ends_with('/')) return Finish(wanted.string());
  Say("No such file or folder: " + rio::visible_name(typed));
}

void TakeEntry(int index) {
  const Entry& e = session->entries[static_cast<std::size_t>(index)];
  if (e.folder) return EnterFolder(session->folder / e.name);
  // Refused the same way as a typed name, and shown escaped.
  if (rio::has_control_character(e.name))
    return Say("A name holding a control character is not taken: " + rio::visible_name(e.name));
  Take(e.name);
}

// OK and Enter: the entry selected when the field still names it, else the field.
void TakeField() {
  Session& s = *session;
  const std::string text = s.name.text();
  if (s.selected >= 0 && text == FieldName(s.entries[static_cast<std::size_t>(s.selected)]))
    return TakeEntry(s.selected);
  // Blanks around a typed name are no part of it, unless a name holds them.
  std::error_code ec;
  const fs::path asTyped = fs::path(text).is_absolute() ? fs::path(text) : s.folder / text;
  if (!text.empty() && fs::exists(asTyped, ec)) return Take(text);
  Take(std::string(rio::trim_left(rio::trim_right(text))));
}

void FileWindowProc() {
  if (session == nullptr) return;
  const int d = CurrentDialog();
  if (DialogButton(d) == kFileOkButton && Dialog(d).open()) return TakeField();
  // Cancel, Escape or the window manager's close: the toolkit has closed the windows.
  session->done = true;
  session->result = {};
}

// Keys typed anywhere in the dialog edit the name; Escape is the toolkit's cancel.
void FileWindowKeyboard(unsigned char key, int x, int y) {
  if (session == nullptr) return;
  LineEdit& name = session->name;
  if (key == 13) return TakeField();
  if (key == 27) return FieldKeyboard(key, x, y);
  if (key == 8) {
    name.Backspace();
  } else if (key == 127) {
    name.Delete();
  } else if ((key >= 32 && key <= 126) || key >= 160) {
    name.Type(key);
  } else {
    return;
  }
  RedrawWindow(session->field);
}

void FilterMouse(int button, int state, int x, int y) {
  RadioMouse(button, state, x, y);
  if (session == nullptr) return;
  Session& s = *session;
  for (int o = 1; o <= Dialog(s.dialog).options_in(1); ++o) {
    if (GetRadioState(s.dialog, 1, o) != 1 || static_cast<std::size_t>(o - 1) == s.filter) continue;
    s.filter = static_cast<std::size_t>(o - 1);
    Load();
    return;
  }
}

void ListMouse(int button, int state, int x, int y) {
  if (session == nullptr || state != kButtonDown) return;
  Session& s = *session;
  if (button == kWheelUp) return Scroll(-3);
  if (button == kWheelDown) return Scroll(3);
  if (button != kLeftButton) return;
  const int height = kFileListRows * kFileRowHeight;
  if (x >= kFileListWidth - kFileScrollStrip) {
    // The strip pages up above its thumb and down below it.
    const int n = std::max(EntryCount(), 1);
    const int thumbTop = height * s.top / n;
    const int thumbBottom = height * std::min(s.top + kFileListRows, n) / n;
    if (y < thumbTop) Scroll(-kFileListRows);
    if (y >= thumbBottom) Scroll(kFileListRows);
    return;
  }
  if (y < 0) return;
  const int index = s.top + y / kFileRowHeight;
  if (index >= EntryCount()) return;
  const auto now = s.now();
  const bool twice = index == s.lastClick && now - s.lastClickTime <= WindowChooser::kDoubleClick;
  s.lastClick = twice ? -1 : index;
  s.lastClickTime = now;
  Select(index);
  if (twice) TakeEntry(index);
}

void ListKey(int key) {
  if (EntryCount() == 0) return;
  const int at = session->selected;
  int to = at;
  switch (key) {
    case kKeyUp: to = at - 1; break;
    case kKeyDown: to = at + 1; break;
    case kKeyPageUp: to = at - kFileListRows; break;
    case kKeyPageDown: to = at + kFileListRows; break;
    case kKeyHome: to = 0; break;
    case kKeyEnd: to = EntryCount() - 1; break;
    default: return;
  }
  Select(std::clamp(to, 0, EntryCount() - 1));
}

// Left and Right move in the name; Home and End too, except over the list, where they and
// the other moving keys select in the list.
void FileWindowSpecial(int key, int, int) {
  if (session == nullptr) return;
  LineEdit& name = session->name;
  const bool overList = Gui().GetWindow() == session->list;
  switch (key) {
    case kKeyLeft: name.Left(); break;
    case kKeyRight: name.Right(); break;
    case kKeyHome:
      if (overList) return ListKey(key);
      name.Home();
      break;
    case kKeyEnd:
      if (overList) return ListKey(key);
      name.End();
      break;
    default: return ListKey(key);
  }
  RedrawWindow(session->field);
}

void NameMouse(int button, int state, int x, int) {
  if (session == nullptr || button != kLeftButton || state != kButtonUp) return;
  session->name.ClickAt(x - kFieldMargin);
  RedrawWindow(session->field);
}

void NameDisplay() {
  GuiBackend& gui = Gui();
  gui.Clear();
  DrawSunkenFrame(kFieldWidth, kFieldHeight);
  if (session != nullptr) {
    LineEdit& name = session->name;
    name.Fit(kFieldWidth - 2 * kFieldMargin);
    gui.Color3f(0.0f, 0.0f, 0.0f);
    DrawText(static_cast<float>(kFieldMargin), 15.0f, name.Shown());
    if (Toolkit().cursorVisible) {
      const float x = static_cast<float>(kFieldMargin + name.CursorPixel());
      gui.Color3f(1.0f, 0.0f, 0.0f);
      gui.Rectf(x, 0.0f, x + 1.0f, static_cast<float>(kFieldHeight));
    }
  }
  gui.Flush();
  gui.SwapBuffers();
}

void ListDisplay() {
  GuiBackend& gui = Gui();
  gui.Clear();
  if (session != nullptr) {
    const Session& s = *session;
    const int width = kFileListWidth - kFileScrollStrip;
    for (int row = 0; row < kFileListRows; ++row) {
      const int index = s.top + row;
      if (index >= EntryCount()) break;
      const float top = static_cast<float>(row * kFileRowHeight);
      const bool selected = index == s.selected;
      if (selected) {
        gui.Color3f(0.2f, 0.35f, 0.7f);
        gui.Rectf(0.0f, top, static_cast<float>(width), top + kFileRowHeight);
      }
      const float ink = selected ? 1.0f : 0.0f;
      gui.Color3f(ink, ink, ink);
      DrawText(4.0f, top + 14.0f, Shown(s.entries[static_cast<std::size_t>(index)]));
    }
    // The scroll strip and its thumb: the part of the list shown.
    const int height = kFileListRows * kFileRowHeight;
    const int n = std::max(EntryCount(), 1);
    gui.Color3f(0.85f, 0.85f, 0.85f);
    gui.Rectf(static_cast<float>(width), 0.0f, static_cast<float>(kFileListWidth), static_cast<float>(height));
    gui.Color3f(0.55f, 0.55f, 0.55f);
    gui.Rectf(static_cast<float>(width + 2), static_cast<float>(height * s.top / n), static_cast<float>(kFileListWidth - 2),
              static_cast<float>(height * std::min(s.top + kFileListRows, n) / n));
  }
  gui.Flush();
  gui.SwapBuffers();
}

filechooser::Choice NotShown(std::string error) {
  filechooser::Choice choice;
  choice.error = std::move(error);
  return choice;
}

// The windows of the dialog read the keys and the filter clicks through the dialog's own
// steps; the rest is the toolkit's.
void TakeOverCallbacks(const DialogRecord& d) {
  GuiBackend& gui = Gui();
  gui.SetWindow(d.window);
  gui.KeyboardFunc(FileWindowKeyboard);
  gui.SpecialFunc(FileWindowSpecial);
  for (int o = 1; o <= d.options_in(1); ++o) {
    gui.SetWindow(d.option(1, o).window);
    gui.MouseFunc(FilterMouse);
    gui.KeyboardFunc(FileWindowKeyboard);
    gui.SpecialFunc(FileWindowSpecial);
  }
  for (int b = 1; b <= d.buttonCount; ++b) {
    gui.SetWindow(d.button(b).window);
    gui.KeyboardFunc(FileWindowKeyboard);
    gui.SpecialFunc(FileWindowSpecial);
  }
}

bool Build(Session& s) {
  const int options = static_cast<int>(s.request.filters.size());
  const int height = std::max(kFiltersY + options * kOptionHeight, kFiltersY + 62) + 12;
  const std::string title = s.request.title.empty() ? std::string("Open") : s.request.title;
  s.dialog = CreateDialog((640 - kFileWindowWidth) / 2, (480 - height) / 2, kFileWindowWidth, height, title);
  if (s.dialog == 0) return false;
  const int id = s.dialog;
  const std::string nameLabel = "File name";
  if (AddLabel(id, kFolderLabel, "", kFileListX, 20, kFileListWidth, 12) ||
      AddLabel(id, kMessageLabel, "", kFileListX, kMessageY, kFileListWidth, 12) ||
      AddLabel(id, kNameLabel, nameLabel, kFieldX - TextWidth(nameLabel) - 5, kFieldY + 15, TextWidth(nameLabel), 12))
    return false;
  for (int o = 1; o <= options; ++o) {
    const filechooser::Filter& f = s.request.filters[static_cast<std::size_t>(o - 1)];
    if (AddRadioGroup(id, 1, o, f.name + " (" + f.pattern + ")", 12, kFiltersY + (o - 1) * kOptionHeight, 360,
                      kOptionHeight, o == 1 ? 1 : 0))
      return false;
  }
  return !AddButton(id, kFileOkButton, "OK", 400, kFiltersY, 90, 26, kActionOk) &&
         !AddButton(id, kFileCancelButton, "Cancel", 400, kFiltersY + 36, 90, 26, kActionCancel);
}

}  // namespace

WindowChooser::WindowChooser(fs::path startFolder, std::function<void()> waitForEvents)
    : start_(std::move(startFolder)), waitForEvents_(std::move(waitForEvents)), now_([] { return Clock::now(); }) {}

namespace {
// A subwindow of the dialog's, destroyed with it.
int AddSubWindow(int dialog, int x, int y, int width, int height, DisplayCallback display, MouseCallback mouse) {
  GuiBackend& gui = Gui();
  const int window = gui.CreateSubWindow(Dialog(dialog).window, x, y, width, height);
  gui.ClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  gui.DisplayFunc(display);
  gui.ReshapeFunc(DialogReshape);
  gui.MouseFunc(mouse);
  gui.SpecialFunc(FileWindowSpecial);
  gui.KeyboardFunc(FileWindowKeyboard);
  AddPictureWindow(dialog, window);
  return window;
}
}  // namespace

filechooser::Choice WindowChooser::Choose(const filechooser::Request& request) {
  if (session != nullptr) return NotShown("-- The file dialog is open already");
  Session s;
  s.request = request;
  if (s.request.filters.empty()) s.request.filters.push_back({"All files", "*.*"});
  if (s.request.filters.size() > static_cast<std::size_t>(kMaxOptions)) s.request.filters.resize(kMaxOptions);
  // Where the last choice was made, while that folder is there.
  std::error_code ec;
  s.folder = filechooser::PlainFolder(fs::is_directory(last_, ec) ? last_ : start_);
  s.now = now_;
  if (!Build(s)) {
    if (s.dialog != 0) FreeDialog(s.dialog);
    return NotShown("-- No room for the file dialog");
  }
  OpenDialog(s.dialog, FileWindowProc);
  const DialogRecord& d = Dialog(s.dialog);
  GuiBackend& gui = Gui();
  s.list = AddSubWindow(s.dialog, kFileListX, kFileListY, kFileListWidth, kFileListRows * kFileRowHeight, ListDisplay,
                        ListMouse);
  s.field = AddSubWindow(s.dialog, kFieldX, kFieldY, kFieldWidth, kFieldHeight, NameDisplay, NameMouse);
  gui.SetCursor(kCursorText);
  TakeOverCallbacks(d);
  gui.SetWindow(d.window);

  // Whatever way the wait ends, the dialog goes and the other windows take input again.
  struct Modal {
    Session& s;
    explicit Modal(Session& open) : s(open) {
      session = &s;
      Toolkit().modalDialog = s.dialog;
      HoldMenus(true);
    }
    ~Modal() {
      HoldMenus(false);
      Toolkit().modalDialog = 0;
      session = nullptr;
      FreeDialog(s.dialog);
      MakeMainWindowCurrent();
    }
  } modal(s);
  Load();
  while (!s.done) waitForEvents_();
  if (s.result.confirmed) last_ = s.result.folder;
  return s.result;
}

}  // namespace shell
