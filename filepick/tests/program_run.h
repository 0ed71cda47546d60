// Runs the built filepick in a scratch folder with arguments and answers on standard input.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

namespace filepick_test {

using testkit::ProgramRun;

inline ProgramRun RunFilePick(const testkit::ScratchDir& dir, const std::vector<std::string>& arguments,
                              const std::string& answers = "", const std::string& where = "") {
  testkit::ProgramCall call;
  call.arguments = arguments;
  call.where = where;
  return testkit::RunProgram(FILEPICK_PROGRAM, dir, answers, call);
}

}  // namespace filepick_test
