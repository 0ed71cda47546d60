// The per-node output quantities the setup file can request (OUTPUT and OUTPUT_BIN) and
// the list of requested outputs that the RSU output writes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace landrix {

// Codes of the current build; a build profile may offer only the first of them.
inline constexpr int kOutputOptionCount = 83;
inline constexpr int kMaxRSUOutputs = 10;

struct OutputOption {
  std::string_view keyword;       // upper case, matched against the setup file's words
  std::string_view header;        // column header of the ".rsu" file
  std::string_view shortName;     // part of a ".bin" file name (at most 11 characters)
  std::string_view description;   // echoed when the option is accepted
};

// Option code 1..83, with the build profile's descriptions.
OutputOption OutputOptionOf(int code);
// The keywords of the build's options in code order, for keyword matching.
std::span<const std::string_view> OutputOptionKeywords();

// The requested outputs, in the order of the setup file.
struct OutputRequests {
  std::int32_t RSUCount = 0;
  std::array<std::int32_t, kMaxRSUOutputs> RSUOption{};   // option codes
  std::array<std::int32_t, kMaxRSUOutputs> RSUMode{};     // 1 ".rsu" column, 2 also a ".bin" file
  bool SavePredictorSed = false;
  bool SaveCorrectorSed = false;
  bool headingDue = true;   // " Output Options" not printed yet

  // Start of a run: the heading is printed again before the next accepted word.
  void ResetFirstCall() { headingDue = true; }
};

// The setup file is read in lines of 80 characters; words are scanned one column further,
// so that a word ending in the last column is taken whole.
inline constexpr int kSetupLineLength = 80;
inline constexpr int kSetupScanEnd = kSetupLineLength + 1;

// What a setup-file refusal adds to its message to name the word it could not take:
// ` -- cannot take "<word>"` and, for a word looked up among `keywords` (each a `kind`),
// whether it matched none or more than one of them.
std::string SetupWordNotTaken(std::string_view word, std::string_view reason);
std::string SetupWordNotTaken(std::string_view word, std::span<const std::string_view> keywords,
                              std::string_view kind);
// The word at or after `pos` of the line as it was typed.
std::string TypedWord(std::string_view typed, int pos);

// Reads the option words of an OUTPUT (mode 1) or OUTPUT_BIN (mode 2) line from `pos`
// (1-based, just after the keyword) of the upper-cased line; `typed` is the line as read,
// shown when a word is not understood. An unknown word or an eleventh output ends the run.
void SetupOutputOptions(std::string_view upper, int& pos, int mode, std::string_view typed,
                        OutputRequests& requests);

}  // namespace landrix
