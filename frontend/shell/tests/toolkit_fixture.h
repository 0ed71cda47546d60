// Toolkit tests over the recording backend, with a probe that dialog procedures report to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_toolkit.h"
#include "recording_backend.h"
#include "recordio.h"

namespace shell::testing {

// What the dialog procedures saw; procedures are plain functions, so this is shared.
struct ProcedureProbe {
  int calls = 0;
  int dialog = 0;
  int button = -2;
  std::vector<int> liveWindows;   // the backend's windows while the procedure ran
  std::string field1;
  void Reset() { *this = ProcedureProbe{}; }
};
inline ProcedureProbe probe;
inline RecordingBackend* probe_backend = nullptr;

// Records what a procedure sees of its dialog.
inline void RecordCall() {
  ++probe.calls;
  probe.dialog = CurrentDialog();
  probe.button = DialogButton(probe.dialog);
  probe.liveWindows = probe_backend->LiveWindows();
  probe.field1 = std::string(rio::trim_right(GetFieldText(probe.dialog, 1)));
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(gui);
    InitDialogTables();
    probe.Reset();
    probe_backend = &gui;
  }
  void TearDown() override { EXPECT_EQ(gui.faults(), 0) << "calls on windows that do not exist"; }

  static std::string Trimmed(const std::string& s) { return std::string(rio::trim_right(s)); }
  std::string Edit(int dialog, int field) const { return Trimmed(GetFieldText(dialog, field)); }
  std::string Committed(int dialog, int field) const {
    return std::string(rio::trim_right(View(Dialog(dialog).field(field).committed)));
  }
  // A 300x200 dialog with fields at y = 10, 40, ... and nothing else.
  int DialogWithFields(std::initializer_list<std::pair<int, const char*>> fields) {
    const int id = CreateDialog(100, 100, 300, 200, "Test");
    int row = 0;
    for (const auto& [number, text] : fields)
      EXPECT_FALSE(AddTextField(id, number, "Name", 80, 10 + 30 * row++, 150, 22, text, 0, 0));
    return id;
  }
  int FieldWindow(int dialog, int field) const { return Dialog(dialog).field(field).window; }
  int ButtonWindow(int dialog, int button) const { return Dialog(dialog).button(button).window; }

  RecordingBackend gui;
};

}  // namespace shell::testing
