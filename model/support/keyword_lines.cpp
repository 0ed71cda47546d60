// Readers of keyword lines: mode options, a keyword with its number, end markers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "keywords.h"
#include "messages.h"

namespace support {

namespace {

// Only the first 80 columns of a line are searched for an end marker's keyword.
constexpr int kScanEnd = 80;
// The order is the index that ReadModeOption switches on: 1 is ON, 2 is OFF, 3 is DEFAULT.
constexpr std::array<std::string_view, 3> kModes = {"ON", "OFF", "DEFAULT"};

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

}  // namespace

std::span<const std::string_view> ModeOptionWords() { return kModes; }

// A blank word leaves the flag unchanged and prints nothing. Abbreviations are accepted through
// MatchKeywordList: "OF" matches only OFF, but "O" agrees with both ON and OFF, gives index 0 and
// brings the invalid-option message.
void ReadModeOption(bool& flag, std::string_view line, int& pos, std::string_view name, bool deflt) {
  std::string word;
  // The start is kept so that the invalid case can scan the word again as typed, because
  // NextKeyword upper-cases short words.
  const int start = pos;
  NextKeyword(line, pos, word, WholeLineScanEnd(line));
  if (rio::trim_right(word).empty()) return;
  int index = 0;
  MatchKeywordList(word, kModes, index);
  const std::string lead = "-- Mode " + Trimmed(name);
  switch (index) {
    case 1:
      flag = true;
      Message(0, lead + " set ON");
      break;
    case 2:
      flag = false;
      Message(0, lead + " set OFF");
      break;
    case 3:
      flag = deflt;
      Message(0, lead + (deflt ? " set to default value=ON" : " set TO DEFAULT VALUE=OFF"));
      break;
    default: {
      // The word as typed, named after the line.
      std::string typed;
      int length = 0, at = start;
      NextWordRaw(line, at, typed, WholeLineScanEnd(line), length);
      // The word is cut to the scanned length; a negative length is clamped to 0.
      typed.resize(static_cast<std::size_t>(std::max(length, 0)));
      // Escaped: a control character in the line would act on the terminal.
      Message(4, "Invalid option in landrix.input for " + Trimmed(name) + "##" + rio::visible_name(Trimmed(line)) +
                     "## -- cannot take \"" + rio::visible_name(typed) + "\": not ON, OFF or DEFAULT");
      break;
    }
  }
}

// Status is -1 when no line can be read or the first word differs from the keyword. The line is
// upper-cased, so a keyword given in lower case never matches. Status is 0 on a match, and -2 when
// a value is wanted but the second word is blank or unreadable.
void ReadKeywordLine(rio::LineSource& src, std::string_view keyword, int& status, float* value) {
  constexpr int kLine = 1000;
  std::string line;
  if (src.read_line(line) != rio::Status::Ok) {
    status = -1;
    return;
  }
  // Longer lines are cut to the scan limit.
  if (line.size() > kLine) line.resize(kLine);
  int pos = 1, length = 0;
  std::string word;
  NextWordRaw(line, pos, word, kLine, length);
  UpperCase(word);
  if (rio::trim_right(word) != rio::trim_right(keyword)) {
    status = -1;
    return;
  }
  status = 0;
  if (!value) return;
  NextWordRaw(line, pos, word, kLine, length);
  float v = 0.0f;
  if (rio::trim_right(word).empty() || rio::read_from_line(word, v) != rio::Status::Ok) {
    status = -2;
    return;
  }
  *value = v;
}

void FindEndString(rio::LineSource& src, std::string_view end1, std::string_view end2, std::string_view end3) {
  struct EndWord {
    std::string text;    // capitals, at most 20 characters
    std::size_t given;   // the length the caller gave
  };
  std::vector<EndWord> ends;
  // Empty end words are skipped; each kept one is cut to 20 characters and upper-cased, and the
  // length the caller gave is recorded for the exact test.
  for (std::string_view e : {end1, end2, end3}) {
    if (e.empty()) continue;
    std::string t(e.substr(0, 20));
    UpperCase(t);
    ends.push_back({t, e.size()});
  }
  std::string list;
  for (const auto& e : ends) {
    if (!list.empty()) list += ',';
    list += rio::trim_right(e.text);
  }

  std::string line, word;
  for (;;) {
    const rio::Status st = src.read_line(line);
    if (st == rio::Status::End) {
      // End of file and a read error both give a level 1 message and return without finding a
      // marker.
      Message(1, "END of file while searching for END strings = " + list);
      return;
    }
    if (st == rio::Status::Error) {
      Message(1, "Error reading file while searching for END strings = " + list);
      return;
    }
    // The line is cut to 255 characters before being upper-cased and scanned.
    if (line.size() > 255) line.resize(255);
    UpperCase(line);
    int pos = 1;
    NextKeyword(line, pos, word, kScanEnd);
    const std::string_view w = rio::trim_right(word);
    if (w.empty()) continue;   // a blank line is never an end marker
    int alike = 0;
    for (const auto& e : ends) {
      // The end word, taken at the line word's length, is compared with that word. With ends "END"
      // and "ENDDATA", the word "END" matches END at its given length and returns at once. The
      // word "EN" agrees with both, so alike becomes 2 and the line is passed over.
      if (rio::fixed(e.text, w.size()) != w) continue;
      if (e.given == w.size()) return;
      ++alike;
    }
    // A single partial match ends the search; an ambiguous one is read past.
    if (alike == 1) return;
  }
}

}  // namespace support
