// The option words after OUTPUT and OUTPUT_BIN in the setup file.
#include <algorithm>
#include <string>

#include "keywords.h"
#include "message_values.h"
#include "messages.h"
#include "output_options.h"

namespace landrix {

namespace {

constexpr int kPredictorSed = 22, kCorrectorSed = 23, kSedDifference = 24, kSedRatio = 25;

void KeepSedimentGrids(int code, OutputRequests& r) {
  if (code == kPredictorSed || code == kSedDifference || code == kSedRatio) r.SavePredictorSed = true;
  if (code == kCorrectorSed || code == kSedDifference || code == kSedRatio) r.SaveCorrectorSed = true;
}

}  // namespace

std::string SetupWordNotTaken(std::string_view word, std::string_view reason) {
  return " -- cannot take \"" + rio::visible_name(rio::trim_right(word)) + "\": " + std::string(reason);
}

std::string SetupWordNotTaken(std::string_view word, std::span<const std::string_view> keywords,
                              std::string_view kind) {
  std::string upper(word);
  support::UpperCase(upper);
  const bool ambiguous = support::KeywordAbbreviations(upper, keywords) > 1;
  return SetupWordNotTaken(word, ambiguous ? "more than one " + std::string(kind) + " begins so"
                                           : "no such " + std::string(kind));
}

std::string TypedWord(std::string_view typed, int pos) {
  std::string word;
  int length = 0;
  support::NextWordRaw(typed, pos, word, kSetupScanEnd, length);
  return word.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

void SetupOutputOptions(std::string_view upper, int& pos, int mode, std::string_view typed,
                        OutputRequests& requests) {
  for (;;) {
    std::string word;
    const int start = pos;
    support::NextKeyword(upper, pos, word, kSetupScanEnd);
    if (rio::trim_right(word).empty()) return;
    if (requests.headingDue) {
      requests.headingDue = false;
      support::Message(0, " Output Options");
      support::Message(0, " --------------");
    }
    int code = 0;
    support::MatchKeywordList(word, OutputOptionKeywords(), code);
    if (code < 1 || code > static_cast<int>(OutputOptionKeywords().size())) {
      support::Message(2, "Incomprehensible input 2 in landrix.setup file" +
                              SetupWordNotTaken(TypedWord(typed, start), OutputOptionKeywords(), "output option"));
      support::Message(1, rio::visible_name(rio::fixed(typed, kSetupLineLength)));
      support::StopRun(1);
    }
    ++requests.RSUCount;
    const std::string description(rio::trim_right(OutputOptionOf(code).description));
    support::Message(0, (mode == 1 ? " RSU output       -- " : " RSU & BIN output -- ") + description);
    if (requests.RSUCount > kMaxRSUOutputs) {
      support::MessageI(1, " RSU output -- Too many RSU output requested", requests.RSUCount, ">", kMaxRSUOutputs);
      support::StopRun(1);
    }
    const auto slot = static_cast<std::size_t>(requests.RSUCount - 1);
    requests.RSUOption[slot] = code;
    requests.RSUMode[slot] = mode;
    KeepSedimentGrids(code, requests);
  }
}

}  // namespace landrix
