// The temporary files of the whole outputs not yet in place, held for the signal handler
// that removes them (internal to the record I/O library).
#pragma once

#include <string>

#include "recordio.h"

namespace rio::detail {

// Holds a temporary file's name until it is released; never fails.
UncommittedEntry* hold_temporary(const std::string& name);
// Forgets it (the file was renamed into place or removed); null is ignored.
void release_temporary(UncommittedEntry*& entry);

}  // namespace rio::detail
