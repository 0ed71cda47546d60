/*
 * Parses the console chooser's answer into 1-based file numbers. Items stand apart by blanks, tabs
 * or commas, and each is a number or an "a-b" range, expanded in the order given. Parsing has two
 * stages. First every item must have the shape of a number or a range, otherwise the result is
 * NotNumbers and the caller may read the answer as a folder. Only then are values checked against
 * fileCount and range direction, giving Bad with a message.
 */
#include "pick_answer.h"

#include <charconv>
#include <optional>
#include <utility>

namespace filechooser {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A number too large for the type is simply out of range.
std::size_t Number(std::string_view digits) {
  std::size_t v = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // A number that overflows size_t becomes its largest value, which lies outside any real file
  // count and is then reported as out of range.
  return r.ec == std::errc() ? v : static_cast<std::size_t>(-1);
}

struct Item {
  std::string_view text, firstText, lastText;
  std::size_t first, last;
};

std::optional<Item> ReadItem(std::string_view token) {
  // Only the first dash splits: "1-2-3" leaves "2-3" as the end and "-3" an empty start, both
  // NotNumbers.
  const std::size_t dash = token.find('-');
  if (dash == std::string_view::npos) {
    if (!IsDigits(token)) return std::nullopt;
    const std::size_t n = Number(token);
    return Item{token, token, token, n, n};
  }
  const auto a = token.substr(0, dash), b = token.substr(dash + 1);
  if (!IsDigits(a) || !IsDigits(b)) return std::nullopt;
  return Item{token, a, b, Number(a), Number(b)};
}

PickAnswer Bad(std::string problem) {
  PickAnswer answer;
  answer.kind = PickAnswer::Kind::Bad;
  answer.problem = std::move(problem);
  return answer;
}

}  // namespace

PickAnswer ParsePickAnswer(std::string_view answer, std::size_t fileCount) {
  std::vector<Item> items;
  std::size_t k = 0;
  while (k < answer.size()) {
    if (IsSeparator(answer[k])) {
      ++k;
      continue;
    }
    std::size_t e = k;
    while (e < answer.size() && !IsSeparator(answer[e])) ++e;
    const auto item = ReadItem(answer.substr(k, e - k));
    // The default PickAnswer is NotNumbers with no picks.
    if (!item) return {};
    items.push_back(*item);
    k = e;
  }
  PickAnswer result;
  // An answer of separators only, such as ",", is NotNumbers too.
  if (items.empty()) return result;
  for (const Item& item : items) {
    // Each end is reported with its text as typed: with 4 files, "9" gives "No file numbered 9:
    // the files are numbered 1 to 4", and "007" would be named as "007".
    for (const auto& [n, text] : {std::pair{item.first, item.firstText}, std::pair{item.last, item.lastText}}) {
      if (n < 1 || n > fileCount) {
        std::string problem = "No file numbered " + std::string(text);
        if (fileCount > 0) problem += ": the files are numbered 1 to " + std::to_string(fileCount);
        return Bad(std::move(problem));
      }
    }
    // "5-3" is Bad; "3-3" picks file 3 once.
    if (item.first > item.last) return Bad("The range " + std::string(item.text) + " runs backwards");
    // Duplicates stay: "1 1" picks file 1 twice.
    for (std::size_t n = item.first; n <= item.last; ++n) result.picks.push_back(n);
  }
  result.kind = PickAnswer::Kind::Picks;
  return result;
}

}  // namespace filechooser
