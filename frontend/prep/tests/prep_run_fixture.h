// Run-preparation tests: the front end on the recording backend, a fresh preparation
// state, and a scratch folder as the current folder, where the answer file goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "folder_fixture.h"
#include "front_end_fixture.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "run_prep_state.h"
#include "scratch_dir.h"

namespace prep::testing {

class PrepRunTest : public shell::testing::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    RunPrep().Reset();
    shell::OutputDetails().Reset();
  }
  void TearDown() override {
    RunPrep().Reset();
    shell::OutputDetails().Reset();
    FrontEndTest::TearDown();
  }
  // Relative names: the scratch folder is the current folder, and the readers keep only the
  // first 80 characters of a name.
  std::string Path(const std::string& name) const { return name; }
  static std::vector<std::string> Lines(const std::string& path) { return testkit::ReadLines(path); }
  // Whether the console holds the line, among its lines from number `from` (0-based) on.
  bool ConsoleHas(const std::string& line, std::size_t from = 0) const {
    const std::vector<std::string>& c = gui.console();
    for (std::size_t k = from; k < c.size(); ++k)
      if (c[k] == line) return true;
    return false;
  }

  // Types the texts into the parameters' fields and stores them as OK does (the pages are
  // built first when they are not).
  static void TypeOnPages(const std::vector<std::pair<int, std::string>>& typed) {
    if (shell::ParameterPages().pageDialogId[1] == 0) shell::BuildParameterPages();
    for (const auto& [number, text] : typed)
      shell::SetFieldText(shell::ParameterPages().pageDialogId[static_cast<std::size_t>(shell::PageOfParameter(number))],
                          shell::PageRowOfParameter(number), text);
    ASSERT_EQ(shell::StoreParameterFields(), "");
  }

  shell::testing::InScratchFolder folder;
};

}  // namespace prep::testing
