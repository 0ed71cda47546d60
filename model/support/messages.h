// The model's reporting path: messages by level to console, echo file and error log,
// and the one way the model ends (StopRun).
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace support {

// Makes every abnormal end (std::terminate) flush standard output and the open files
// first; RunProgram installs it.
void FlushOnAbnormalEnd();

// Thrown to end the program; each main() returns its status (see RunProgram).
struct ProgramExit {
  int status = 0;
};

// Runs a program body and turns ProgramExit into its exit status; flushes stdout.
template <class F>
int RunProgram(F&& body) {
  FlushOnAbnormalEnd();
  try {
    body();
  } catch (const ProgramExit& e) {
    std::fflush(stdout);
    return e.status;
  }
  std::fflush(stdout);
  return 0;
}

// Levels: 0 plain, 1 error+stop, 2 error, 3 warning+stop, 4 warning; others ignored.
void Message(int level, std::string_view text);
void MessageLines(int level, std::span<const std::string> lines);
// A file the run goes on without could not be written: the message, and the run will end
// with status 1.
void WriteFailure(int level, std::string_view text);

// While it lives, a message that ends the program is followed by the error `note`, which
// says what the program was doing (the file a reader was called for and why): for callers
// of a reader whose own messages cannot know that.
class EndNote {
 public:
  explicit EndNote(std::string note);
  ~EndNote();
  EndNote(const EndNote&) = delete;
  EndNote& operator=(const EndNote&) = delete;

 private:
  std::string before_;
};

// While it lives, a message that ends the program begins with `lead`: one error that says
// what asked for the file a reader was called for, where the reader's own text cannot.
class EndLead {
 public:
  explicit EndLead(std::string lead);
  ~EndLead();
  EndLead(const EndLead&) = delete;
  EndLead& operator=(const EndLead&) = delete;

 private:
  std::string before_;
};

// Ends the program: closes the logs, prints the closing lines, waits for one console line.
// Status 0 after a normal end, 1 after a fatal message.
[[noreturn]] void StopRun(int status = 0);
void CloseLogs(bool* errorsLogged = nullptr);

}  // namespace support
