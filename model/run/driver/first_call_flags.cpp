/*
 * Sets every analysis module, the output requests and the RSU output's notes back to their
 * first-call state, ready for a new run.
 */
#include "first_call_flags.h"

#include "areas.h"
#include "compute.h"
#include "diranal.h"
#include "elevation_update.h"
#include "process_state.h"
#include "run_report.h"
#include "soilanal.h"
#include "transport_state.h"

namespace landrix {

void ResetFirstCallFlags(OutputRequests& requests) {
  ResetProcessFirstCallFlags();
  ResetRunReportFirstCallFlag();
  ResetSedimentFirstCallFlags();
  ResetDirectionFirstCallFlags();
  ResetAreaFirstCallFlags();
  ResetSoilFirstCallFlags();
  ResetFiniteFirstCallFlags();
  requests.ResetFirstCall();
  // The notes live in the program-wide driver state, which outlives each run.
  DriverState().rsu.ResetNotes();
}

}  // namespace landrix
