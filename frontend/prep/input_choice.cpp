#include "input_choice.h"

#include "cmdtext.h"
#include "file_dialog.h"
#include "front_end_state.h"
#include "grid_frame_parameters.h"
#include "gridded_raw_input.h"
#include "gridded_xyz_input.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "restart_header_reader.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"
#include "starting_files.h"

namespace prep {

namespace {

// field := blank, then the chosen name; false when nothing was chosen. A name longer
// than the field is refused by the shell (with a console line), never cut.
bool TakeChosenName(std::string& field) {
  field = BlankName();
  std::string chosen;
  if (!shell::CopyChosenFileName(chosen, kNameWidth)) return false;
  field = rio::fixed(chosen, kNameWidth);
  return true;
}

// A gridded input's name, its extension, then its reader.
void CheckGriddedName(std::string& field, shell::AskedFile asked, void (*reader)()) {
  if (!TakeChosenName(field)) return;
  if (const std::string why = InputNameRefusal(asked, field); !why.empty()) {
    // A refused name is no choice: nothing later may read it.
    field = BlankName();
    shell::SayInWarningBox(why);
    return;
  }
  reader();
}

}  // namespace

std::string UpperNameTail(std::string_view name, int last, int n) {
  std::string copy(name.substr(0, static_cast<std::size_t>(last)));
  cmdtext::LeftJustify(copy, last);
  return copy.substr(static_cast<std::size_t>(last - n));
}

ExtensionCheck ExtensionTest(std::string_view name, std::string_view extension) {
  const int last = cmdtext::TrimmedLength(name, static_cast<int>(kNameWidth));
  const auto n = static_cast<int>(extension.size());
  if (last <= n) return ExtensionCheck::TooShort;
  return UpperNameTail(name, last, n) == extension ? ExtensionCheck::Accepted : ExtensionCheck::Different;
}

void TakeGriddedInput(std::string_view kind) {
  RunPrepState& s = RunPrep();
  s.InputKind = std::string(kind);
  s.GriddedKind = s.InputKind;
  s.StartRestartName = BlankName();
  s.SaidNote.clear();   // a new choice is a new preparation
  ShowInputFrame();
}

std::string InputNameRefusal(shell::AskedFile asked, std::string_view name) {
  const std::string field = rio::fixed(name, kNameWidth);
  switch (asked) {
    case shell::AskedFile::Restart: {
      if (ExtensionTest(field, ".RST2") != ExtensionCheck::Accepted) return "File specified is not a RST2 file";
      // Read as the choice will read it; the parameters of the file read last stay.
      const shell::ParameterSet kept = RestartParameters();
      double version = 0.0;
      const bool read = OpenRestartFile(field, version);
      RestartParameters() = kept;
      return read ? "" : "File specified cannot be read as a RST2 file: see the console";
    }
    case shell::AskedFile::GriddedRaw:
      return ExtensionTest(field, ".RAW") == ExtensionCheck::Accepted ? "" : "File specified is not a RAW file";
    case shell::AskedFile::GriddedXyz:
      return ExtensionTest(field, ".GRID.XYZ") == ExtensionCheck::Accepted ? "" : "File specified is not a .GRID.XYZ file";
    case shell::AskedFile::Survey:
      return {};
  }
  return {};
}

std::string BoundaryNameRefusal(std::string_view name) {
  switch (ExtensionTest(rio::fixed(name, kNameWidth), ".BND")) {
    case ExtensionCheck::TooShort: return "Name of File specified is too short to be a .BND file";
    case ExtensionCheck::Different: return "Name of File specified does not have a .BND extension";
    case ExtensionCheck::Accepted: return {};
  }
  return {};
}

void Rst2FileCB() {
  RunPrepState& s = RunPrep();
  const std::string before = s.StartRestartName;
  if (!TakeChosenName(s.StartRestartName)) return;
  if (ExtensionTest(s.StartRestartName, ".RST2") != ExtensionCheck::Accepted) {
    // Left blank as after a cancel, so that Prepare warns instead of handing it to the model.
    s.StartRestartName = BlankName();
    shell::SayInWarningBox("File specified is not a RST2 file");
    return;
  }
  double version = 0.0;
  if (!OpenRestartFile(s.StartRestartName, version)) {
    // A file that cannot be read changes nothing: an earlier restart choice still stands.
    s.StartRestartName = before;
    return;
  }
  s.InputKind = "rst2";
  s.SaidNote.clear();   // a new choice is a new preparation, the same file's included
  shell::FrontEnd().parametersSet = true;
  shell::ParameterSet& p = shell::CurrentParameters();
  p = RestartParameters();
  s.RestartHeaderFiles = p.files;
  s.RestartFrame = shell::FrameOfParameters(p);
  // The header's names are the run's: shown, so that OK keeps them.
  shell::LoadParameterFields(false);
  shell::LoadFileNameFields();
  s.BoundaryFileName = BlankName();
  shell::FileDialog("", BndNameCheck, {{"LANDRIX BND file", "*.bnd"}}, kNameWidth,
                    "Cancel if there is no boundary file: a regular boundary is then assumed",
                    [](const std::string& path) { return BoundaryNameRefusal(path); });
}

void BndNameCheck() {
  RunPrepState& s = RunPrep();
  if (!TakeChosenName(s.BoundaryFileName)) {
    shell::WarningBox("Assuming Regular Boundary");
    shell::OutputFileDetailsDialog();
    return;
  }
  // A refused boundary ends the restart choice unfinished: it leaves no names behind, and
  // Prepare then warns that no input was specified. (The dialog refuses it first.)
  if (const std::string why = BoundaryNameRefusal(s.BoundaryFileName); !why.empty()) {
    s.BoundaryFileName = BlankName();
    s.StartRestartName = BlankName();
    shell::SayInWarningBox(why);
    return;
  }
  shell::OutputFileDetailsDialog();
}

void GridRawNameCheck() {
  CheckGriddedName(RunPrep().RawGridName, shell::AskedFile::GriddedRaw, ReadRawGrid);
}

void GridXyzNameCheck() {
  CheckGriddedName(RunPrep().GriddedXyzName, shell::AskedFile::GriddedXyz, GridXYZ);
}

std::unique_ptr<rio::LineSource> OpenGriddedInput(std::string_view field) {
  const std::string name(rio::trim_right(field));
  std::unique_ptr<rio::LineSource> file = rio::LineSource::open_file(rio::resolve_path(name));
  if (!file) shell::WriteConsoleLine(" --- Unable to open input file " + name);
  return file;
}

}  // namespace prep
