// Runs the built cadharvest in a scratch folder with answers on standard input.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "scratch_dir.h"

namespace cadharvest_test {

struct ProgramRun {
  int status = -1;
  std::string console;
};

inline ProgramRun RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  dir.write("answers.input", answers);
  const std::string command = "cd '" + dir.path().string() + "' && '" CADHARVEST_PROGRAM
                              "' < answers.input > console.txt 2>&1";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.console = testkit::ReadFile(dir.file("console.txt"));
  return run;
}

// The nine answers: input, three unused names around the point file, then top, bottom,
// right and left.
inline std::string Answers(const std::string& input, const std::string& points = "out.raw",
                           const std::string& window = "-1\n-1\n-1\n-1\n") {
  return input + "\na\nb\n" + points + "\nc\n" + window;
}

}  // namespace cadharvest_test
