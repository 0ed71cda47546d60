/*
 * Runs a model reader with its console captured and its input empty. A ProgramExit or any
 * std::exception thrown by the reader is turned into a false result.
 */
#include "model_reading.h"

#include <exception>
#include <string>

#include "console.h"
#include "messages.h"
#include "support_state.h"

namespace prep {

namespace {

// The model's console goes back to quendo's standard streams however the reading ends.
class CapturedConsole {
 public:
  CapturedConsole() {
    // The support state is reset both before capture and after restore, so nothing from one
    // reading carries into the next.
    support::ResetSupportState();
    support::CaptureConsole(&lines_);
    support::SetConsoleInput("");
  }
  ~CapturedConsole() {
    support::RestoreConsole();
    support::ResetSupportState();
  }
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

 private:
  std::string lines_;
};

}  // namespace

bool ReadAsTheModel(const std::function<void()>& read) {
  // The destructor restores the console on every return path, including the catch branches.
  const CapturedConsole console;
  try {
    read();
  } catch (const support::ProgramExit&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace prep
