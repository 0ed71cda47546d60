// The parameter editor: single items of ModelParameters changed by number and value from
// the answers, then the whole block listed and its end checks applied.
#pragma once

#include <array>

#include "model_parameters.h"

namespace landrix {

// Edits until a blank answer, 0 or the end of the answers; a number that names no parameter
// is refused and asked again (73 ends the program at once, closing the logs, exit status 0).
void SET_PARAMETERS();

// The listing printed when the editing ends: integers and reals two to a line (reals as
// shown to the user, value x scale), then the model file names.
void PrintParameterBlock(const ParameterBlock& p, const std::array<double, 50>& scale);

}  // namespace landrix
