// What the menus ask of the run preparation and of the parameter database, behind one
// interface: those modules fill it in, tests use a recording double.
#pragma once

#include <string>

namespace shell {

// What the Import and Input entries ask the user to choose.
enum class AskedFile { Survey, Restart, GriddedRaw, GriddedXyz };

class RunPreparation {
 public:
  virtual ~RunPreparation() = default;
  // Check procedures run by FileDialog after each choice (also after a cancel).
  virtual void CheckImportName() = 0;
  virtual void Rst2FileCB() = 0;
  virtual void GridRawNameCheck() = 0;
  virtual void GridXyzNameCheck() = 0;
  // Why a chosen path is not of the kind asked for; empty when it is. Runs inside the file
  // dialog, which says it and stays open.
  virtual std::string NotOfKind(AskedFile, const std::string&) { return {}; }
  // What the pages' typed values change of the chosen input, or what the run will take
  // that the user may not expect, said in a box before anything is written or run; empty
  // when there is nothing new to say. The next Prepare goes ahead.
  virtual std::string NoteBeforeWriting() { return {}; }
  // Why the model would stop at its start as things stand (an output it will not replace
  // is there, a file a mode asks for is not), said in a box before anything is written or
  // run: every Prepare is refused until it is mended. Empty when nothing is in the way.
  virtual std::string RefusalBeforeWriting() { return {}; }
  // Writes the starting restart and boundary files; false when they were not written.
  virtual bool CreateRst2() = 0;
  // Writes the model's answer file and gives the grid's dimensions; false when the file
  // could not be written (an earlier one is left as it was).
  virtual bool CreateLandrixInput(int& nx, int& ny) = 0;
  // The parameter database.
  virtual void OpenDatabase() = 0;
  virtual void CloseDatabase() = 0;
  virtual void DatabaseRecordWindow() = 0;
};

// Until a preparation is set, every operation takes the chosen name if any, says on the
// console that it is not available, and fails.
void UsePreparation(RunPreparation* preparation);
RunPreparation& Preparation();

// The check procedures as dialog procedures.
void CheckImportName();
void Rst2FileCB();
void GridRawNameCheck();
void GridXyzNameCheck();

}  // namespace shell
