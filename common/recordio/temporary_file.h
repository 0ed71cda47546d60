// A whole output's temporary file, made beside its final name and entered among the outputs
// not yet in place in one step that no clean-up signal splits (internal to the record I/O
// library).
#pragma once

#include <string>

#include "recordio.h"

namespace rio::detail {

// Makes a new temporary file beside `path` (hidden: a dot, the final name's start, six
// random characters) with the permissions a plain create would give, and enters it for
// clean-up: its descriptor, `name` and `entry` set; -1 with errno set and no entry when none
// can be made.
int make_temporary(const std::string& path, std::string& name, UncommittedEntry*& entry);

}  // namespace rio::detail
