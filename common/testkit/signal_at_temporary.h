// A program sent a signal from outside at the moment the temporary file of one of its outputs
// has just been made, before the program can have entered it for clean-up: strace sends the
// signal as the system call that makes the file returns. A first run, traced only, finds
// which call that is; both runs start from the same files, so that they make the same calls.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace testkit {

// strace's path; empty when it is not installed or cannot trace here (no ptrace allowed).
inline std::string TracerPath() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, colon)) + "/strace";
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (::access(candidate.c_str(), X_OK) != 0) continue;
    const std::string probe = ShellQuoted(candidate) + " -qq -o /dev/null -e trace=none /bin/true >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0 ? candidate : std::string();
  }
  return {};
}

// Wait status of `program` run under `tracer` in `dir`, with the file `input` there on
// standard input and its console in console.txt.
inline int RunTraced(const std::string& tracer, const std::vector<std::string>& options, const std::string& program,
                     const ScratchDir& dir, const std::string& input) {
  std::vector<std::string> arguments = options;
  arguments.push_back(program);
  const int in = ::open(dir.full(input).c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(dir.full("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = StartProgram(tracer, arguments, dir.path().string(), in, out);
  for (const int fd : {in, out})
    if (fd >= 0) ::close(fd);
  return WaitChild(pid);
}

// The wait status of `program` run in `dir` (see RunTraced) and sent `signal` as the call
// that makes the temporary file of its output `output` (a name in dir) returns; `lay` puts the
// files of a run into a folder, `dir` and the traced run's own. -1 when the traced run made no
// such file.
inline int RunSignalledAtTemporary(const std::string& tracer, const std::string& program,
                                   const std::function<void(const ScratchDir&)>& lay, const ScratchDir& dir,
                                   const std::string& input, const std::string& output, int signal) {
  const ScratchDir probe;
  lay(probe);
  const std::string trace = probe.full("opens.trace");
  RunTraced(tracer, {"-qq", "-o", trace, "-e", "trace=openat", "-e", "signal=none"}, program, probe, input);
  int call = 0;
  for (const std::string& line : ReadLines(trace)) {
    if (!line.starts_with("openat(")) continue;
    ++call;
    if (line.find("O_EXCL") != std::string::npos &&
        (line.find("\"." + output + ".") != std::string::npos || line.find("/." + output + ".") != std::string::npos))
      return RunTraced(tracer,
                       {"-qq", "-o", "/dev/null", "-e", "trace=openat", "-e", "signal=none", "-e",
                        "inject=openat:signal=" + std::to_string(signal) + ":when=" + std::to_string(call)},
                       program, dir, input);
  }
  return -1;
}

}  // namespace testkit
