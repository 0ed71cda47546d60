// Where a dialog's window opens on the screen. Without a window manager a window stays
// where it is put, over whatever is there: a dialog goes where it hides none of the places
// kept clear (the menu bar, the buttons of the dialogs already open) when the screen has
// room for that, as near to the place it asked for as can be.
#pragma once

#include <vector>

#include "dialog_tables.h"

namespace shell {

// want's position inside the screen (its top left shown when it is larger); then, when it
// covers a kept-clear box, the nearest position inside the screen that covers none, if
// there is one. A screen size of 0 is unknown: only negative coordinates are moved to 0.
Box PlaceWindow(const Box& want, const std::vector<Box>& keepClear, int screenWidth, int screenHeight);

// The boxes a new dialog keeps clear, in screen coordinates: the menu bar and the push
// buttons of every other open dialog.
std::vector<Box> KeptClear(int dialog);

}  // namespace shell
