// Front-end tests over the recording backend: fresh program-wide state and a main window
// made first, as GLUT window 1.
#pragma once

#include <array>

#include "file_dialog.h"
#include "front_end.h"
#include "front_end_state.h"
#include "help_browser.h"
#include "parameter_pages.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"
#include "toolkit_fixture.h"

namespace shell::testing {

// Every program-wide record of the front end as at start-up.
inline void ResetFrontEnd() {
  FrontEnd().Reset();
  prep::RunPrep().Reset();
  WarningBoxes() = {};
  FileChoice() = {};
  ParameterPages() = {};
  CurrentParameters() = {};
  HelpBrowser() = {};
}

class FrontEndTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetFrontEnd();
    FrontEnd().mainWindowId = gui.CreateWindow("main");
  }
  void TearDown() override {
    UseFileChooser(nullptr);
    ToolkitTest::TearDown();
  }
  // The dialog whose window has this title, 0 when none is open.
  int OpenDialogTitled(std::string_view title) const {
    for (int d = 1; d <= kMaxDialogs; ++d)
      if (Dialog(d).open() && rio::trim_right(View(Dialog(d).title)) == title) return d;
    return 0;
  }
  void PressButton(int dialog, int button) {
    gui.Click(ButtonWindow(dialog, button));
    FreePendingDialogs();
  }
  // The whole message of the open warning box; empty when none is open.
  static std::string Warning() {
    return WarningBoxes().warningBoxId == 0 ? "" : std::string(rio::trim_right(WarningBoxes().message));
  }
  void CloseWarning() {
    if (WarningBoxes().warningBoxId != 0) PressButton(WarningBoxes().warningBoxId, 1);
  }
  // The status the program ends with when left by File > Exit and when left by closing
  // its main window.
  static std::array<int, 2> QuitStatuses() {
    const auto status = [](void (*leave)()) {
      try {
        leave();
      } catch (const RecordingBackend::ProgramEnded& end) {
        return end.status;
      }
      return -1;
    };
    return {status([] { MenuDispatch(kExit); }), status(MainWindowClosed)};
  }
};

}  // namespace shell::testing
