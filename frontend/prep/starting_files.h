// The starting restart file "<base>-start.rst2" and boundary file "<base>.bnd" of a model
// run prepared from a gridded XYZ or gridded raw input.
#pragma once

#include <string>

namespace prep {

// The version in the starting restart file's header.
float StartRestartVersion();

// Writes both files from the chosen input, the output details and the current parameters,
// which get the grid's size and the input's spacing and corner (East, North) but for those
// the user typed on the pages. False, with the reason on the console, when the grid is
// larger than 1000 nodes either way, or when a file could not be read or written (the
// preparation state and parameters are then as they were).
bool CreateRst2();

// Gives the current parameters and the D.T.M. page the grid a preparation would make from
// the chosen gridded input: its size, and its spacing and corner but for those the user
// typed (shown as the program's values, not as typed ones).
void ShowInputFrame();

// What the pages' typed spacing and corner change of the chosen input's, and the masked
// nodes a restart input given no boundary file takes into the run: shown before anything is
// written or run, at every preparation it applies to. The Prepare after the one that said
// it goes ahead (empty then, as when there is nothing to say); the one after that, or the
// first after the input is chosen again, says it again.
std::string NoteBeforeWriting();

}  // namespace prep
