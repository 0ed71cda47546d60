// Program-start support state and a captured console for model tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console.h"
#include "messages.h"
#include "scratch_dir.h"
#include "support_state.h"

namespace testkit {

// Resets the support library's program-wide state and captures the console, answering
// from the given input, for the life of the object; restores both at the end.
class SupportSession {
 public:
  explicit SupportSession(std::string input = "\n") {
    support::ResetSupportState();
    support::CaptureConsole(&console);
    support::SetConsoleInput(std::move(input));
  }
  ~SupportSession() {
    support::RestoreConsole();
    support::ResetSupportState();
  }
  SupportSession(const SupportSession&) = delete;
  SupportSession& operator=(const SupportSession&) = delete;

  std::vector<std::string> ConsoleLines() const { return SplitLines(console); }
  bool ConsoleHas(const std::string& line) const {
    for (const std::string& l : ConsoleLines())
      if (l == line) return true;
    return false;
  }

  std::string console;
};

// A test inside its scratch folder with a support session; the folder goes after the
// session has closed the logs that may be in it.
class ModelTest : public InScratchTest, protected SupportSession {
 protected:
  explicit ModelTest(std::string input = "\n") : SupportSession(std::move(input)) {}

  // Runs a body that may end the program: its exit status, nullopt when it returns.
  template <class F>
  static std::optional<int> ExitOf(F&& body) {
    try {
      body();
    } catch (const support::ProgramExit& e) {
      return e.status;
    }
    return std::nullopt;
  }
  // The same, -1 when the body returns.
  template <class F>
  static int ExitStatus(F&& body) {
    return ExitOf(std::forward<F>(body)).value_or(-1);
  }
};

}  // namespace testkit
