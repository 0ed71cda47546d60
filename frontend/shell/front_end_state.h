// The front end's program-wide record, shared by the menus, the dialogs, the parameter
// pages and the run preparation. The chosen input and its grid are the run preparation's
// own record (prep::RunPrep()).
#pragma once

#include <array>
#include <string>

namespace shell {

inline constexpr int kMenuButtons = 5;
inline constexpr int kMenus = 6;
inline constexpr int kMenuValues = 24;
inline constexpr std::size_t kFileNameWidth = 80;

struct FrontEndState {
  int mainWindowId = 0;
  int menuBarId = 0;
  std::array<int, kMenuButtons> buttonIds{};   // File, Import TIN, Landrix, Parameters, Help
  std::array<int, kMenus> menuIds{};           // File, Import TIN, Landrix, Edit Parameters, Parameters, Help
  int menuValueCounter = 0;
  std::array<int, kMenuValues + 1> menuValues{};   // entries 1..24 in creation order
  int textHeight = 12;
  float lineSpacing = 1.5f;
  int openDialogCount = 0;
  int openPageCount = 0;
  bool parametersSet = false;
  bool databaseOpen = false;
  int contourMode = -1;
  bool writeFailed = false;   // a file the session was asked to write was not written

  void Reset() { *this = FrontEndState{}; }
};

FrontEndState& FrontEnd();

// One free-format console record: a blank, then the whole text.
void WriteConsoleLine(std::string_view text);
// Marks the session failed after a file it was asked to write was not written (its
// message says which); quendo then ends with status 1 however it is left.
void NoteFailedWrite();
// The status quendo ends with when the user leaves it: 1 after a failed write, else 0.
int QuitStatus();
// Makes the main window current again after a dialog went (when there is one).
void MakeMainWindowCurrent();

}  // namespace shell
