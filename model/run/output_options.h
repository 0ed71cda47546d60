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

// What of a setup line cannot be carried out: the message the refusal starts with and why
// (empty when the line can be carried out).
struct SetupRefusal {
  std::string_view lead;
  std::string why;
  explicit operator bool() const { return !why.empty(); }
};

// Why a setup line does not take `word`: `cannot take "<word>": <reason>` and, for a word
// looked up among `keywords` (each a `kind`), whether it matched none or more than one of them.
std::string SetupWordNotTaken(std::string_view word, std::string_view reason);
std::string SetupWordNotTaken(std::string_view word, std::span<const std::string_view> keywords,
                              std::string_view kind);
// The word at or after `pos` of the line as it was typed.
std::string TypedWord(std::string_view typed, int pos);

// Why the option words of an OUTPUT or OUTPUT_BIN line from `pos` (1-based, just after the
// keyword) of the upper-cased line cannot be taken: a word that names no option, or one
// option more than the `requested` before the line leave room for (the line's are added).
SetupRefusal OutputOptionsRefusal(std::string_view upper, int pos, std::string_view typed, int& requested);

// Reads the option words of an OUTPUT (mode 1) or OUTPUT_BIN (mode 2) line that
// OutputOptionsRefusal took, from `pos` of the upper-cased line.
void SetupOutputOptions(std::string_view upper, int& pos, int mode, OutputRequests& requests);

}  // namespace landrix
