// Columns of the text the user types: a character (a UTF-8 sequence, else one byte) takes
// one column, so a name of accented or CJK letters fits the command line by its characters,
// and no field cuts a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kimbo {

// The characters of text.
std::size_t CharacterCount(std::string_view text);
// The bytes of text's first chars characters (all of text when it holds fewer).
std::size_t CharacterBytes(std::string_view text, std::size_t chars);
// A field of chars columns: text's first chars characters, blanks after a shorter text.
std::string CharacterField(std::string_view text, std::size_t chars);
// A name field: the name blank-padded to the line width (in characters), never cut.
std::string NameField(std::string_view name);

}  // namespace kimbo
