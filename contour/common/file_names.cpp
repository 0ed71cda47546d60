#include "file_names.h"

#include "control_characters.h"

namespace contour {

std::string AskName(Console& console, std::string_view prompt,
                    const std::function<std::string(const std::string& name)>& refusal) {
  console.prompt(prompt);
  std::string name(rio::trim_right(console.answer()));
  // A line end or terminal escape in a name would reach the console and the records.
  if (const std::string control = rio::control_character_refusal(name, " -- File name holding a control character: ");
      !control.empty())
    console.fail(control);
  if (name.size() > kNameLength) console.fail(refusal(name));
  return name;
}

std::filesystem::path FileOf(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
  if (ec) return std::filesystem::path(name).lexically_normal();
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

}  // namespace contour
