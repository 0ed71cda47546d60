// The run preparation behind the shell's menus: the input checks, the starting files, the
// model's answer file and the survey import, with the shell's own parameter database.
#pragma once

#include "run_preparation.h"

namespace prep {

class PrepPreparation final : public shell::RunPreparation {
 public:
  void CheckImportName() override;
  void Rst2FileCB() override;
  void GridRawNameCheck() override;
  void GridXyzNameCheck() override;
  std::string NotOfKind(shell::AskedFile asked, const std::string& path) override;
  std::string NoteBeforeWriting() override;
  std::string RefusalBeforeWriting() override;
  bool CreateRst2() override;
  bool CreateLandrixInput(int& nx, int& ny) override;
  void OpenDatabase() override;
  void CloseDatabase() override;
  void DatabaseRecordWindow() override;
};

// The program's one instance, for shell::UsePreparation.
PrepPreparation& InstalledPreparation();

}  // namespace prep
