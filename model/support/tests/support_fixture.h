// Common ground for the support tests: program-start state, captured console, a private
// temporary folder and a pinned wall clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console.h"
#include "cputime.h"
#include "messages.h"
#include "support_state.h"

namespace support_test {

namespace fs = std::filesystem;

class SupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::ResetSupportState();
    support::CaptureConsole(&console);
    support::SetConsoleInput("\n");
    support::SetWallClock([] { return support::LocalTime{2024, 3, 7, 9, 5, 4, 12}; });
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("support-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-" + info->name());
    fs::create_directories(dir);
  }

  void TearDown() override {
    support::ResetSupportState();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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

  static constexpr const char* kErrorHeader =
      "  Error Log File : Time = 09:05:04.012 Date = 07-03-2024\n"
      "  --------------------------------------------------\n"
      "\n";
  static constexpr const char* kEchoHeader =
      "  Echo File : Time = 09:05:04.012 Date = 07-03-2024\n"
      "  --------------------------------------------------\n"
      "\n";

  std::string console;
  fs::path dir;
};

}  // namespace support_test
