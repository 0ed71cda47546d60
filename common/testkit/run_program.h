// Runs a built program of the suite in a scratch folder with answers on standard input,
// as a modeller's answer file drives it; the console (output and errors) is captured.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "scratch_dir.h"

namespace testkit {

struct ProgramRun {
  int status = -1;   // exit status; -1 when the program did not exit normally
  std::string console;
};

inline ProgramRun RunProgram(const std::string& program, const ScratchDir& dir, const std::string& answers,
                             const std::string& answerFile = "answers.input") {
  dir.write(answerFile, answers);
  const std::string command = "cd '" + dir.path().string() + "' && '" + program + "' < '" + answerFile +
                              "' > console.txt 2>&1";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.console = ReadFile(dir.file("console.txt"));
  return run;
}

}  // namespace testkit
