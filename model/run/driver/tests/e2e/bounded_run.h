// A landrix run with a time limit: a run that hangs is stopped and fails its test.
#pragma once

#include <string>
#include <vector>

#include "landrix_run.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace landrix_e2e {

// Runs landrix (or `program`) in `dir` with `answers` on standard input; status -1 when it
// did not end by itself within `seconds`.
inline RunResult RunBounded(const testkit::ScratchDir& dir, const std::string& answers, int seconds = 120,
                            const char* program = LANDRIX_PROGRAM) {
  testkit::ProgramCall call;
  call.arguments = {std::to_string(seconds), program};
  call.answerFile = "answers.txt";
  const testkit::ProgramRun run = testkit::RunProgram("timeout", dir, answers, call);
  return RunResult{run.status == 124 ? -1 : run.status, run.console};
}

#ifdef LANDRIX_EARLY_PROGRAM
// The builds whose runs a test repeats; the early one shares the driver, so under the
// sanitizers (tens of times slower) the current one stands for both.
inline std::vector<const char*> BothPrograms() {
#ifdef LANDRIX_SANITIZED_BUILD
  return {LANDRIX_PROGRAM};
#else
  return {LANDRIX_PROGRAM, LANDRIX_EARLY_PROGRAM};
#endif
}
#endif

}  // namespace landrix_e2e
