/*
 * Ends a diverging run: simulation 0 stops the program with a level-1 message, while a Monte-Carlo
 * simulation gives a level-2 message naming itself and throws UnstableSimulation.
 */
#include "unstable_run.h"

#include <cstdlib>

#include "messages.h"
#include "recordio.h"

namespace landrix {

std::string SimulationNamed(int simulation, std::string_view outputName) {
  // Trailing blanks of the output name are dropped, e.g. "simulation 3 (runA)".
  return "simulation " + std::to_string(simulation) + " (" + std::string(rio::trim_right(outputName)) + ")";
}

void EndUnstableRun(const std::string& text, int simulation, std::string_view outputName) {
  if (simulation == 0) {
    support::Message(1, text);
    std::abort();   // not reached: level 1 ends the run
  }
  support::Message(2, "Monte-Carlo " + SimulationNamed(simulation, outputName) + ": " + text);
  throw UnstableSimulation{};
}

}  // namespace landrix
