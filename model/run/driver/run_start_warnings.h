// Warnings at a run's start about what it will not do as its parameters say. A series says
// each text once: the same setting in every simulation is one warning.
#pragma once

#include <set>
#include <string>

#include "model_parameters.h"

namespace landrix {

// The warnings said so far in the program's runs.
class StartWarnings {
 public:
  // Says the warning unless the same text was said before.
  void Once(const std::string& text);

 private:
  std::set<std::string> said_;
};

// The run's parameters (after the physical conversion) and its start time.
void WarnWhatTheRunWillNotDo(const ParameterBlock& Sim_Parameters, long long startTime, StartWarnings& warnings);

}  // namespace landrix
