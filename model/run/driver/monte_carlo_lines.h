// The lines of the Monte-Carlo input and list files as a user typed them: a tab or a comma
// between words is a blank (their lines end at LF, CR or CRLF: rio's text-file source).
#pragma once

#include <string>
#include <string_view>

namespace landrix {

// The line with every tab, and every comma outside a quoted text, made a blank.
std::string BlanksForSeparators(std::string_view line);

}  // namespace landrix
