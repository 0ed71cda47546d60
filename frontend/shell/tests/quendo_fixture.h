// The whole front end started on the recording backend, with a recording double for the
// run preparation and the database.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "front_end.h"
#include "front_end_fixture.h"
#include "run_preparation.h"

namespace shell::testing {

// Stands in for the run preparation: each check and each creation appends its name to calls, and
// its answers come from the public fields a test sets beforehand.
class RecordingPreparation : public RunPreparation {
 public:
  void CheckImportName() override { Check("CheckImportName"); }
  void Rst2FileCB() override { Check("Rst2FileCB"); }
  void GridRawNameCheck() override { Check("GridRawNameCheck"); }
  void GridXyzNameCheck() override { Check("GridXyzNameCheck"); }
  // Said once, as the preparation does.
  std::string NoteBeforeWriting() override { return std::exchange(note, std::string()); }
  std::string RefusalBeforeWriting() override { return refusal; }
  bool CreateRst2() override {
    calls.push_back("CreateRst2");
    return rst2Result;
  }
  // Writes nx and ny into the caller's grid size even when answersWritten reports failure.
  bool CreateLandrixInput(int& x, int& y) override {
    calls.push_back("CreateLandrixInput");
    x = nx;
    y = ny;
    return answersWritten;
  }
  void OpenDatabase() override { calls.push_back("OpenDatabase"); }
  void CloseDatabase() override { calls.push_back("CloseDatabase"); }
  void DatabaseRecordWindow() override { calls.push_back("DatabaseRecordWindow"); }

  std::vector<std::string> calls;
  std::string note;
  std::string refusal;   // said at every Prepare while set
  bool rst2Result = true;
  bool answersWritten = true;
  int nx = 10, ny = 10;

 private:
  // Records the check's name with the chosen file name, or with (none) when CopyChosenFileName
  // yields nothing, so a test can see which file each check saw.
  void Check(const char* name) {
    std::string chosen;
    calls.push_back(std::string(name) + (CopyChosenFileName(chosen) ? " " + chosen : " (none)"));
  }
};

// Starts the real front end as the program quendo with this recording preparation installed, so
// each test begins with the windows and menus the front end builds at start.
class QuendoTest : public FrontEndTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetFrontEnd();
    // The preparation is installed before FrontEndMain, so the front end uses it from its start.
    UsePreparation(&prep);
    int argc = 1;
    char name[] = "quendo";
    char* argv[] = {name, nullptr};
    FrontEndMain(argc, argv);
  }
  void TearDown() override {
    // Detached before the base teardown, so the front end is left holding no pointer to this
    // fixture's member.
    UsePreparation(nullptr);
    FrontEndTest::TearDown();
  }
  // Menu k is the id the front end stored for its k-th menu; Choose hands a value straight to that
  // menu's callback.
  int Menu(int k) const { return FrontEnd().menuIds[static_cast<std::size_t>(k)]; }
  void Choose(int menu, int value) { gui.ChooseMenuEntry(Menu(menu), value); }

  RecordingPreparation prep;
};

}  // namespace shell::testing
