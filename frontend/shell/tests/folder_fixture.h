// Tests that run in a scratch folder as the current folder, as the front end runs in its
// working folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "scratch_dir.h"

namespace shell::testing {

class InScratchFolder {
 public:
  InScratchFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(scratch_.path()); }
  ~InScratchFolder() { std::filesystem::current_path(previous_); }
  std::string path() const { return scratch_.path().string(); }
  // A file with the text, made executable when asked.
  void Script(const std::string& name, const std::string& text, bool executable) const {
    testkit::WriteFile(name, text);
    ::chmod(name.c_str(), executable ? 0755 : 0644);
  }

 private:
  testkit::ScratchDir scratch_;
  std::filesystem::path previous_;
};

}  // namespace shell::testing
