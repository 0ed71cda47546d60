// A program caught while an output is pending: the shared writer's test seam
// (SUITE_STOP_WHILE_PENDING for a whole output's temporary file, SUITE_STOP_WHILE_APPENDING for
// an append part of which is in the file) stops it there, and the test then ends it by a
// signal in exactly that state. Without a seam (Pending::None) the test waits for a state
// of its own and then ends it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "child_process.h"
#include "scratch_dir.h"
#include "wait_until.h"

namespace testkit {

enum class Pending { None, Whole, Append };

class PendingProgram {
 public:
  // Starts `program` in the folder with the file `input` (in the folder) on standard input and
  // its console in console.txt, or on the descriptor `console` (a terminal) when one is
  // given; it stops itself once the output whose name ends with `output` is pending.
  PendingProgram(const std::string& program, const ScratchDir& dir, const std::string& input, Pending kind,
                 const std::string& output = {}, int console = -1) {
    const int i = ::open(dir.full(input).c_str(), O_RDONLY | O_CLOEXEC);
    const int o = console >= 0 ? ::fcntl(console, F_DUPFD_CLOEXEC, 0)
                               : ::open(dir.full("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const char* seam = kind == Pending::Whole    ? "SUITE_STOP_WHILE_PENDING"
                       : kind == Pending::Append ? "SUITE_STOP_WHILE_APPENDING"
                                                 : nullptr;
    pid_ = StartProgram(program, {}, dir.path().string(), i, o, [&] {
      if (seam) ::setenv(seam, output.c_str(), 1);
    });
    for (const int fd : {i, o})
      if (fd >= 0) ::close(fd);
  }
  ~PendingProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PendingProgram(const PendingProgram&) = delete;
  PendingProgram& operator=(const PendingProgram&) = delete;

  // True once the program has stopped at the pending output; false when it ended first.
  bool reached() {
    if (pid_ <= 0) return false;
    bool stopped = false;
    // A loaded machine may take long to reach the output: the deadline only guards a hang.
    WaitUntil(
        [&] {
          int raw = 0;
          const pid_t r = ::waitpid(pid_, &raw, WNOHANG | WUNTRACED);
          if (r == pid_ && WIFSTOPPED(raw)) stopped = true;
          if (r == pid_ && !WIFSTOPPED(raw)) ended_ = true;
          return stopped || ended_;
        },
        std::chrono::minutes(5));
    return stopped;
  }
  // Sends the signal to the program (stopped or running), lets it go on and waits for its
  // end: the raw wait status. A `second` signal follows at once, as from a wrapper that
  // forwards the first.
  int end_by(int signal, int second = 0) {
    ::kill(pid_, signal);
    ::kill(pid_, SIGCONT);
    if (second) ::kill(pid_, second);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    ended_ = true;
    return raw;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace testkit
