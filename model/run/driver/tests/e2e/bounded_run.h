// A landrix run with a time limit: a run that hangs is stopped and fails its test.
#pragma once

#include <string>

#include "landrix_run.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace landrix_e2e {

// Runs landrix in `dir` with `answers` on standard input; status -1 when it did not end by
// itself within `seconds`.
inline RunResult RunBounded(const testkit::ScratchDir& dir, const std::string& answers, int seconds = 120) {
  testkit::ProgramCall call;
  call.arguments = {std::to_string(seconds), LANDRIX_PROGRAM};
  call.answerFile = "answers.txt";
  const testkit::ProgramRun run = testkit::RunProgram("timeout", dir, answers, call);
  return RunResult{run.status == 124 ? -1 : run.status, run.console};
}

}  // namespace landrix_e2e
