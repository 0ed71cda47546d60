/*
 * Keeps the direction module's single state instance, reached through DirectionState, and sizes
 * the restricted method's allowed-direction flags; ResetDirectionFirstCallFlags readies that state
 * for a new run.
 */
#include <new>

#include "diranal.h"

namespace landrix {

namespace {
DirectionModuleState g_direction_state;
}  // namespace

bool AllowDirFlags::allocate(int kxIn, int kyIn) {
  // A negative extent counts as zero, so the product never wraps.
  const std::size_t n = static_cast<std::size_t>(kxIn > 0 ? kxIn : 0) * static_cast<std::size_t>(kyIn > 0 ? kyIn : 0);
  try {
    flags.assign(n, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  kx = kxIn;
  ky = kyIn;
  return true;
}

void DirectionModuleState::ResetFirstCall() {
  restrictedFirstCall = true;
  heldFirstCall = true;
  regionalFirstCall = true;
  randomSeed = 1;
}

DirectionModuleState& DirectionState() { return g_direction_state; }

void ResetDirectionFirstCallFlags() { g_direction_state.ResetFirstCall(); }

}  // namespace landrix
