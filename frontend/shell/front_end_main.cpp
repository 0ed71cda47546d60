/*
 * Starts the front end: prints the version banner, initialises the GUI backend, creates the main
 * window with its callbacks, builds the menu bar and parameter pages, clears the run preparation's
 * chosen input, then enters the backend's main loop. The window's mode, position and size are set
 * before it is created, and the bar is built only after the main window's id is stored.
 */
#include <string>

#include "dialog_toolkit.h"
#include "front_end.h"
#include "front_end_state.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "run_prep_state.h"

namespace shell {

namespace {
// Where the main window opens.
constexpr int kMainX = 50, kMainY = 50;
}  // namespace

void FrontEndMain(int& argc, char** argv) {
  GuiBackend& gui = Gui();
  FrontEndState& s = FrontEnd();
  std::string banner = "              ZOLT-Quendo V";
  rio::put_F(banner, double(kQuendoVersion), 5, 2);
  gui.ConsoleLine(banner);
  gui.ConsoleLine("             ---------------------  ");
  gui.ConsoleLine("");

  s.menuValueCounter = 0;
  gui.Init(argc, argv);
  InitDialogTables();
  gui.InitDisplayMode(kDisplayDouble | kDisplayRgb);
  gui.InitWindowPosition(kMainX, kMainY);
  gui.InitWindowSize(350, 50);
  s.textHeight = 12;
  s.lineSpacing = 1.5f;

  std::string title = "Quendo V";
  rio::put_F(title, double(kQuendoVersion), 4, 2);
  // Pads or cuts the title to exactly 30 characters.
  title.resize(30, ' ');
  s.mainWindowId = gui.CreateWindow(title);
  gui.DisplayFunc(MainWindowDisplay);
  gui.ReshapeFunc(DialogReshape);
  gui.CloseFunc(MainWindowClosed);

  s.menuBarId = BuildMenuBar();
  // BuildMenuBar gives 0 when the bar or any button could not be made, and the program then ends
  // with status 1.
  if (s.menuBarId == 0) {
    gui.ConsoleLine(" Fatal - Unable to build menu bar");
    gui.EndProgram(1);
  }
  // The bar's rectangle in screen coordinates: the main window's position plus the bar's offset
  // inside it.
  Toolkit().menuBar = {kMainX + kMenuBarX, kMainY + kMenuBarY, kMenuBarWidth, kMenuBarHeight};
  BuildParameterPages();
  ShowModelDefaults();

  prep::RunPrepState& p = prep::RunPrep();
  for (std::string& name : p.RestartHeaderFiles) name.clear();
  s.contourMode = -1;
  // Four blanks mean no input is chosen yet.
  p.InputKind = "    ";
  gui.MainLoop();
}

}  // namespace shell
