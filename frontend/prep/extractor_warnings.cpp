/*
 * ReadExtractorLog captures whether the log exists, its write time and its text. ExtractorLogNote
 * compares a state taken before a run with one taken after. If the log changed, it gathers the
 * marked lines into one note.
 */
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

// The text of a warning or error line without its mark; empty for any other line.
std::string MarkedText(std::string_view line, bool& error) {
  // The warning mark is tried first, so a line carrying both marks is read as a warning from that
  // mark on. The error flag, once set by any line, stays set.
  for (const std::string_view mark : {"-- WARNING --", "-- ERROR --"}) {
    const std::size_t at = line.find(mark);
    if (at == std::string_view::npos) continue;
    error = error || mark == "-- ERROR --";
    return std::string(rio::trim_right(rio::trim_left(line.substr(at + mark.size()))));
  }
  return {};
}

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

std::string ExtractorLogNote(const ExtractorLog& before, const ExtractorLog& after) {
  if (!after.exists) return {};
  // A log rewritten with the same text but a new write time still counts as written by this run.
  if (before.exists && before.written == after.written && before.text == after.text) return {};
  std::vector<std::pair<std::string, int>> said;
  std::string_view rest = after.text;
  bool error = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string text = MarkedText(rest.substr(0, end), error);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (text.empty()) continue;
    auto seen = said.begin();
    while (seen != said.end() && seen->first != text) ++seen;
    // Distinct texts keep the order in which they first appeared, and a repeat only raises its
    // count. The same warning text twice gives "text (2 times)".
    if (seen == said.end()) said.emplace_back(text, 1);
    else ++seen->second;
  }
  if (said.empty()) return {};
  // One ERROR line anywhere makes the note say failed rather than warned.
  std::string note = std::string(error ? "cadharvest failed (" : "cadharvest warned (") + kExtractorLogName + "): ";
  for (std::size_t k = 0; k < said.size(); ++k) {
    if (k > 0) note += "; ";
    note += said[k].first;
    if (said[k].second > 1) note += " (" + std::to_string(said[k].second) + " times)";
  }
  return note;
}

}  // namespace prep
