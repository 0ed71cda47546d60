/*
 * Routes the menus' run-preparation and parameter-database requests to whatever preparation
 * UsePreparation last set. While none is set, or after null is passed, a local Unavailable object
 * answers instead.
 */
#include "run_preparation.h"

#include <string>
#include <string_view>

#include "file_dialog.h"
#include "front_end_state.h"
#include "parameter_database.h"

namespace shell {

namespace {

class Unavailable : public RunPreparation {
 public:
  void CheckImportName() override { Check("Import"); }
  void Rst2FileCB() override { Check("Input from Rst2"); }
  void GridRawNameCheck() override { Check("Input from Gridded Raw"); }
  void GridXyzNameCheck() override { Check("Input from Gridded XYZ"); }
  bool CreateRst2() override {
    Say("CreateRst2");
    return false;
  }
  bool CreateLandrixInput(int& nx, int& ny) override {
    // The dimensions are zeroed so a caller that reads them despite the false return sees an empty
    // grid.
    Say("CreateLandrixInput");
    nx = ny = 0;
    return false;
  }
  // The parameter database is built: these go straight to it.
  void OpenDatabase() override { shell::OpenDatabase(); }
  void CloseDatabase() override { shell::CloseDatabase(); }
  void DatabaseRecordWindow() override { shell::DatabaseRecordWindow(); }

 private:
  static void Say(std::string_view what) { WriteConsoleLine("-- " + std::string(what) + " is not available in this build"); }
  // The chosen name is taken in either case, but only a successful copy is reported, so a
  // cancelled choice prints nothing.
  static void Check(std::string_view what) {
    std::string name;
    if (CopyChosenFileName(name, kFileNameWidth)) Say(what);
  }
};

RunPreparation* current = nullptr;

}  // namespace

void UsePreparation(RunPreparation* preparation) { current = preparation; }

RunPreparation& Preparation() {
  // Built on first use and kept for the program's life, so the returned reference stays valid
  // after UsePreparation(nullptr).
  static Unavailable unavailable;
  return current != nullptr ? *current : unavailable;
}

void CheckImportName() { Preparation().CheckImportName(); }
void Rst2FileCB() { Preparation().Rst2FileCB(); }
void GridRawNameCheck() { Preparation().GridRawNameCheck(); }
void GridXyzNameCheck() { Preparation().GridXyzNameCheck(); }

}  // namespace shell
