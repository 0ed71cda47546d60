// The first part of the command input: restart and boundary files (or an "@" command
// file), output times, output name, start time and, for a run from scratch, the random
// number and the outlets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model_state.h"

namespace landrix {

struct CommandInput {
  std::string restartName = std::string(80, ' ');    // blank when none
  int restartLength = 0;
  bool restartGiven = false;
  bool commandFileInUse = false;
  std::string boundaryName = std::string(80, ' ');
  bool boundaryGiven = false;
  // Whether the named files exist (true when none was named).
  bool restartExists = true;
  bool boundaryExists = true;

  int outputCount = 0;
  std::vector<std::int64_t> outputTimes;             // outputCount entries, from the run start
  std::string outputName = std::string(80, ' ');     // generic name, or the ".raw" file
  int outputNameLength = 0;
  std::string outputExtension = ".rst2";             // ".rst2" or ".raw " (5 characters)
  int startTime = 0;                                 // 0 when no output is requested

  std::int32_t randomNumber = 1;
  FixedPoints outlets;                               // only asked without restart and boundary file
};

// Reads the answers in their order; every failure ends the program with a level-1 message.
void ReadCommandFile(CommandInput& input);

// Prints the implementation limits and module versions and ends the program normally.
[[noreturn]] void ImplementationLimits();

}  // namespace landrix
