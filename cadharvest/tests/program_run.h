// Runs the built cadharvest in a scratch folder with answers on standard input.
#pragma once

#include <string>

#include "run_program.h"

namespace cadharvest_test {

using testkit::ProgramRun;

inline ProgramRun RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  return testkit::RunProgram(CADHARVEST_PROGRAM, dir, answers);
}

// The nine answers: input, three unused names around the point file, then top, bottom,
// right and left.
inline std::string Answers(const std::string& input, const std::string& points = "out.raw",
                           const std::string& window = "-1\n-1\n-1\n-1\n") {
  return input + "\na\nb\n" + points + "\nc\n" + window;
}

}  // namespace cadharvest_test
