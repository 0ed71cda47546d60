/*
 * Holds the one RunPrepState, built on first use and shared by every caller.
 */
#include "run_prep_state.h"

namespace prep {

RunPrepState& RunPrep() {
  static RunPrepState state;
  return state;
}

}  // namespace prep
