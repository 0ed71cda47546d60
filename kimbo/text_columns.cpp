#include "text_columns.h"

#include <algorithm>

#include "kimbo_limits.h"

namespace kimbo {
namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(c); }));
}

std::size_t CharacterBytes(std::string_view text, std::size_t chars) {
  std::size_t k = 0;
  for (std::size_t n = 0; k < text.size(); ++n) {
    if (n == chars) return k;
    ++k;
    while (k < text.size() && Continuation(text[k])) ++k;
  }
  return k;
}

std::string CharacterField(std::string_view text, std::size_t chars) {
  std::string field(text.substr(0, CharacterBytes(text, chars)));
  field.append(chars - CharacterCount(field), ' ');
  return field;
}

std::string NameField(std::string_view name) {
  const std::size_t count = CharacterCount(name);
  std::string field(name);
  if (count < static_cast<std::size_t>(kLineWidth)) field.append(static_cast<std::size_t>(kLineWidth) - count, ' ');
  return field;
}

}  // namespace kimbo
