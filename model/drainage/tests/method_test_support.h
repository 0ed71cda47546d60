// Common ground for the tests of the further direction methods and the restricted
// directions: program-start support state, captured console, a private folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "console.h"
#include "dir_surface.h"
#include "diranal.h"
#include "messages.h"
#include "model_parameters.h"
#include "support_state.h"

namespace landrix::testing {

namespace fs = std::filesystem;

class MethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::ResetSupportState();
    support::CaptureConsole(&console);
    support::SetConsoleInput("\n");
    static std::atomic<int> serial{0};
    dir = fs::temp_directory_path() / ("d3-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir);
  }

  void TearDown() override {
    support::ResetSupportState();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs a body that must end the program and returns the exit status (-1 when it returns).
  template <class F>
  static int ExitStatus(F&& body) {
    try {
      body();
    } catch (const support::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

  std::string console;
  fs::path dir;
  DirectionModuleState state;
  ParameterBlock params;
};

}  // namespace landrix::testing
