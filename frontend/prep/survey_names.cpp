#include "survey_names.h"

#include "cmdtext.h"
#include "input_choice.h"
#include "recordio.h"

namespace prep {

namespace {

constexpr int kExtensionLength = 4;

int LastOf(std::string_view name) { return cmdtext::TrimmedLength(name, static_cast<int>(name.size())); }

}  // namespace

std::string UpperExtension(std::string_view name) {
  const int last = LastOf(name);
  if (last <= kExtensionLength) return {};
  return UpperNameTail(name, last, kExtensionLength);
}

std::string SurveyBase(std::string_view name) {
  const int last = LastOf(name);
  if (last <= kExtensionLength) return {};
  return std::string(name.substr(0, static_cast<std::size_t>(last - kExtensionLength)));
}

std::string PointFileName(const RunPrepState& state) {
  // The extractor reads nothing from a RAW survey file: the file itself holds the points.
  if (UpperExtension(state.ImportFileName) == ".RAW") return std::string(rio::trim_right(state.ImportFileName));
  return SurveyBase(state.ImportFileName) + ".raw";
}

}  // namespace prep
