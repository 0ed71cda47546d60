// Parameter database and output details tests: the whole front end over the recording
// backend, in a scratch folder, with a file chooser that hands out a set answer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "folder_fixture.h"
#include "output_details.h"
#include "parameter_database.h"
#include "quendo_fixture.h"

namespace shell::testing {

class ScriptedChooser : public filechooser::FileChooser {
 public:
  filechooser::Choice Choose(const filechooser::Request& request) override {
    titles.push_back(request.title);
    filechooser::Choice c;
    if (path.empty()) return c;
    const std::filesystem::path p = std::filesystem::absolute(path);
    c.confirmed = true;
    c.folder = p.parent_path().string();
    c.names = {p.filename().string()};
    return c;
  }
  std::string path;   // empty: cancel
  std::vector<std::string> titles;
};

class DatabaseTest : public QuendoTest {
 protected:
  void SetUp() override {
    QuendoTest::SetUp();
    ParameterDatabase().Reset();
    OutputDetails().Reset();
    UseFileChooser(&chooser);
  }
  void TearDown() override {
    ParameterDatabase().Reset();
    QuendoTest::TearDown();
  }
  // The name as if chosen in the file dialog, then its check.
  void ChooseName(const std::string& name) {
    FileChoice().chosenFileName = name;
    FileChoice().fileChosen = true;
    CheckDatabaseName();
  }
  int RecordWindow() const { return ParameterDatabase().databaseDialogId; }
  bool WindowOpen() const { return RecordWindow() != 0 && Dialog(RecordWindow()).open(); }

  InScratchFolder folder;
  ScriptedChooser chooser;
};

}  // namespace shell::testing
