/*
 * Replaces each tab or comma outside quotes with a blank; anything between quotes, tabs included,
 * stays as typed.
 */
#include "monte_carlo_lines.h"

namespace landrix {

std::string BlanksForSeparators(std::string_view line) {
  std::string out(line);
  char quote = 0;
  for (char& c : out) {
    // Only the opening mark closes a quote: in 'a,"b' the comma and the double quote stay.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\t' || c == ',') {
      c = ' ';
    }
  }
  return out;
}

}  // namespace landrix
