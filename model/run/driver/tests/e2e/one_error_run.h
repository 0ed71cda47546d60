// A run that must end on one error before it writes: its status, the error said once on
// the console and once in LandrixErrors.txt, and no other file written.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bounded_run.h"
#include "failing_runs.h"
#include "scratch_dir.h"

namespace landrix_e2e {

// Runs program on the answers in folder: it must end with status 1 and the one error (the
// text after the tag) said once on the console and once in LandrixErrors.txt, writing no
// other file.
inline RunResult ExpectEndedByOneError(const testkit::ScratchDir& folder, const std::string& answers,
                                       const char* program, const std::string& error) {
  const auto before = testkit::FolderFiles(folder);
  const RunResult r = RunBounded(folder, answers, 120, program);
  EXPECT_EQ(r.status, 1) << r.console;
  const std::string line = "  --- ERROR --- " + error;
  EXPECT_EQ(testkit::Occurrences(r.console, line + "\n"), 1) << r.console;
  EXPECT_EQ(testkit::Occurrences(r.console, "--- ERROR ---"), 1) << r.console;
  EXPECT_EQ(testkit::Occurrences(testkit::ReadFile(folder.file("LandrixErrors.txt")), line + "\n"), 1);
  for (const std::string& name : testkit::ChangedFiles(before, testkit::FolderFiles(folder)))
    EXPECT_TRUE(name == "LandrixErrors.txt" || name == "answers.txt") << name;
  return r;
}

}  // namespace landrix_e2e
