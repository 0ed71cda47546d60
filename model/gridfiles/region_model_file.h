// The line layout shared by the regional model files and the LAYER file: header check, comment lines, section keywords, region lines with RELATIVE/ABSOLUTE values and region files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "grid.h"
#include "messages.h"
#include "model_parameters.h"
#include "recordio.h"

namespace landrix {

class RegionModelFile;
struct ModelFileLine;

// Section keywords of a body line's first word, numbered from 1 (0: none or ambiguous).
namespace section {
inline constexpr int None = 0, Erosion = 1, Runoff = 2, Uplift = 3, Aggradation = 4, Channel = 5,
                     Erodibility = 6, Layer = 7, Transport = 8;
}
inline constexpr std::array<std::string_view, 8> kModelFileSections = {
    "EROSION", "RUNOFF", "UPLIFT", "AGGRADATION", "CHANNEL", "ERODIBILITY", "LAYER", "TRANSPORT"};
// The keyword of section number s (1..8).
inline std::string SectionName(int s) { return std::string(kModelFileSections[static_cast<std::size_t>(s - 1)]); }

// Value modes of a region line's second word, numbered from 1 (0: none or ambiguous).
namespace valuemode {
inline constexpr int None = 0, Relative = 1, Absolute = 2, Default = 3, On = 4, Off = 5;
}
inline constexpr std::array<std::string_view, 5> kValueModes = {"RELATIVE", "ABSOLUTE", "DEFAULT", "ON", "OFF"};

// Why a word is refused as an entry of a list: "<WORD> is no <kind> (A, B, C)", or, when it
// abbreviates several entries, "<WORD> fits more than one <kind> (A, B)".
std::string KeywordRefusal(std::string_view word, std::span<const std::string_view> list, std::string_view kind);

// Longest body line (and so file name) the readers take; a longer one is refused.
inline constexpr std::size_t kModelFileLineLength = 1000;

// Section number of a word (exact match first, else a unique abbreviation).
int MatchSection(std::string_view word);
// Value-mode number of a word, as above.
int MatchValueMode(std::string_view word);

// What asks a run for model file `file` (-1..-10): the integer parameter `mode` with its
// value and the file, as "ModeUplift = 2 (model file -3, Uplift)".
std::string AskedByMode(const ParameterBlock& p, int mode, int file);
// What asks for a file named on a line of a model file: "line 5 of a.mdl".
std::string AskedByLine(const RegionModelFile& file, const ModelFileLine& line);

// The ParameterScale factor of real parameter number (21..70).
double ParameterScaleOf(int parameter);

// One body line: left-justified, with its upper-cased copy and a word position into both.
struct ModelFileLine {
  std::string text;     // as read (case kept), left-justified, at most 1000 characters
  std::string upper;    // upper-cased copy
  int section = section::None;  // section of the first word
  int pos = 1;          // 1-based position behind the last word taken
  long number = 0;      // line number in the file

  // The next word of the upper-cased copy (padded to 20 characters, blank when none).
  std::string NextWord();
  // The rest of the line behind the last word taken, as read / upper-cased.
  std::string_view Rest() const;
  std::string_view RestUpper() const;
};

// Free-form values read from one line only. Targets: double*, long long*, std::string*.
using LineTarget = std::variant<double*, long long*, std::string*>;
enum class LineRead {
  Ok,          // every target received a value
  Missing,     // the line ended (or a "/" or empty item) before every target had one
  Unreadable,  // an item is not a number of its target's kind
  NonFinite,   // every target received a value, and a real one is NaN or infinite
  More,        // every target received a value, and the line holds more items behind them
};
LineRead ReadLineValues(std::string_view text, std::span<const LineTarget> targets);
template <class... T>
LineRead ReadLineValues(std::string_view text, T&... targets) {
  const LineTarget t[] = {LineTarget(&targets)...};
  return ReadLineValues(text, std::span<const LineTarget>(t, sizeof...(T)));
}
// The same for a line that must hold nothing behind the targets: More when it does (an
// item passed over unread would leave the line not carried out as written).
LineRead ReadWholeLine(std::string_view text, std::span<const LineTarget> targets);
template <class... T>
LineRead ReadWholeLine(std::string_view text, T&... targets) {
  const LineTarget t[] = {LineTarget(&targets)...};
  return ReadWholeLine(text, std::span<const LineTarget>(t, sizeof...(T)));
}

// A model file open for reading: header checked, lines 2 to 4 passed over; then the body
// lines one by one, comment and blank lines skipped. A body line whose first word is no
// section of the model files (or fits several), that is longer than is read, or that cannot
// be read, ends the run: the files share one layout, so a reader passes over the other
// sections' lines, but a line of no section is carried out by none. Lines end at LF, CR or
// CRLF.
class RegionModelFile {
 public:
  enum class OpenResult { Ok, NotFound, BadHeader };

