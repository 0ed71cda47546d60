// When the pulses of the uplift model's mode 6 come: in the iteration whose counter n
// (counted from the run's absolute start time) gives n modulo UpPeriod + UpPhase = 0.
#pragma once

#include <cstdint>

namespace landrix {

// Whether the counter's iteration has a pulse (the remainder taking the sign of the counter).
bool UpliftPulseAt(std::int32_t counter, double period, double phase);

// Whether any counter from first to last (inclusive) has a pulse, exactly as
// UpliftPulseAt decides, in time independent of the range's length. period is not 0.
bool UpliftPulsesBetween(long long first, long long last, double period, double phase);

}  // namespace landrix
