// File-name patterns of a dialog filter, matched as the platform dialog does: "*" any run
// of characters, "?" any one, letters without regard to case, "*.*" every file.
#pragma once

#include <string_view>

namespace filechooser {

// True when the name matches the pattern, or one of several patterns apart by ";". An
// empty pattern matches every file.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace filechooser
