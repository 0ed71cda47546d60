// Placeholders for models a user links in: a negative mode value runs them in place of a
// built-in method. Each reports that no user model is present and returns, or stops the
// program when the mode value is one it does not know.
#pragma once

#include "diranal.h"

namespace landrix {

// The direction placeholder (ModeDir below 0). A user routine of this form fills Direct
// and s0 over the window under the direction-method contract; the placeholder leaves them.
void UserHookStub(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out);

}  // namespace landrix
