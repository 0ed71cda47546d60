// The main window and its menu bar: five buttons, each with its pop-up menu.
#include <array>
#include <string_view>

#include "dialog_toolkit.h"
#include "front_end.h"
#include "front_end_state.h"

namespace shell {

namespace {

// The labels drawn on the five buttons, in button order.
constexpr std::array<std::string_view, kMenuButtons> kButtonLabels = {"File", "Import TIN", "Landrix", "Parameters",
                                                                      "Help"};

// The menu attached to each button; the Edit Parameters submenu (3) hangs in the
// Parameters menu.
constexpr std::array<std::size_t, kMenuButtons> kMenuOfButton = {0, 1, 2, 4, 5};
constexpr std::size_t kEditParametersMenu = 3;

// Maps a button index to its slot in menuIds; for example, button 3 (Parameters) uses slot 4.
int& ButtonMenu(int b) { return FrontEnd().menuIds[kMenuOfButton[static_cast<std::size_t>(b)]]; }

struct MenuEntry {
  std::string_view text;
  bool separator = false;
};

// Adds entries valued from the counter; a separator carries 0.
void AddCountedEntries(std::initializer_list<MenuEntry> entries) {
  FrontEndState& s = FrontEnd();
  for (const MenuEntry& e : entries) {
    if (e.separator) {
      Gui().AddMenuEntry(e.text, 0);
      continue;
    }
    ++s.menuValueCounter;
    // The guard keeps menuValues' indices within 1..24, while the entry still takes the counter's
    // value.
    if (s.menuValueCounter <= kMenuValues) s.menuValues[static_cast<std::size_t>(s.menuValueCounter)] = s.menuValueCounter;
    Gui().AddMenuEntry(e.text, s.menuValueCounter);
  }
}

int MakeButton(int bar, int index) {
  GuiBackend& gui = Gui();
  // Buttons are 70 pixels wide, spaced 71 apart, so a one-pixel gap separates neighbours.
  const int button = gui.CreateSubWindow(bar, 71 * index, 0, 70, 20);
  gui.DisplayFunc(MenuBarDisplay);
  gui.ReshapeFunc(DialogReshape);
  FrontEnd().buttonIds[static_cast<std::size_t>(index)] = button;
  return button;
}

// The menu of button b, made while the button is the current window.
void AddButtonMenu(int b) {
  GuiBackend& gui = Gui();
  FrontEndState& s = FrontEnd();
  switch (b) {
    case 0:
      // Exit takes value 1; the three imports then take 2 to 4.
      ButtonMenu(b) = gui.CreateMenu(MenuDispatch);
      AddCountedEntries({{"Exit"}});
      break;
    case 1:
      ButtonMenu(b) = gui.CreateMenu(MenuDispatch);
      AddCountedEntries({{"Import .DXF"}, {"Import .XYZ File"}, {"Import .RAW File"}});
      s.menuValueCounter += 3;   // the Landrix entries start at 8
      break;
    case 2:
      ButtonMenu(b) = gui.CreateMenu(MenuDispatch);
      // Takes 8, 9 and 10, the separator 0, then 11 and 12.
      AddCountedEntries({{"Input from Rst2"},
                         {"Input from Gridded Raw"},
                         {"Input from Gridded XYZ"},
                         {"------------------------", true},
                         {"Prepare Landrix Only"},
                         {"Prepare and Run Landrix"}});
      break;
    case 3:
      // The Edit Parameters menu is made first so that it exists when the Parameters menu adds it
      // as a submenu. Its entries take 13 to 21.
      s.menuIds[kEditParametersMenu] = gui.CreateMenu(MenuDispatch);
      AddCountedEntries({{"Run Parameters"},
                         {"Erosion Parameters"},
                         {"Hydrology Parameters"},
                         {"DTM Parameters"},
                         {"Channel Parameters"},
                         {"Tectonic Parameters"},
                         {"Dependent Model Parameters"},
                         {"Advanced Parameters #1"},
                         {"Advanced Parameters #2"}});
      // The Parameters menu is made last, so it is the current menu when BuildMenuBar attaches it.
      // Its entries are 22 and 23, then Close takes 24, the last of kMenuValues.
      ButtonMenu(b) = gui.CreateMenu(MenuDispatch);
      AddCountedEntries({{"Open Database"}, {"Database Record"}});
      gui.AddSubMenu("Edit Parameters", s.menuIds[kEditParametersMenu]);
      AddCountedEntries({{"Close"}});
      break;
    default:
      ButtonMenu(b) = gui.CreateMenu(HelpMenu);
      // Help values are multiples of ten plus one; HelpMenu picks the page by value / 10.
      gui.AddMenuEntry("About ZOLT-Quendo", 11);
      gui.AddMenuEntry("Using ZOLT-Quendo", 21);
      gui.AddMenuEntry("How To", 31);
      gui.AddMenuEntry("Troubleshooting", 41);
      break;
  }
}

}  // namespace

int BuildMenuBar() {
  GuiBackend& gui = Gui();
  FrontEndState& s = FrontEnd();
  // A new subwindow becomes current, so the following callbacks belong to the bar.
  const int bar = gui.CreateSubWindow(s.mainWindowId, kMenuBarX, kMenuBarY, kMenuBarWidth, kMenuBarHeight);
  // A bar that could not be made gives 0, the failure value the caller checks.
  if (bar <= 0) return 0;
  s.menuBarId = bar;
  gui.DisplayFunc(MenuBarDisplay);
  gui.ReshapeFunc(DialogReshape);

  for (int b = 0; b < kMenuButtons; ++b) {
    if (MakeButton(bar, b) <= 0) return 0;
    // MakeButton leaves the button current, so the menu made here is attached to that button's
    // left mouse button.
    AddButtonMenu(b);
    gui.AttachMenu(kLeftButton);
  }
  return s.menuBarId;
}

// Detaches every button's menu while held, and reattaches each button's own menu when released.
void HoldMenus(bool held) {
  GuiBackend& gui = Gui();
  const FrontEndState& s = FrontEnd();
  // Does nothing before the menu bar is built.
  if (s.menuBarId == 0) return;
  const int was = gui.GetWindow();
  for (int b = 0; b < kMenuButtons; ++b) {
    gui.SetWindow(s.buttonIds[static_cast<std::size_t>(b)]);
    if (held) {
      gui.DetachMenu(kLeftButton);
    } else {
      // SetMenu makes the button's menu current so AttachMenu attaches that menu.
      gui.SetMenu(ButtonMenu(b));
      gui.AttachMenu(kLeftButton);
    }
  }
  // Restores whichever window was current before the change.
  if (was > 0) gui.SetWindow(was);
}

void MenuBarDisplay() {
  GuiBackend& gui = Gui();
  const FrontEndState& s = FrontEnd();
  const int window = gui.GetWindow();
  // The bar itself is drawn in darker grey and the buttons in lighter grey; only a button gets a
  // label.
  const float grey = window == s.menuBarId ? 0.4f : 0.7f;
  gui.ClearColor(grey, grey, grey, 0.0f);
  gui.Clear();
  gui.Color3f(0.0f, 0.0f, 0.0f);
  for (int b = 0; b < kMenuButtons; ++b) {
    if (window != s.buttonIds[static_cast<std::size_t>(b)]) continue;
    const std::string_view label = kButtonLabels[static_cast<std::size_t>(b)];
    int width = 0, height = 0;
    TextExtent(label, width, height);
    // Centres the label; for example, a 20-pixel label on a 70-pixel button starts at x 25.
    gui.RasterPos2i((gui.WindowWidth() - width) / 2, (gui.WindowHeight() + height) / 2);
    for (const char c : label) gui.BitmapCharacter(static_cast<unsigned char>(c));
  }
  gui.Flush();
  gui.SwapBuffers();
}

// Fills the main window with a single colour and shows it.
void MainWindowDisplay() {
  GuiBackend& gui = Gui();
  gui.ClearColor(0.0f, 0.7f, 1.0f, 0.0f);
  gui.Clear();
  gui.Flush();
  gui.SwapBuffers();
}

}  // namespace shell
