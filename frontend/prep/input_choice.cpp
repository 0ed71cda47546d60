#include "input_choice.h"

#include "cmdtext.h"
#include "file_dialog.h"
#include "front_end_state.h"
#include "gridded_raw_input.h"
#include "gridded_xyz_input.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "restart_header_reader.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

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
void CheckGriddedName(std::string& field, std::string_view extension, std::string_view refused, void (*reader)()) {
  if (!TakeChosenName(field)) return;
  if (ExtensionTest(field, extension) != ExtensionCheck::Accepted) {
    // A refused name is no choice: nothing later may read it.
    field = BlankName();
    shell::WarningBox(refused);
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
  s.StartRestartName = BlankName();
}

void Rst2FileCB() {
  RunPrepState& s = RunPrep();
  const std::string before = s.StartRestartName;
  if (!TakeChosenName(s.StartRestartName)) return;
  if (ExtensionTest(s.StartRestartName, ".RST2") != ExtensionCheck::Accepted) {
    // Left blank as after a cancel, so that Prepare warns instead of handing it to the model.
    s.StartRestartName = BlankName();
    shell::WarningBox("File specified is not a RST2 file");
    return;
  }
  double version = 0.0;
  if (!OpenRestartFile(s.StartRestartName, version)) {
    // A file that cannot be read changes nothing: an earlier restart choice still stands.
    s.StartRestartName = before;
    return;
  }
  s.InputKind = "rst2";
  shell::FrontEnd().parametersSet = true;
  shell::CurrentParameters() = RestartParameters();
  s.RestartHeaderFiles = RestartParameters().files;
  shell::LoadParameterFields(false);
  s.BoundaryFileName = BlankName();
  shell::FileDialog("", BndNameCheck, {{"LANDRIX BND file", "*.bnd"}}, kNameWidth,
                    "Cancel if there is no boundary file: a regular boundary is then assumed");
}

void BndNameCheck() {
  RunPrepState& s = RunPrep();
  if (!TakeChosenName(s.BoundaryFileName)) {
    shell::WarningBox("Assuming Regular Boundary");
    shell::OutputFileDetailsDialog();
    return;
  }
  // A refused boundary ends the restart choice unfinished: it leaves no names behind, and
  // Prepare then warns that no input was specified.
  const ExtensionCheck check = ExtensionTest(s.BoundaryFileName, ".BND");
  if (check != ExtensionCheck::Accepted) {
    s.BoundaryFileName = BlankName();
    s.StartRestartName = BlankName();
  }
  switch (check) {
    case ExtensionCheck::TooShort:
      shell::WarningBox("Name of File specified is too short to be a .BND file");
      return;
    case ExtensionCheck::Different:
      shell::WarningBox("Name of File specified does not have a .BND extension");
      return;
    case ExtensionCheck::Accepted:
      shell::OutputFileDetailsDialog();
      return;
  }
}

void GridRawNameCheck() {
  CheckGriddedName(RunPrep().RawGridName, ".RAW", "File specified is not a RAW file", ReadRawGrid);
}

void GridXyzNameCheck() {
  CheckGriddedName(RunPrep().GriddedXyzName, ".GRID.XYZ", "File specified is not a .GRID.XYZ file", GridXYZ);
}

std::unique_ptr<rio::LineSource> OpenGriddedInput(std::string_view field) {
  const std::string name(rio::trim_right(field));
  std::unique_ptr<rio::LineSource> file = rio::LineSource::open_file(rio::resolve_path(name));
  if (!file) shell::WriteConsoleLine(" --- Unable to open input file " + name);
  return file;
}

}  // namespace prep
