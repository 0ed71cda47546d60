/*
 * Measures and pads text by characters rather than bytes, stepping with rio::character_length so a
 * multibyte character counts as one column; CharacterField and NameField build on the two counters
 * to cut or pad fields without splitting a character.
 */
#include "text_columns.h"

#include "kimbo_limits.h"
#include "recordio.h"

namespace kimbo {

std::size_t CharacterCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < text.size(); k += rio::character_length(text, k)) ++n;
  return n;
}

std::size_t CharacterBytes(std::string_view text, std::size_t chars) {
  std::size_t k = 0;
  for (std::size_t n = 0; n < chars && k < text.size(); ++n) k += rio::character_length(text, k);
  return k;
}

std::string CharacterField(std::string_view text, std::size_t chars) {
  std::string field(text.substr(0, CharacterBytes(text, chars)));
  // The cut field holds at most chars characters, so the pad is never negative; for example, "ab"
  // in a field of 4 gains two blanks.
  field.append(chars - CharacterCount(field), ' ');
  return field;
}

std::string NameField(std::string_view name) {
  const std::size_t count = CharacterCount(name);
  std::string field(name);
  // A name already at or over the line width is returned whole, with no blanks.
  if (count < static_cast<std::size_t>(kLineWidth)) field.append(static_cast<std::size_t>(kLineWidth) - count, ' ');
  return field;
}

}  // namespace kimbo
