// Tabs at the edges of a line read whole: before and after what it holds they are blanks to
// the user who typed them; between its words they are part of the text.
#pragma once

#include <string>

namespace rio {

// Tabs before and after what a line holds to blanks, in place (a line of blanks and tabs
// becomes all blanks); those between its words are kept.
void edge_tabs_as_blanks(std::string& line);

}  // namespace rio
