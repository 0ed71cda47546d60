// Common ground for the support tests: the model test kit with a pinned wall clock.
#pragma once

#include <filesystem>

#include "cputime.h"
#include "model_test.h"

namespace support_test {

namespace fs = std::filesystem;
using testkit::ReadFile;

class SupportTest : public testkit::ModelTest {
 protected:
  SupportTest() { support::SetWallClock([] { return support::LocalTime{2024, 3, 7, 9, 5, 4, 12}; }); }

  static constexpr const char* kErrorHeader =
      "  Error Log File : Time = 09:05:04.012 Date = 07-03-2024\n"
      "  --------------------------------------------------\n"
      "\n";
  static constexpr const char* kEchoHeader =
      "  Echo File : Time = 09:05:04.012 Date = 07-03-2024\n"
      "  --------------------------------------------------\n"
      "\n";
};

}  // namespace support_test
