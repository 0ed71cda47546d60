// The menus' actions.
#include <algorithm>
#include <array>
#include <string>

#include "dialog_tables.h"
#include "file_dialog.h"
#include "front_end.h"
#include "front_end_state.h"
#include "gui_backend.h"
#include "help_browser.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "platform_process.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "run_preparation.h"
#include "standard_dialogs.h"

namespace shell {

namespace {

bool Blank(std::string_view text) { return rio::trim_right(text).empty(); }

// The check procedures copy the chosen name into a model file name's field; a file of
// another kind is refused in the dialog.
void ChooseFile(const char* title, const char* filterName, const char* pattern, DialogProc check, AskedFile asked) {
  FileDialog(title, check, {{filterName, pattern}}, kFileNameWidth, {},
             [asked](const std::string& path) { return Preparation().NotOfKind(asked, path); });
}

// A typed value that differs from the input's is said before anything is written or run;
// false when it is being said now (the next Prepare goes ahead).
bool NoteSeen() {
  const std::string note = Preparation().NoteBeforeWriting();
  if (note.empty()) return true;
  SayInWarningBox(note);
  return false;
}

// The checks before the model's answer file is written; false when one of them warned (in
// a box, and on the console, where it stays).
bool InputReady() {
  const FrontEndState& s = FrontEnd();
  const prep::RunPrepState& p = prep::RunPrep();
  if (p.InputKind == "    ") {
    SayInWarningBox("Input File Not Specified");
    return false;
  }
  // A raw or restart output of an earlier run may be there by now; a file a mode asks for
  // may not.
  const OutputDetailsState& o = OutputDetails();
  std::string why = o.outputTimeCount > 0 ? OutputNameRefusal(o.outputName, o.outputStartTime) : "";
  if (why.empty()) why = Preparation().RefusalBeforeWriting();
  if (!why.empty()) {
    SayInWarningBox(why);
    return false;
  }
  if (p.InputKind == "raw " || p.InputKind == "grd1") {
    if (!s.parametersSet) {
      SayInWarningBox("You MUST Set Parameters First");
      return false;
    }
    if (p.InputKind == "raw " && Blank(p.RawGridName)) {
      SayInWarningBox("Raw File Not Specified");
      return false;
    }
    if (p.InputKind == "grd1" && Blank(p.GriddedXyzName)) {
      // The gridded XYZ choice was cancelled or refused.
      SayInWarningBox("Input File Not Specified");
      return false;
    }
    if (!NoteSeen()) return false;
    if (!Preparation().CreateRst2()) {
      SayInWarningBox("Unable to create RST2 file from RAW or gridded XYZ data");
      return false;
    }
    return true;
  }
  if (p.InputKind == "rst2" && Blank(p.StartRestartName)) {
    // The restart choice was cancelled: there is no input to prepare from.
    SayInWarningBox("Input File Not Specified");
    return false;
  }
  return NoteSeen();
}

void RunModel(int nx, int ny) {
  const int m = std::max(nx, ny);
  const char* file = m < 250 ? "landrix250cmd" : m < 500 ? "landrix500cmd" : "landrixcmd";
  const char* failed = m < 250   ? "Landrix 250 Failed. Check Console"
                       : m < 500 ? "Landrix 500 Failed. Check Console"
                                 : "Landrix Failed. Check Console";
  if (RunCommandFile(file) != 0) SayInWarningBox(failed);
}

void Prepare(bool run) {
  if (FrontEnd().openDialogCount > 0) return;
  if (!InputReady()) return;
  int nx = 0, ny = 0;
  // The model would read the answers of an earlier preparation.
  if (!Preparation().CreateLandrixInput(nx, ny))
    return SayInWarningBox(run ? "Unable to write landrixkb.input: Landrix was not run" : "Unable to write landrixkb.input");
  if (run) RunModel(nx, ny);
}

// The Edit Parameters entries in menu order, by page.
constexpr std::array<int, 9> kPageOfEntry = {1, 2, 3, 5, 4, 6, 7, 8, 9};

}  // namespace

void MenuDispatch(int value) {
  // The menus wait while the modal file dialog is up.
  if (BlockedByModal(0)) return;
  const FrontEndState& s = FrontEnd();
  switch (value) {
    case kExit:
      Gui().EndProgram(QuitStatus());
      return;
    case kImportDxf:
      ChooseFile("Import dxf File", "DXF ASCII file", "*.dxf", CheckImportName, AskedFile::Survey);
      return;
    case kImportXyz:
      ChooseFile("Import .xyz File", "XYZ ASCII file", "*.xyz", CheckImportName, AskedFile::Survey);
      return;
    case kImportRaw:
      ChooseFile("Import .raw File", "RAW ASCII file", "*.raw", CheckImportName, AskedFile::Survey);
      return;
    case kInputRst2:
      ChooseFile("Input RST2 File", "LANDRIX RST2 file", "*.rst2", Rst2FileCB, AskedFile::Restart);
      return;
    case kInputGridRaw:
      ChooseFile("Input Gridded RAW File", "Gridded RAW file", "*.grid.raw", GridRawNameCheck, AskedFile::GriddedRaw);
      return;
    case kInputGridXyz:
      ChooseFile("Input Gridded XYZ File", "Gridded XYZ file", "*.grid.xyz", GridXyzNameCheck, AskedFile::GriddedXyz);
      return;
    case kPrepareOnly:
    case kPrepareAndRun:
      Prepare(value == kPrepareAndRun);
      return;
    case kOpenDatabase:
      ParameterMenu(value);
      return;
    case kDatabaseRecord:
    case kCloseDatabase:
      if (s.openDialogCount <= 0) ParameterMenu(value);
      return;
    default:
      if (value >= kRunParameters && value <= kAdvancedParameters2 && s.openDialogCount <= s.openPageCount)
        ParameterMenu(value);
      return;
  }
}

void ParameterMenu(int value) {
  FrontEndState& s = FrontEnd();
  switch (value) {
    case kOpenDatabase:
    case kCloseDatabase:
      if (s.databaseOpen) {
        Preparation().CloseDatabase();
        s.databaseOpen = false;
      }
      if (value == kOpenDatabase) Preparation().OpenDatabase();
      return;
    case kDatabaseRecord:
      if (s.databaseOpen) Preparation().DatabaseRecordWindow();
      return;
    default:
      if (value >= kRunParameters && value <= kAdvancedParameters2)
        OpenParameterPage(kPageOfEntry[static_cast<std::size_t>(value - kRunParameters)]);
      return;
  }
}

void HelpMenu(int value) {
  if (BlockedByModal(0)) return;
  switch (value / 10) {
    case 1:
      WriteConsoleLine("    ZOLT-Quendo: win32 Version");
      return;
    case 2:
      StartBrowser("help\\quendo-homepage.html");
      return;
    case 3:
      StartBrowser("help\\quendo-howto\\index.html");
      return;
    case 4:
      StartBrowser("help\\Troubleshooting\\Trouble-index.html");
      return;
    default:
      return;
  }
}

}  // namespace shell
