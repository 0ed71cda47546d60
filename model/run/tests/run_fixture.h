// The model test with the run library's program-wide state (answer stream, parameter
// block) set back before and after each test.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "answer_stream.h"
#include "console.h"
#include "model_parameters.h"
#include "model_test.h"

namespace landrix::testing {

class RunTest : public testkit::ModelTest {
 protected:
  RunTest() : ModelTest("") { ResetRunState(); }
  ~RunTest() override { ResetRunState(); }

  static void ResetRunState() {
    Answers().Reset();
    Program() = ProgramParameters{};
  }
  // The answers the console will give: from a file, or typed at a terminal.
  static void Answer(std::string text) { support::SetConsoleInput(std::move(text)); }
  static void Typed(std::string text) { support::SetConsoleInput(std::move(text), true); }

  // Whether the console shows these lines one after the other.
  ::testing::AssertionResult ConsoleHasRun(const std::vector<std::string>& run) const {
    const std::vector<std::string> lines = ConsoleLines();
    for (std::size_t k = 0; k + run.size() <= lines.size(); ++k)
      if (std::equal(run.begin(), run.end(), lines.begin() + static_cast<std::ptrdiff_t>(k)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "lines not found together in:\n" << console;
  }

  // Whether the console shows `line` after `before`.
  bool ConsoleHasAfter(const std::string& before, const std::string& line) const {
    const auto lines = ConsoleLines();
    bool seen = false;
    for (const std::string& l : lines) {
      if (seen && l == line) return true;
      if (l == before) seen = true;
    }
    return false;
  }
};

}  // namespace landrix::testing
