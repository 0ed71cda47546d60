// The end of a run whose surface the model cannot follow (a diverging step): a single run
// ends the program with the message; a simulation of a Monte-Carlo series ends alone,
// naming itself, and the series goes on with the next one.
#pragma once

#include <string>
#include <string_view>

namespace landrix {

// Thrown out of the driver to the series loop; the message has been given.
struct UnstableSimulation {};

// `simulation` 0 is a single run; `outputName` is the simulation's output base name.
[[noreturn]] void EndUnstableRun(const std::string& text, int simulation, std::string_view outputName);

// The note that names a failed simulation: its number and output base name.
std::string SimulationNamed(int simulation, std::string_view outputName);

}  // namespace landrix
