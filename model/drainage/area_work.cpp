/*
 * Warns once about a flow-direction cycle; later cycles stay silent until ResetFirstCall clears
 * cycleReported.
 */
#include "area_work.h"

#include "message_values.h"

namespace landrix {

void ReportDirectionCycle(AreaModuleState& s, int i, int j) {
  if (s.cycleReported) return;
  s.cycleReported = true;
  support::MessageI(4, "Flow directions form a cycle: no area passed on from node I=", i, " J=", j);
}

}  // namespace landrix
