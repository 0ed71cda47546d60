// The whole front end with the run preparation installed, driven through its menus in a
// scratch folder as the current folder; open-file dialogs answered from a queue.
#pragma once

#include "folder_fixture.h"
#include "gridded_xyz_input.h"
#include "output_details.h"
#include "prep_preparation.h"
#include "queue_chooser.h"
#include "quendo_fixture.h"
#include "restart_header_reader.h"
#include "run_prep_state.h"

namespace prep::testing {

class PreparedQuendoTest : public shell::testing::QuendoTest {
 protected:
  void SetUp() override {
    QuendoTest::SetUp();
    shell::UsePreparation(&InstalledPreparation());
    shell::UseFileChooser(&chooser);
    RestartParameters() = {};
    shell::OutputDetails().Reset();
    GriddedXyz().Reset();
  }
  void TearDown() override {
    RunPrep().Reset();
    shell::OutputDetails().Reset();
    GriddedXyz().Reset();
    QuendoTest::TearDown();
  }

  shell::testing::InScratchFolder folder;
  QueueChooser chooser;
};

}  // namespace prep::testing
