// Returns every program-wide record of the support library to its program-start state.
#pragma once

namespace support {

// Message switches, logs (open ones are closed), message settings, clock, Ran2, channels
// and the console.
void ResetSupportState();

}  // namespace support