  // name: as the parameter record holds it (trailing blanks ignored); a name that does not
  // exist as given is looked up with Windows separators and letter case forgiven.
  OpenResult Open(std::string_view name);
  // The next body line with its section; false at the end of the file.
  bool Next(ModelFileLine& line);
  void Close();
  // The model file's name without trailing blanks, as given.
  const std::string& Name() const { return name_; }
  // The message that refuses a file opened with a bad header: `text` (the file kind's own
  // words), then the file, its line 1 as read and what that line must hold.
  std::string HeaderRefusal(std::string_view text) const;

  // What the lines read so far hold: the first body line of each section met, in the order
  // met, and lines 2 to 4 (never read) that begin with a section word.
  struct Seen {
    int section;
    long line;
    std::string text;
  };
  const std::vector<Seen>& SectionsMet() const { return met_; }
  const std::vector<Seen>& UnreadSectionLines() const { return unread_; }

 private:
  std::string name_;
  std::unique_ptr<rio::LineSource> source_;
  std::string raw_;
  std::string header_;   // line 1 as read; "no line" when the file holds none
  bool headerRead_ = false;
  std::vector<Seen> met_, unread_;
};

// A file that a mode reads for its sections must hold a body line of one of them: one that
// holds none would run as without the file, which the run's mode did not ask for. Ends the
// run, naming the file, what asks for it (AskedByMode), the sections and what the file holds
// instead (other sections' lines, a section line on lines 2 to 4, which are never read).
void RequireSectionLines(const RegionModelFile& file, std::span<const int> sections, std::string_view askedBy);

// A region line behind its section word: mode, one to three values and the region file.
struct RegionLine {
  int mode = valuemode::None;
  std::array<double, 3> values{};
  int count = 0;
  std::string regionFile;   // case kept
};
enum class RegionLineStatus { Ok, BadMode, Missing, Unreadable, NonFinite, More };
// Takes the mode word from line.pos on and reads count values and the region file name
// from the line as read, which must hold nothing more. Only RELATIVE and ABSOLUTE are
// accepted.
RegionLineStatus ReadRegionLine(ModelFileLine& line, int count, RegionLine& out);
// The values' read of a region line whose mode was taken (any status but BadMode).
LineRead ValuesRead(RegionLineStatus status);

// A line of the reader's own section that the run cannot carry out: ends the run before any
// output, naming the file, the line and why.
[[noreturn]] void RefuseLine(const RegionModelFile& file, const ModelFileLine& line, std::string_view why);
// Reads the line's values behind its last word taken, which must be all the line holds;
// values missing or unreadable, or more items than the targets, end the run naming the line
// and its layout (what the line reads, e.g. "AGGRADATION rate region-file"), a NaN or
// infinite value ends it as such.
void ReadLineValuesOrRefuse(const RegionModelFile& file, const ModelFileLine& line,
                            std::span<const LineTarget> targets, std::string_view layout);
// The same refusals for a read already made.
void RefuseUnlessRead(const RegionModelFile& file, const ModelFileLine& line, LineRead read, std::string_view layout);

// Ends the run when the file a model file's line names cannot be opened (a folder is refused
// as such), with `message` + the name and the line that asks for it.
void RequireNamedFile(const RegionModelFile& file, const ModelFileLine& line, std::string_view named,
                      std::string_view message);
// The same, and then, while the returned lead lives, a message that ends the run (the file is
// malformed or of another grid) begins by naming the line: "Line 5 of l.lay, "...", cannot be
// carried out: its region file a.rgn cannot be read: ". `what` names the file's kind.
[[nodiscard]] support::EndLead ReadingNamedFile(const RegionModelFile& file, const ModelFileLine& line,
                                                std::string_view named, std::string_view message,
                                                std::string_view what);

// The ParameterScale factor of a region line's coefficient (its first value) at node (i, j),
// from the node's exponents as they stand (1 outside physical coordinates).
using CoefficientFactor = std::function<double(int i, int j)>;

// Applies a region line over the window at the nodes whose mask is not 0. The values are in
// the file's units, as the parameters are given: ABSOLUTE sets the exponents (values 2 and
// 3) and the coefficient to value 1 divided by the factor of the node's exponents after the
// line; RELATIVE multiplies each in those units, so a coefficient whose exponents the line
// changes is converted anew with them. Nodes outside a grid's bounds are left alone.
void ApplyRegionLine(const RegionLine& line, const grid::Grid<std::int32_t>& mask, const grid::Window& window,
                     std::span<grid::Grid<double>* const> targets, const CoefficientFactor& factor);

}  // namespace landrix
