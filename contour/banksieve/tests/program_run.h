// Runs the built banksieve in a scratch folder with answers on standard input.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "scratch_dir.h"

namespace banksieve_test {

struct ProgramRun {
  int status = -1;
  std::string console;
};

inline ProgramRun RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  dir.write("answers.input", answers);
  const std::string command = "cd '" + dir.path().string() + "' && '" BANKSIEVE_PROGRAM
                              "' < answers.input > console.txt 2>&1";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.console = testkit::ReadFile(dir.file("console.txt"));
  return run;
}

// The flag and the three names, one per line.
inline std::string Answers(const std::string& flag, const std::string& input = "in.ctr",
                           const std::string& thinned = "out.thn", const std::string& dxf = "out.dxf") {
  return flag + "\n" + input + "\n" + thinned + "\n" + dxf + "\n";
}

}  // namespace banksieve_test
