// The option words after OUTPUT and OUTPUT_BIN in the setup file.
#include <algorithm>
#include <string>
#include <vector>

#include "keywords.h"
#include "messages.h"
#include "output_options.h"

namespace landrix {

namespace {

// Option codes whose output needs the sediment change of one stage or both; the difference and the
// ratio need both stages.
constexpr int kPredictorSed = 22, kCorrectorSed = 23, kSedDifference = 24, kSedRatio = 25;

// Example: code 22 sets only SavePredictorSed, 23 sets only SaveCorrectorSed, and 24 or 25 set
// both flags.
void KeepSedimentGrids(int code, OutputRequests& r) {
  if (code == kPredictorSed || code == kSedDifference || code == kSedRatio) r.SavePredictorSed = true;
  if (code == kCorrectorSed || code == kSedDifference || code == kSedRatio) r.SaveCorrectorSed = true;
}

struct OptionWord {
  int code;    // 0: no option, or more than one, matches it
  int start;   // where the word's scan began
};

// The option words from `pos` on; `pos` ends past the last.
std::vector<OptionWord> OptionWords(std::string_view upper, int& pos) {
  // Words are scanned until the first blank one, so every word left on the line is taken as an
  // option.
  std::vector<OptionWord> words;
  for (;;) {
    std::string word;
    const int start = pos;
    support::NextKeyword(upper, pos, word, support::WholeLineScanEnd(upper));
    if (rio::trim_right(word).empty()) return words;
    int code = 0;
    // The code stays 0 when MatchKeywordList finds no single match, and callers treat 0 as a word
    // they cannot take.
    support::MatchKeywordList(word, OutputOptionKeywords(), code);
    words.push_back({code, start});
  }
}

}  // namespace

std::string SetupWordNotTaken(std::string_view word, std::string_view reason) {
  return "cannot take \"" + rio::visible_name(rio::trim_right(word)) + "\": " + std::string(reason);
}

// A nonempty match list is reported as ambiguous and lists the candidates; an empty one is
// reported as "no such" word.
std::string SetupWordNotTaken(std::string_view word, std::span<const std::string_view> keywords,
                              std::string_view kind) {
  std::string upper(word);
  support::UpperCase(upper);
  const std::vector<std::string_view> matched = support::KeywordMatches(upper, keywords);
  if (matched.empty()) return SetupWordNotTaken(word, "no such " + std::string(kind));
  return SetupWordNotTaken(word, "more than one " + std::string(kind) + " matches it (" +
                                     support::KeywordListText(matched) + ")");
}

// A negative or zero scan length gives an empty word, so a line with nothing after `pos` yields
// "".
std::string TypedWord(std::string_view typed, int pos) {
  std::string word;
  int length = 0;
  support::NextWordRaw(typed, pos, word, support::WholeLineScanEnd(typed), length);
  return word.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

// `requested` carries over from earlier calls, so every OUTPUT and OUTPUT_BIN line of the file
// counts toward the same kMaxRSUOutputs limit. The word that goes past the limit is the one named.
SetupRefusal OutputOptionsRefusal(std::string_view upper, int pos, std::string_view typed, int& requested) {
  for (const OptionWord& w : OptionWords(upper, pos)) {
    // The refusal quotes the word as typed, not upper-cased, by rescanning the typed line from
    // where this word's scan began.
    const std::string word = TypedWord(typed, w.start);
    if (w.code == 0)
      return {"Incomprehensible input 2 in landrix.setup file",
              SetupWordNotTaken(word, OutputOptionKeywords(), "output option")};
    if (++requested > kMaxRSUOutputs)
      return {"RSU output -- Too many RSU output requested",
              SetupWordNotTaken(word, "output " + std::to_string(requested) + ", of at most " +
                                          std::to_string(kMaxRSUOutputs))};
  }
  return {};
}

void SetupOutputOptions(std::string_view upper, int& pos, int mode, OutputRequests& requests) {
  for (const OptionWord& w : OptionWords(upper, pos)) {
    // The heading is printed only once, before the first option of the first output line to reach
    // here.
    if (requests.headingDue) {
      requests.headingDue = false;
      support::Message(0, " Output Options");
      support::Message(0, " --------------");
    }
    ++requests.RSUCount;
    const std::string description(rio::trim_right(OutputOptionOf(w.code).description));
    support::Message(0, (mode == 1 ? " RSU output       -- " : " RSU & BIN output -- ") + description);
    // Slots fill from 0 in the order the words appear; RSUCount matches the count that
    // OutputOptionsRefusal checked while the file was read.
    const auto slot = static_cast<std::size_t>(requests.RSUCount - 1);
    requests.RSUOption[slot] = w.code;
    requests.RSUMode[slot] = mode;
    KeepSedimentGrids(w.code, requests);
  }
}

}  // namespace landrix
