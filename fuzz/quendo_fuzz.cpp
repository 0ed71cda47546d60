// quendo: the files the front end reads, on the recording backend. The first byte of an
// input picks the reader; the rest is the file: the parameter database (".sdb"), the
// restart header reader, the gridded XYZ and gridded raw readers followed by the starting
// files made from them, and "winSetup".
#include <unistd.h>

#include <memory>
#include <string>

#include "file_dialog.h"
#include "dialog_toolkit.h"
#include "file_chooser.h"
#include "front_end_state.h"
#include "gridded_raw_input.h"
#include "gridded_xyz_input.h"
#include "help_browser.h"
#include "output_details.h"
#include "parameter_database.h"
#include "parameter_pages.h"
#include "platform_process.h"
#include "program_input.h"
#include "recording_backend.h"
#include "restart_header_reader.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"
#include "starting_files.h"

// The front end starts programs (the help browser, command files): here none is ever
// started, whatever a file names.
namespace shell {
int RunCommandFile(std::string_view) { return 127; }
bool StartDetached(const std::string&, const std::string&) { return true; }
std::string CurrentFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" : "/";
}
}  // namespace shell

namespace {

// Every file dialog is cancelled.
class CancelChooser : public filechooser::FileChooser {
 public:
  filechooser::Choice Choose(const filechooser::Request&) override { return {}; }
};

// The front end as at start-up, on a fresh recording backend.
void StartFrontEnd() {
  static std::unique_ptr<shell::RecordingBackend> gui;
  static CancelChooser cancel;
  shell::ParameterDatabase().Reset();
  gui = std::make_unique<shell::RecordingBackend>();
  shell::UseBackend(*gui);
  shell::InitDialogTables();
  shell::FrontEnd().Reset();
  prep::RunPrep().Reset();
  prep::GriddedXyz().Reset();
  shell::WarningBoxes() = {};
  shell::FileChoice() = {};
  shell::ParameterPages() = {};
  shell::CurrentParameters() = {};
  shell::HelpBrowser() = {};
  shell::OutputDetails().Reset();
  shell::UseFileChooser(&cancel);
  shell::FrontEnd().mainWindowId = gui->CreateWindow("main");
}

std::string Field(const char* name) { return rio::fixed(name, prep::kNameWidth); }

// The starting restart and boundary files of a run named "run", from the input just read.
void MakeStartingFiles() {
  shell::OutputDetails().outputName = Field("run");
  shell::CurrentParameters().Real(54) = 7.5;
  prep::CreateRst2();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  fuzz::ProgramInput in;
  const int reader = data[0] % 5;
  const char* names[] = {"in.sdb", "in.rst2", "in.xyz", "in.raw", "winSetup"};
  in.files.emplace_back(names[reader], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  fuzz::LayDownFiles(in);
  StartFrontEnd();
  try {
    switch (reader) {
      case 0: {
        shell::FileChoice().chosenFileName = "in.sdb";
        shell::FileChoice().fileChosen = true;
        shell::CheckDatabaseName();
        // Every stored set, as retrieving it reads it.
        shell::DatabaseRecord bytes;
        for (int k = 1; k <= shell::ParameterDatabase().ndBRecords; ++k)
          if (shell::ReadDatabaseRecord(k + 1, bytes)) (void)shell::UnpackSetRecord(bytes);
        break;
      }
      case 1: {
        double version = 0.0;
        prep::OpenRestartFile(Field("in.rst2"), version);
        break;
      }
      case 2:
        prep::RunPrep().GriddedXyzName = Field("in.xyz");
        prep::GridXYZ();
        if (prep::RunPrep().InputKind == "grd1") MakeStartingFiles();
        break;
      case 3:
        prep::RunPrep().RawGridName = Field("in.raw");
        prep::ReadRawGrid();
        if (prep::RunPrep().InputKind == "raw ") MakeStartingFiles();
        break;
      default:
        shell::HelpBrowser().searchFolders[0] = shell::HelpBrowser().searchFolders[1] = "/nonexistent-folder/";
        shell::StartBrowser("help/index.htm");
        break;
    }
  } catch (const shell::RecordingBackend::ProgramEnded&) {
  }
  return 0;
}
