// The quendo program as the GUI tests run it: started in a folder of its own with its console
// in a file, ended at the end of the test, and driven through its menus.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "x_display.h"

namespace shell::gui_testing {

class QuendoProcess : public ::testing::Test {
 protected:
  // Starts quendo in a new folder named after prefix; prepare() fills the folder first.
  void Start(const std::string& prefix, const std::function<void(const std::filesystem::path&)>& prepare = {});
  void TearDown() override;
  // True once the program has ended; status then holds its exit status.
  bool Ended(int& status);
  std::string Console() const;

  // Chooses the first entry of the menu of the menu-bar button at (buttonX, buttonY) in the
  // main window: a click on the button, the menu drawn, the pointer over the entry until the
  // menu shows it lit, a click on it, then chosen(). freeglut may take the first click after
  // a menu pops up as closing it (it depends on when its pointer grab lands), so when chosen()
  // does not come the menu is opened again, a few times. Gives "" when chosen() held, else
  // what was seen.
  std::string ChooseFirstEntry(::Window main, int buttonX, int buttonY, const std::function<bool()>& chosen);

  XDisplay x;
  std::filesystem::path folder;
  pid_t pid = 0;
  bool ended = false;
};

}  // namespace shell::gui_testing
