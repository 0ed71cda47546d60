/*
 * Binds the shell's RunPreparation interface to the prep functions and the shell's database. A
 * single function-local instance can then be given to the shell.
 */
#include "prep_preparation.h"

#include "existing_outputs.h"
#include "input_choice.h"
#include "mode_files.h"
#include "model_answer_file.h"
#include "parameter_database.h"
#include "starting_files.h"
#include "survey_import.h"

namespace prep {

void PrepPreparation::CheckImportName() { prep::CheckImportName(); }
void PrepPreparation::Rst2FileCB() { prep::Rst2FileCB(); }
void PrepPreparation::GridRawNameCheck() { prep::GridRawNameCheck(); }
void PrepPreparation::GridXyzNameCheck() { prep::GridXyzNameCheck(); }
std::string PrepPreparation::NotOfKind(shell::AskedFile asked, const std::string& path) {
  // A survey file is checked by the survey rules, and every other asked kind by the input rules.
  return asked == shell::AskedFile::Survey ? SurveyNameRefusal(path) : InputNameRefusal(asked, path);
}
std::string PrepPreparation::NoteBeforeWriting() { return prep::NoteBeforeWriting(); }
std::string PrepPreparation::RefusalBeforeWriting() {
  // The mode-file refusal comes first. Existing outputs are checked only when there is no
  // mode-file refusal, and two empty results mean writing may go ahead.
  const std::string why = ModeFileRefusal();
  return why.empty() ? ExistingOutputRefusal() : why;
}
bool PrepPreparation::CreateRst2() { return prep::CreateRst2(); }
bool PrepPreparation::CreateLandrixInput(int& nx, int& ny) { return prep::CreateLandrixInput(nx, ny); }
void PrepPreparation::OpenDatabase() { shell::OpenDatabase(); }
void PrepPreparation::CloseDatabase() { shell::CloseDatabase(); }
void PrepPreparation::DatabaseRecordWindow() { shell::DatabaseRecordWindow(); }

PrepPreparation& InstalledPreparation() {
  // The instance is built on the first call and the same object is returned every time.
  static PrepPreparation preparation;
  return preparation;
}

}  // namespace prep
