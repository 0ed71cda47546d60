// Runs of the built landrix for the end-to-end tests: answers on standard input in a fresh
// folder, the console captured, and readers for the files a run writes.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "scratch_dir.h"

namespace landrix_e2e {

struct RunResult {
  int status = -1;
  std::string console;
  bool Has(const std::string& line) const {
    for (const std::string& l : testkit::SplitLines(console))
      if (l == line) return true;
    return false;
  }
};

class LandrixRun : public testkit::ScratchTest {
 protected:
  RunResult Run(const std::string& setup, const std::string& answers, const char* program = LANDRIX_PROGRAM) {
    if (!setup.empty()) dir.write("landrix.setup", setup);
    const testkit::ProgramRun run = testkit::RunProgram(program, dir, answers, "answers.txt");
    return RunResult{run.status, run.console};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
};

using Edits = std::vector<std::pair<int, std::string>>;

// A case of a table of runs: its name and its parameter edits.
struct NamedEdits {
  const char* name;
  Edits edits;
};

// Answers of a run from scratch (no restart or boundary file, default outlet), then the
// parameter edits as number/value pairs and the start answer.
inline std::string ScratchAnswers(const std::vector<int>& times, const std::string& name, const Edits& edits,
                                  const std::string& before = "\n\n") {
  std::ostringstream a;
  a << before << times.size() << "\n";
  for (int t : times) a << t << "\n";
  if (!times.empty()) a << name << "\n0\n";
  a << "\n\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

// The node records of a restart file (after the header, the block and the fixed points).
inline std::vector<std::string> NodeRecords(const std::string& path) {
  const std::vector<std::string> lines = testkit::ReadLines(path);
  if (lines.size() < 26) return {};
  const int fixed = std::stoi(lines[25]);
  return {lines.begin() + 26 + fixed, lines.end()};
}

// The elevation (fourth field) of every node record of a restart file.
inline std::vector<double> Elevations(const std::string& path) {
  std::vector<double> z;
  for (const std::string& rec : NodeRecords(path)) {
    std::istringstream in(rec);
    std::string f[4];
    in >> f[0] >> f[1] >> f[2] >> f[3];
    z.push_back(std::stod(f[3]));
  }
  return z;
}

// A console with the figures of the CPU clock left out: they differ from run to run.
inline std::string WithoutCpuTimes(const std::string& console) {
  std::string kept;
  for (const std::string& line : testkit::SplitLines(console)) {
    const std::size_t cpu = line.find("CPU =");
    kept += (cpu == std::string::npos ? line : line.substr(0, cpu)) + "\n";
  }
  return kept;
}

}  // namespace landrix_e2e
