// Opening, closing and releasing dialogs: the GLUT windows of a dialog and its widgets.
#include <algorithm>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "window_placement.h"

namespace shell {

namespace {
void SubWindowCallbacks(DisplayCallback display, MouseCallback mouse, KeyboardCallback keyboard) {
  GuiBackend& gui = Gui();
  gui.DisplayFunc(display);
  gui.MouseFunc(mouse);
  gui.KeyboardFunc(keyboard);
  gui.ReshapeFunc(DialogReshape);
}

int SubWindow(int parent, int x, int y, int width, int height, float grey) {
  GuiBackend& gui = Gui();
  const int window = gui.CreateSubWindow(parent, x, y, width, height);
  gui.ClearColor(grey, grey, grey, 1.0f);
  return window;
}

void CreateWindows(int dialog) {
  DialogRecord& d = Dialog(dialog);
  GuiBackend& gui = Gui();
  gui.InitDisplayMode(kDisplayDouble | kDisplayRgb);
  gui.InitWindowSize(d.width, d.height);
  // Inside the screen: a window placed off it (or at GLUT's "anywhere", -1) would open over
  // the menu bar or out of reach where no window manager places it; nor over the menu bar
  // or another dialog's buttons when there is room elsewhere.
  const Box placed = PlaceWindow(d, KeptClear(dialog), gui.ScreenWidth(), gui.ScreenHeight());
  d.screenX = placed.x;
  d.screenY = placed.y;
  gui.InitWindowPosition(placed.x, placed.y);
  d.window = gui.CreateWindow(View(d.title));
  gui.ClearColor(0.72f, 0.72f, 0.72f, 1.0f);
  gui.DisplayFunc(DisplayDialog);
  gui.KeyboardFunc(DialogKeyboard);
  gui.ReshapeFunc(DialogReshape);
  gui.CloseFunc(DialogWindowClosed);

  for (int n = 1; n <= kMaxFields; ++n) {
    TextFieldRecord& f = d.field(n);
    if (f.window == kNoWindow) continue;
    f.window = SubWindow(d.window, f.x, f.y, f.width, f.height, 1.0f);
    gui.SetCursor(kCursorText);
    SubWindowCallbacks(FieldDisplay, FieldMouse, FieldKeyboard);
    gui.SpecialFunc(FieldSpecial);
    gui.EntryFunc(FieldEntry);
  }
  for (int g = 1; g <= d.groupCount; ++g) {
    for (int o = 1; o <= d.options_in(g); ++o) {
      RadioOptionRecord& r = d.option(g, o);
      r.window = SubWindow(d.window, r.x, r.y, r.width, r.height, 1.0f);
      SubWindowCallbacks(RadioDisplay, RadioMouse, WidgetKeyboard);
    }
  }
  for (int b = 1; b <= d.buttonCount; ++b) {
    PushButtonRecord& p = d.button(b);
    p.window = SubWindow(d.window, p.x, p.y, p.width, p.height, 0.65f);
    SubWindowCallbacks(ButtonDisplay, ButtonMouse, WidgetKeyboard);
  }
  gui.SetWindow(d.window);
}
}  // namespace

void OpenDialog(int dialog, DialogProc proc) {
  if (!ValidDialog(dialog) || !Dialog(dialog).inUse) return;
  DialogRecord& d = Dialog(dialog);
  // Opened again while open: its old windows go first, so the tables keep naming every window.
  CloseDialog(dialog);

  ReleaseProc(d.procSlot);
  d.procSlot = RegisterProc(proc);

  d.focusField = 0;
  d.focusWindow = 0;
  d.cursorToEnd = false;
  d.placement = CursorPlacement::ByKey;
  for (int n = 1; n <= kMaxFields; ++n) {
    TextFieldRecord& f = d.field(n);
    f.cursorPixel = 0;
    f.first = 1;
    if (f.window == kNoWindow) continue;
    f.length = TextLength(View(f.committed));
    f.cursor = f.length + 1;
    f.edit = f.committed;
  }

  CreateWindows(dialog);

  d.focusWindow = kNoWindow;
  for (int n = 1; n <= kMaxFields; ++n) {
    if (!d.declared(n)) continue;
    TextFieldRecord& f = d.field(n);
    d.focusField = n;
    d.focusWindow = f.window;
    f.cursor = TextLength(View(f.edit)) + 1;
    d.cursorToEnd = true;
    break;
  }
}

void CloseDialog(int dialog) {
  if (!ValidDialog(dialog)) return;
  DialogRecord& d = Dialog(dialog);
  if (!d.open()) return;
  GuiBackend& gui = Gui();
  auto destroy = [&gui](int& window, int marker) {
    if (window > 0) gui.DestroyWindow(window);
    if (window != kNoWindow) window = marker;
  };
  for (int p = 1; p <= kMaxPictures; ++p) destroy(d.pictures[static_cast<std::size_t>(p)], kNoWindow);
  for (int n = 1; n <= kMaxFields; ++n) destroy(d.field(n).window, kFieldClosed);
  for (int g = 1; g <= kMaxGroups; ++g)
    for (int o = 1; o <= kMaxOptions; ++o) destroy(d.option(g, o).window, kNoWindow);
  for (int b = 1; b <= kMaxButtons; ++b) destroy(d.button(b).window, kNoWindow);
  destroy(d.window, kNoWindow);
}

void ReleaseDialog(int dialog) {
  if (ValidDialog(dialog)) Dialog(dialog).releasePending = true;
}

void FreeDialog(int dialog) {
  if (!ValidDialog(dialog)) return;
  CloseDialog(dialog);
  // A slot still held (a dialog released while open) goes back to the registry.
  ReleaseProc(Dialog(dialog).procSlot);
  Dialog(dialog) = DialogRecord{};
}

void FreePendingDialogs() {
  for (int id = 1; id <= kMaxDialogs; ++id) {
    DialogRecord& d = Dialog(id);
    if (!d.releasePending) continue;
    d.releasePending = false;
    FreeDialog(id);
  }
}

void RedisplayDialog(int dialog) {
  if (!ValidDialog(dialog) || !Dialog(dialog).open()) return;
  Gui().SetWindow(Dialog(dialog).window);
  Gui().PostRedisplay();
}

}  // namespace shell
