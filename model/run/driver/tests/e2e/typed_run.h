// A run of the model typed at a terminal: its standard input and console are a
// pseudo-terminal, and the test types each answer once what it answers has shown.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>

#include "child_process.h"
#include "scratch_dir.h"
#include "terminal.h"
#include "wait_until.h"

namespace landrix_e2e {

class TypedRun {
 public:
  TypedRun(const char* program, const testkit::ScratchDir& dir) {
    if (!terminal_.ready()) return;
    const int slave = terminal_.open_slave();
    if (slave < 0) return;
    pid_ = testkit::StartProgram(program, {}, dir.path().string(), slave, slave);
    ::close(slave);
  }
  ~TypedRun() {
    if (pid_ > 0 && status_ == kRunning) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  TypedRun(const TypedRun&) = delete;
  TypedRun& operator=(const TypedRun&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits until `text` shows after what was awaited before; false when the program ended
  // first or the guard, long enough for any healthy run, passed.
  bool Await(std::string_view text) {
    const bool shown = testkit::WaitUntil(
        [&] { return terminal_.shown().find(text, from_) != std::string::npos || Ended(); }, kGuard);
    const std::size_t at = terminal_.shown().find(text, from_);
    if (!shown || at == std::string::npos) return false;
    from_ = at + text.size();
    return true;
  }
  bool Type(std::string_view lines) { return terminal_.type(lines); }
  // The exit status once the program has ended; -1 when it did not end within the guard.
  int Status() {
    testkit::WaitUntil([&] { return Ended(); }, kGuard);
    return status_ >= 0 ? status_ : -1;
  }
  const std::string& Shown() { return terminal_.shown(); }

 private:
  static constexpr int kRunning = -2;
  static constexpr std::chrono::minutes kGuard{5};

  bool Ended() {
    if (status_ != kRunning) return true;
    int raw = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }

  testkit::Terminal terminal_;
  pid_t pid_ = -1;
  int status_ = kRunning;
  std::size_t from_ = 0;
};

}  // namespace landrix_e2e
