// The restart files of a Monte-Carlo list, looked at before the first simulation: a series
// that would stop at one of them halfway is refused before it writes anything.
#pragma once

#include <string_view>

#include "monte_carlo_input.h"

namespace landrix {

// Each listed name must be a readable restart file, not a folder, whose header gives the
// run's grid, kx by ky nodes as `source` sets it ("boundary file c.bnd"). The first that is
// not ends the program (level 1) naming it and the list's line. Then each is read whole, one
// at a time, so that a body the restart reader refuses ends the program before the first
// simulation: the reader's message, then one naming the slot, the file and the list's line.
void CheckListedRestarts(const MonteCarloFiles& list, int kx, int ky, std::string_view source);

}  // namespace landrix
