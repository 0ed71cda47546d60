// Names holding a control character are refused where they are asked for, in the words of
// each program. Control characters are C0, DEL and the C1 controls U+0080 to U+009F, in UTF-8
// (C2 80 to C2 9F) or as one Latin-1 byte; other UTF-8 text ("é", "Nº") is no control, and
// visible_name shows each byte of a control as \xNN (\n, \t, \r by name).
#pragma once

#include <string>
#include <string_view>

namespace rio {

// `what` and the name shown escaped (visible_name); empty for a name without a control character.
std::string control_character_refusal(std::string_view name, std::string_view what);

}  // namespace rio
