// Runs a built program of the suite in a scratch folder with answers on standard input,
// as a modeller's answer file drives it; the console (output and errors) is captured.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scratch_dir.h"

namespace testkit {

struct ProgramRun {
  int status = -1;   // exit status; -1 when the program did not exit normally
  std::string console;
};

// How a program is started: its arguments, the answer file's name and the folder it runs
// in, relative to the scratch folder (empty: the scratch folder itself).
struct ProgramCall {
  std::vector<std::string> arguments;
  std::string answerFile = "answers.input";
  std::string where;
  // The console reaches its file through a pipe, as in "program | tee": /dev/stdout then
  // leads to a pipe.
  bool consoleThroughPipe = false;
  // Redirections for the shell after the others, as a user adds them: " >&-" starts the
  // program with standard output closed.
  std::string redirections;
};

// Starts with standard descriptors closed (as some schedulers start programs), each beside
// the same start with them on the null device: a program must not tell the two apart.
struct ClosedStart {
  const char* closed;
  const char* nulled;
};
inline constexpr ClosedStart kClosedStarts[] = {
    {" >&-", " >/dev/null"},
    {" <&- 2>&-", " </dev/null 2>/dev/null"},
    {" <&- >&- 2>&-", " </dev/null >/dev/null 2>/dev/null"},
};

// A word in single quotes for the shell, quotes inside it escaped.
inline std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline ProgramRun RunProgram(const std::string& program, const ScratchDir& dir, const std::string& answers,
                             const ProgramCall& call) {
  dir.write(call.answerFile, answers);
  std::string command = "cd " + ShellQuoted(dir.full(call.where)) + " && " + ShellQuoted(program);
  for (const std::string& a : call.arguments) command += " " + ShellQuoted(a);
  command += " < " + ShellQuoted(dir.full(call.answerFile));
  const std::string console = ShellQuoted(dir.full("console.txt"));
  // Through a pipe the status comes after the console, on a line of its own.
  static constexpr std::string_view kStatusMark = "\n#status ";
  if (call.consoleThroughPipe)
    command = "{ " + command + " 2>&1" + call.redirections + "; printf '" + std::string(kStatusMark.substr(1)) + "%d\\n' $?; } | cat > " + console;
  else
    command += " > " + console + " 2>&1" + call.redirections;
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.console = ReadFile(dir.full("console.txt"));
  if (call.consoleThroughPipe) {
    const std::size_t mark = ("\n" + run.console).rfind(kStatusMark);
    run.status = mark == std::string::npos ? -1 : std::atoi(run.console.c_str() + mark + kStatusMark.size() - 1);
    if (mark != std::string::npos) run.console.resize(mark);
  }
  return run;
}

inline ProgramRun RunProgram(const std::string& program, const ScratchDir& dir, const std::string& answers,
                             const std::string& answerFile = "answers.input") {
  ProgramCall call;
  call.answerFile = answerFile;
  return RunProgram(program, dir, answers, call);
}

}  // namespace testkit
