// The front end `quendo`: its start-up, the main window with its menu bar of five buttons,
// and the menus' actions.
#pragma once

namespace shell {

inline constexpr float kQuendoVersion = 2.04f;
// The menu bar in the main window.
inline constexpr int kMenuBarX = 1, kMenuBarY = 1, kMenuBarWidth = 350, kMenuBarHeight = 22;

// Menu values of the first five menus (handed out in creation order) and of Help.
enum MenuValue : int {
  kExit = 1,
  kImportDxf = 2,
  kImportXyz = 3,
  kImportRaw = 4,
  kInputRst2 = 8,
  kInputGridRaw = 9,
  kInputGridXyz = 10,
  kPrepareOnly = 11,
  kPrepareAndRun = 12,
  kRunParameters = 13,
  kAdvancedParameters2 = 21,
  kOpenDatabase = 22,
  kDatabaseRecord = 23,
  kCloseDatabase = 24,
};

// Starts the front end and runs its event loop; the program ends inside it.
void FrontEndMain(int& argc, char** argv);
// Builds the menu bar in the main window: its id, 0 when it could not be made.
int BuildMenuBar();
// Takes the menus off the menu bar's buttons while held (a modal dialog is up), so that
// none opens, and puts them back after.
void HoldMenus(bool held);
void MenuDispatch(int value);
void ParameterMenu(int value);
void HelpMenu(int value);
void MenuBarDisplay();
void MainWindowDisplay();

}  // namespace shell
