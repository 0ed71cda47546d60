#include "extractor_warnings.h"

#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "recordio.h"

namespace prep {

namespace {

constexpr const char* kExtractorLogName = "cadharvestError.log";
constexpr std::string_view kWarningMark = "-- WARNING --";

}  // namespace

ExtractorLog ReadExtractorLog() {
  ExtractorLog log;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kExtractorLogName, ec)) return log;
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(kExtractorLogName);
  if (!src) return log;
  log.exists = true;
  log.written = std::filesystem::last_write_time(kExtractorLogName, ec);
  std::string line;
  while (src->read_line(line) == rio::Status::Ok) log.text += line + "\n";
  return log;
}

std::string ExtractorWarningNote(const ExtractorLog& before, const ExtractorLog& after) {
  if (!after.exists) return {};
  if (before.exists && before.written == after.written && before.text == after.text) return {};
  std::vector<std::pair<std::string, int>> warnings;
  std::string_view rest = after.text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t mark = line.find(kWarningMark);
    if (mark == std::string_view::npos) continue;
    const std::string text(rio::trim_right(rio::trim_left(line.substr(mark + kWarningMark.size()))));
    auto said = warnings.begin();
    while (said != warnings.end() && said->first != text) ++said;
    if (said == warnings.end()) warnings.emplace_back(text, 1);
    else ++said->second;
  }
  if (warnings.empty()) return {};
  std::string note = "cadharvest warned (" + std::string(kExtractorLogName) + "): ";
  for (std::size_t k = 0; k < warnings.size(); ++k) {
    if (k > 0) note += "; ";
    note += warnings[k].first;
    if (warnings[k].second > 1) note += " (" + std::to_string(warnings[k].second) + " times)";
  }
  return note + ". The gridded surface holds only what it read";
}

}  // namespace prep
