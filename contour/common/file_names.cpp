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

}  // namespace contour
