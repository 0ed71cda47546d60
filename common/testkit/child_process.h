// Child processes of a test: a piece of the test run in a process of its own, or a program
// of the suite started as a shell would start it and left running.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testkit {

// Runs `body` in a child process that ends with the status it returns; -1 when no child
// could be made. Buffered output is flushed first, so that the child repeats none of it.
inline pid_t ForkChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A child ended by SIGQUIT leaves no core file in the test's folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::_exit(body());
  }
  return pid;
}

// The wait status of a child once it has ended; -1 when it cannot be waited for.
inline int WaitChild(pid_t pid) {
  int raw = 0;
  return pid > 0 && ::waitpid(pid, &raw, 0) == pid ? raw : -1;
}

// Starts `program` in folder `where` with standard input from descriptor `in` and its output
// and errors to `out` (both closed in the child once in place; open the test's own ends of
// pipes close-on-exec). The ending signals and SIGXFSZ take their default action, as from a
// shell; `prepare` runs in the child just before the program (a resource limit). A program
// that cannot be started ends with status 127.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& where, int in, int out, const std::function<void()>& prepare = {}) {
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return ForkChild([&] {
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
        ::chdir(where.c_str()) != 0)
      return 127;
    for (const int fd : {in, out})
      if (fd > 2) ::close(fd);
    for (const int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) std::signal(s, SIG_DFL);
    if (prepare) prepare();
    ::execv(program.c_str(), argv.data());
    return 127;
  });
}

// A program whose console goes into a pipe with a reader that reads until `text` has come
// (or the console ends) and then goes away, as a pager quit early: what the reader saw and
// the program's wait status. Standard input is the file `input` in folder `where`.
struct ReaderGone {
  std::string seen;
  int raw = -1;
};
inline ReaderGone RunIntoReaderThatGoes(const std::string& program, const std::string& where, const std::string& input,
                                        const std::string& text) {
  ReaderGone r;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return r;
  const int in = ::open((where + "/" + input).c_str(), O_RDONLY | O_CLOEXEC);
  const pid_t pid = StartProgram(program, {}, where, in, ends[1]);
  if (in >= 0) ::close(in);
  ::close(ends[1]);
  char block[4096];
  while (r.seen.find(text) == std::string::npos) {
    const ssize_t n = ::read(ends[0], block, sizeof block);
    if (n <= 0) break;
    r.seen.append(block, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);
  r.raw = WaitChild(pid);
  return r;
}

}  // namespace testkit
