#include "survey_import.h"

#include <array>
#include <filesystem>
#include <string>

#include "dialog_toolkit.h"
#include "extractor_warnings.h"
#include "file_dialog.h"
#include "front_end_state.h"
#include "platform_process.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"
#include "survey_answer_files.h"
#include "survey_dialogs.h"
#include "survey_names.h"

namespace prep {

namespace {

constexpr const char* kExtractCommand = "extractcmd";

// The extractor and the gridding step, through the installation's command file. A failing
// step (an input that gave no point among them) ends it with a non-zero status: the import
// ends there, the steps' own messages on the console and what the extractor logged (why it
// read no point) in the box. What it warned of in a run that went on (a drawing cut short)
// is said in a box too, before the surface is used. A clean run (entities passed over
// unread included) logs nothing and opens no box.
void RunExtraction() {
  if (!std::filesystem::is_regular_file(kExtractCommand)) {
    shell::WriteConsoleLine(std::string("-- No command file ") + kExtractCommand +
                            " in the current folder: the survey was not extracted");
    return;
  }
  const ExtractorLog before = ReadExtractorLog();
  const int status = shell::RunCommandFile(kExtractCommand);
  const std::string logged = ExtractorLogNote(before, ReadExtractorLog());
  std::string box;
  if (status != 0)
    box = std::string("Survey import failed: ") + kExtractCommand + " ended with status " + std::to_string(status) +
          ". Check Console" + (logged.empty() ? "" : ". " + logged);
  else if (!logged.empty())
    box = logged + ". The gridded surface holds only what it read";
  if (box.empty()) return;
  shell::WriteConsoleLine("-- " + box);
  shell::WarningBox(box);
}

// Nothing further is run: the extractor would read an earlier import's answers.
void AnswerFileFailed(const char* name) {
  const std::string message = std::string("Unable to write ") + name + ": the import ends";
  shell::WriteConsoleLine("-- " + message);
  shell::NoteFailedWrite();
  shell::WarningBox(message);
}

}  // namespace

std::string SurveyNameRefusal(std::string_view name) {
  const std::string extension = UpperExtension(name);
  if (extension.empty()) return "Filename is too short to be one of a DXF, XYZ or RAW file";
  // Any of the three is taken whichever import entry was used.
  if (extension != ".XYZ" && extension != ".DXF" && extension != ".RAW")
    return "File extension specified is not a DXF, XYZ or RAW file";
  return {};
}

void CheckImportName() {
  RunPrepState& s = RunPrep();
  s.ImportFileName = BlankName();
  std::string chosen;
  if (!shell::CopyChosenFileName(chosen, kNameWidth)) return;
  s.ImportFileName = rio::fixed(chosen, kNameWidth);
  if (const std::string why = SurveyNameRefusal(s.ImportFileName); !why.empty()) return shell::SayInWarningBox(why);
  AreaOfInterestDialog();
}

void WriteExtractInput() {
  const int d = shell::CurrentDialog();
  EndSurveyDialog(d);
  if (shell::DialogButton(d) != 1) return;
  // South-west east and north, then north-east east and north; nothing is kept unless all
  // four read.
  std::array<double, 4> corner{};
  for (int field = 1; field <= 4; ++field) {
    bool error = false;
    corner[static_cast<std::size_t>(field - 1)] = shell::GetFieldReal(d, field, error);
    if (error) return shell::SayInWarningBox("Error in Boundary Coordinates");
  }
  RunPrepState& s = RunPrep();
  s.EastRange = {corner[0], corner[2]};
  s.NorthRange = {corner[1], corner[3]};
  s.ImportBase = rio::fixed(SurveyBase(s.ImportFileName), kNameWidth);
  if (!WriteExtractAnswers(s)) return AnswerFileFailed(kExtractAnswerFile);
  GridSpacingDialog();
}

void WriteDiscreteInput() {
  const int d = shell::CurrentDialog();
  EndSurveyDialog(d);
  if (shell::DialogButton(d) != 1) return;
  bool error = false;
  const double spacing = shell::GetFieldReal(d, 1, error);
  if (error || spacing <= 0.0) return shell::SayInWarningBox("Grid Spacing Error");
  if (!WriteDiscreteAnswers(RunPrep(), spacing)) return AnswerFileFailed(kDiscreteAnswerFile);
  RunExtraction();
}

}  // namespace prep
