// The file names the contour-bank programs ask for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "contour_console.h"

namespace contour {

// The longest file name an answer may hold.
inline constexpr std::size_t kNameLength = 80;

// Asks for a file name: the answer line without its trailing blanks. A name holding a
// control character is refused, shown escaped. A longer name is refused (console.fail with
// the text `refusal` makes of it) rather than cut: a cut name would open, or create, some
// other file.
std::string AskName(Console& console, std::string_view prompt,
                    const std::function<std::string(const std::string& name)>& refusal);

}  // namespace contour
