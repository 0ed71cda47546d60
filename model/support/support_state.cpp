/*
 * Chains the reset of each support module, so one call gives a caller such as a test a fresh
 * program-wide state.
 */
#include "support_state.h"

#include "console.h"
#include "cputime.h"
#include "logs.h"
#include "message_state.h"
#include "message_values.h"
#include "random.h"

namespace support {

void ResetSupportState() {
  ResetMessageState();
  ResetUnits();
  ResetMessageSettings();
  ResetClock();
  ResetRan2();
  RestoreConsole();
}

}  // namespace support
