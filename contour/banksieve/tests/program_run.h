// Runs the built banksieve in a scratch folder with answers on standard input.
#pragma once

#include <string>

#include "run_program.h"

namespace banksieve_test {

using testkit::ProgramRun;

inline ProgramRun RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  return testkit::RunProgram(BANKSIEVE_PROGRAM, dir, answers);
}

// The flag and the three names, one per line.
inline std::string Answers(const std::string& flag, const std::string& input = "in.ctr",
                           const std::string& thinned = "out.thn", const std::string& dxf = "out.dxf") {
  return flag + "\n" + input + "\n" + thinned + "\n" + dxf + "\n";
}

}  // namespace banksieve_test
