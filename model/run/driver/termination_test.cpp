/*
 * Decides after each iteration whether the run stops, first by the largest iteration count and
 * then by comparing the masked hypsometric integral of Z with the criterion, using the values
 * ReadControlFile stored in Termination().
 */
#include "grid_stats.h"
#include "message_values.h"
#include "messages.h"
#include "termination.h"

namespace landrix {

bool TerminationTest(const ParameterBlock& Sim_Parameters, int iteration, const grid::Grid<double>& Z,
                     const grid::Window& window, const grid::Grid<std::int32_t>& Domain, bool UseDomain) {
  const TerminationCriteria& t = Termination();
  // This check comes first, so the iteration cap ends the run whatever RunTime is.
  if (iteration >= t.maxIterations) {
    support::MessageI(0, " Maximum Iterations in Termination Criteria ", iteration, " > ", t.maxIterations);
    return true;
  }
  const int runTime = Sim_Parameters.i(pn::RunTime);
  // Any other RunTime only prints a level-1 message; neither branch below can match, so the result
  // is false.
  if (runTime != -3 && runTime != -4)
    support::Message(1, " Invalid termination criteria selected with PARAMETER RUNTIME");
  const double h = MaskedGridStats(Z, window, UseDomain, Domain);
  if (runTime == -3 && h < t.criterion) {
    support::MessageD(0, " Hypsometric Integral < Termination Criteria", h, " < ", t.criterion);
    return true;
  }
  if (runTime == -4 && h > t.criterion) {
    support::MessageD(0, " Hypsometric Integral > Termination Criteria", h, " > ", t.criterion);
    return true;
  }
  return false;
}

}  // namespace landrix
