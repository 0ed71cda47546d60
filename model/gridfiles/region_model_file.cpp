#include "region_model_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "io_errors.h"
#include "keywords.h"

namespace landrix {

namespace {

// The header's first word is scanned no further than the longest line read.
constexpr int kScanEnd = static_cast<int>(kModelFileLineLength);

// Marks a target that the free-form read left alone; no number read from text has this
// bit pattern (a NaN read from text has no payload).
constexpr std::uint64_t kUnsetBits = 0x7FF8DEADBEEF0001ULL;
// Marks an integer target that the free-form read left alone, as kUnsetBits does for a real one.
constexpr long long kUnsetInt = std::numeric_limits<long long>::min();

// Example: From("AB CD", 4) is "CD"; a position below 1 counts as 1, and one past the end gives an
// empty view.
std::string_view From(std::string_view s, int pos) {
  const std::size_t p = static_cast<std::size_t>(std::max(pos, 1) - 1);
  return p < s.size() ? s.substr(p) : std::string_view{};
}

}  // namespace

std::string KeywordRefusal(std::string_view word, std::span<const std::string_view> list, std::string_view kind) {
  const std::string w(rio::trim_right(word));
  std::vector<std::string_view> listed;
  // Duplicates are dropped only from the list the message shows; the matching below still uses the
  // full list.
  for (const std::string_view& entry : list)
    if (std::find(listed.begin(), listed.end(), entry) == listed.end()) listed.push_back(entry);   // each entry once
  if (w.empty()) return "a " + std::string(kind) + " is missing (" + support::KeywordListText(listed) + ")";
  // The word arrives here already refused, so any entries it fits are taken as several that it
  // abbreviates.
  const std::vector<std::string_view> fitted = support::KeywordMatches(w, list);
  if (!fitted.empty()) return w + " fits more than one " + std::string(kind) + " (" + support::KeywordListText(fitted) + ")";
  return w + " is no " + std::string(kind) + " (" + support::KeywordListText(listed) + ")";
}

int MatchSection(std::string_view word) {
  // 0 is section::None and valuemode::None alike.
  int index = 0;
  support::MatchKeywordList(word, kModelFileSections, index);
  return index;
}

int MatchValueMode(std::string_view word) {
  int index = 0;
  support::MatchKeywordList(word, kValueModes, index);
  return index;
}

std::string AskedByMode(const ParameterBlock& p, int mode, int file) {
  // file is negative, so -file is the positive number that FileNameLabel takes.
  return std::string(rio::trim_right(ParameterLabel(mode))) + " = " + std::to_string(p.i(mode)) + " (model file " +
         std::to_string(file) + ", " + std::string(rio::trim_right(FileNameLabel(-file))) + ")";
}

std::string AskedByLine(const RegionModelFile& file, const ModelFileLine& line) {
  return "Line " + std::to_string(line.number) + " of " + rio::visible_name(file.Name()) + ", \"" +
         std::string(rio::trim_right(line.text)) + "\",";
}

// Real parameters are numbered from 21, so parameter 21 reads scale[0] and 25 reads scale[4].
double ParameterScaleOf(int parameter) { return Program().scale[static_cast<std::size_t>(parameter - 21)]; }

std::string ModelFileLine::NextWord() {
  std::string word;
  // Words come from the upper-cased copy, so keywords match in any letter case; pos moves past the
  // word taken.
  support::NextKeyword(upper, pos, word, support::WholeLineScanEnd(upper));
  return word;
}

// Rest reads the case-kept text from the same pos as the upper-cased copy, so a file name behind
// the keywords keeps its letters as written.
std::string_view ModelFileLine::Rest() const { return From(text, pos); }
std::string_view ModelFileLine::RestUpper() const { return From(upper, pos); }

LineRead ReadLineValues(std::string_view text, std::span<const LineTarget> targets) {
  std::vector<rio::Target> read;
  read.reserve(targets.size());
  // Every target is preset to a mark the read cannot produce, so a target it leaves alone, as
  // after "/" or an empty item, shows as missing below even when the read reports Ok.
  for (const LineTarget& t : targets) {
    if (auto* d = std::get_if<double*>(&t)) {
      **d = std::bit_cast<double>(kUnsetBits);
      read.emplace_back(*d);
    } else if (auto* i = std::get_if<long long*>(&t)) {
      **i = kUnsetInt;
      read.emplace_back(*i);
    } else {
      auto* s = std::get<std::string*>(t);
      s->clear();
      read.emplace_back(s);
    }
  }
  const rio::Status st = rio::read_from_line(text, std::span<const rio::Target>(read));
  if (st == rio::Status::Error) return LineRead::Unreadable;
  if (st == rio::Status::End) return LineRead::Missing;
  bool finite = true;
  // A missing target returns at once, so Missing outranks NonFinite wherever the non-finite value
  // stands.
  for (const LineTarget& t : targets) {
    if (auto* d = std::get_if<double*>(&t)) {
      if (std::bit_cast<std::uint64_t>(**d) == kUnsetBits) return LineRead::Missing;
      finite = finite && std::isfinite(**d);
    } else if (auto* i = std::get_if<long long*>(&t)) {
      if (**i == kUnsetInt) return LineRead::Missing;
    } else if (std::get<std::string*>(t)->empty()) {
      return LineRead::Missing;
    }
  }
  return finite ? LineRead::Ok : LineRead::NonFinite;
}

LineRead ReadWholeLine(std::string_view text, std::span<const LineTarget> targets) {
  const LineRead read = ReadLineValues(text, targets);
  if (read != LineRead::Ok) return read;
  // The second read repeats the first with one more string target; if that string receives
  // anything, an item stands behind the targets. Example: a rate and a file name read from "2.5
  // a.rgn x" fill the extra string with "x", giving More.
  std::vector<LineTarget> more(targets.begin(), targets.end());
  std::string behind;
  more.emplace_back(&behind);
  return ReadLineValues(text, std::span<const LineTarget>(more)) == LineRead::Missing ? LineRead::Ok : LineRead::More;
}

std::string RegionModelFile::HeaderRefusal(std::string_view text) const {
  const std::string said = std::string(rio::trim_right(text)) + ": ";
  if (!headerRead_) return said + rio::visible_name(name_) + " holds no line (line 1 begins with the word LANDRIX)";
  return said + AtLineOf(name_, 1, header_) + " (line 1 begins with the word LANDRIX)";
}

RegionModelFile::OpenResult RegionModelFile::Open(std::string_view name) {
  // Closing first drops any source left by an earlier Open, and the section records are cleared,
  // so one object can be opened again for another file.
  Close();
  met_.clear();
  unread_.clear();
  name_ = std::string(rio::trim_right(name));
  EndIfFolder(name_);
  source_ = rio::LineSource::open_text_file(rio::resolve_path(name_));
  if (!source_) return OpenResult::NotFound;

  // A file without a header line cannot carry the product word.
  headerRead_ = source_->read_line(raw_) == rio::Status::Ok;
  header_ = raw_;
  if (!headerRead_) return OpenResult::BadHeader;
  // The header is cut to the longest line read before its first word is taken; it is never refused
  // for its length.
  if (raw_.size() > kModelFileLineLength) raw_.resize(kModelFileLineLength);
  rio::tabs_as_blanks(raw_);
  rio::upper_in_place(raw_);
  int pos = 1;
  std::string word;
  support::NextKeyword(raw_, pos, word, kScanEnd);
  if (rio::trim_right(word) != "LANDRIX") return OpenResult::BadHeader;

  // At most three more lines are read; a file that ends sooner still opens Ok, and Next then
  // returns false.
  for (int k = 2; k <= 4; ++k) {
    if (source_->read_line(raw_) != rio::Status::Ok) break;
    rio::tabs_as_blanks(raw_);
    ModelFileLine unread;
    unread.text = rio::trim_right(rio::trim_left(raw_));
    unread.upper = rio::upper(unread.text);
    const int s = MatchSection(unread.NextWord());
    // These lines are never read as body lines; they are kept only so RequireSectionLines can name
    // a section line that stands too early.
    if (s != section::None) unread_.push_back({s, source_->line_number(), unread.text});
  }
  return OpenResult::Ok;
}

bool RegionModelFile::Next(ModelFileLine& line) {
  if (!source_) return false;
  for (;;) {
    const rio::Status st = source_->read_line(raw_);
    // Only a read error ends the run; any other status that is not Ok is the end of the body.
    if (st == rio::Status::Error) EndOnFileLine(name_, source_->line_number(), raw_, "the line cannot be read");
    if (st != rio::Status::Ok) return false;
    rio::tabs_as_blanks(raw_);
    const std::string_view body = rio::trim_left(raw_);
    // Blank lines and lines whose first non-blank character is '#' or '!' are comments.
    if (rio::trim_right(body).empty() || body.front() == '#' || body.front() == '!') continue;
    line.number = source_->line_number();
    // What stands past the characters read would be lost: the line is not read as written.
    if (rio::trim_right(raw_).size() > kModelFileLineLength)
      EndOnFileLine(name_, line.number, std::string(body.substr(0, 80)) + "...",
                    "it is " + std::to_string(rio::trim_right(raw_).size()) + " characters long, more than the " +
                        std::to_string(kModelFileLineLength) + " a line of a model file is read to");
    line.text.assign(rio::trim_right(body));
    line.upper = rio::upper(line.text);
    // pos restarts at 1 so NextWord takes the section word first; the section's reader then
    // continues from where it stopped.
    line.pos = 1;
    const std::string word = line.NextWord();
    line.section = MatchSection(word);
    // RefuseLine does not return, so a line of no section, or of several, never reaches a reader.
    if (line.section == section::None) RefuseLine(*this, line, KeywordRefusal(word, kModelFileSections, "section of a model file"));
    // Only the first line of each section is recorded; later lines of a section already met add
    // nothing.
    if (std::none_of(met_.begin(), met_.end(), [&](const Seen& m) { return m.section == line.section; }))
      met_.push_back({line.section, line.number, line.text});
    return true;
  }
}

void RegionModelFile::Close() { source_.reset(); }

void RequireSectionLines(const RegionModelFile& file, std::span<const int> sections, std::string_view askedBy) {
  const auto& met = file.SectionsMet();
  // One body line of any listed section is enough.
  for (const auto& m : met)
    if (std::find(sections.begin(), sections.end(), m.section) != sections.end()) return;

  std::string names;
  // Example: Erosion, Runoff and Uplift give "EROSION, RUNOFF or UPLIFT"; a single section gives
  // just its keyword.
  for (std::size_t k = 0; k < sections.size(); ++k)
    names += (k == 0 ? "" : k + 1 == sections.size() ? " or " : ", ") + SectionName(sections[k]);
  std::string holds;
  for (const auto& m : met)
    holds += (holds.empty() ? "" : ", ") + SectionName(m.section) + " on line " + std::to_string(m.line);
  std::string text = "Model file " + rio::visible_name(file.Name()) + " holds no " + names + " line, the section" +
                     (sections.size() > 1 ? "s " : " ") + std::string(askedBy) + " reads: its body (line 5 on) holds " +
                     (holds.empty() ? "no line" : "only lines of other sections (" + holds + ")");
  for (const auto& u : file.UnreadSectionLines())
    text += ", and line " + std::to_string(u.line) + ", \"" + rio::visible_name(u.text) + "\", stands on lines 2 to 4, which the layout never reads";
  EndOnFileError(text + "; the run cannot be carried out as asked");
}

RegionLineStatus ReadRegionLine(ModelFileLine& line, int count, RegionLine& out) {
  // The mode is the next word of the upper-cased copy, so "relative" or a unique abbreviation
  // counts as RELATIVE; DEFAULT, ON and OFF are refused here.
  out.mode = MatchValueMode(line.NextWord());
  if (out.mode != valuemode::Relative && out.mode != valuemode::Absolute) return RegionLineStatus::BadMode;
  // A count outside 1..3 is brought into it, so count 0 reads one value and count 5 reads three.
  out.count = std::clamp(count, 1, 3);
  std::array<LineTarget, 4> targets;
  // Example: count 2 gives the targets values[0], values[1] and regionFile, and the span passed
  // holds those three; the fourth slot goes unused.
  for (int k = 0; k < out.count; ++k) targets[static_cast<std::size_t>(k)] = &out.values[static_cast<std::size_t>(k)];
  targets[static_cast<std::size_t>(out.count)] = &out.regionFile;
  // Values and the file name are read from the case-kept text behind the mode word, and nothing
  // may follow the file name.
  switch (ReadWholeLine(line.Rest(), std::span<const LineTarget>(targets.data(), static_cast<std::size_t>(out.count) + 1))) {
    case LineRead::Ok:
      break;
    case LineRead::Missing:
      return RegionLineStatus::Missing;
    case LineRead::Unreadable:
      return RegionLineStatus::Unreadable;
    case LineRead::NonFinite:
      return RegionLineStatus::NonFinite;
    case LineRead::More:
      return RegionLineStatus::More;
  }
  return RegionLineStatus::Ok;
}

LineRead ValuesRead(RegionLineStatus status) {
  switch (status) {
    case RegionLineStatus::Ok:
    case RegionLineStatus::BadMode:
      return LineRead::Ok;
    case RegionLineStatus::Missing:
      return LineRead::Missing;
    case RegionLineStatus::Unreadable:
      return LineRead::Unreadable;
    case RegionLineStatus::NonFinite:
      return LineRead::NonFinite;
    case RegionLineStatus::More:
      return LineRead::More;
  }
  // Reached only by a value outside the enumerators.
  return LineRead::Unreadable;
}

void RefuseLine(const RegionModelFile& file, const ModelFileLine& line, std::string_view why) {
  EndOnFileLine(file.Name(), line.number, line.text, why);
}

void RefuseUnlessRead(const RegionModelFile& file, const ModelFileLine& line, LineRead read, std::string_view layout) {
  if (read == LineRead::Ok) return;
  // A NaN or infinite value is reported in its own form, apart from the general refusal below.
  if (read == LineRead::NonFinite) EndOnNonFinite(file.Name(), LineOfFile(line.number, line.text));
  RefuseLine(file, line,
             std::string(read == LineRead::More ? "it holds more than the line reads"
                                                : "its values are missing or unreadable") +
                 "; the line reads " + std::string(layout));
}

void ReadLineValuesOrRefuse(const RegionModelFile& file, const ModelFileLine& line,
                            std::span<const LineTarget> targets, std::string_view layout) {
  RefuseUnlessRead(file, line, ReadWholeLine(line.Rest(), targets), layout);
}

void RequireNamedFile(const RegionModelFile& file, const ModelFileLine& line, std::string_view named,
                      std::string_view message) {
  RequireFile(named, message, AskedByLine(file, line));
}

support::EndLead ReadingNamedFile(const RegionModelFile& file, const ModelFileLine& line, std::string_view named,
                                  std::string_view message, std::string_view what) {
  RequireNamedFile(file, line, named, message);
  // The lead's text names the file and the line, so every message that ends the run while the lead
  // lives begins with them.
  return support::EndLead(FileLineText(file.Name(), line.number, line.text,
                                       "its " + std::string(what) + " " + rio::visible_name(rio::trim_right(named)) +
                                           " cannot be read: "));
}

void ApplyRegionLine(const RegionLine& line, const grid::Grid<std::int32_t>& mask, const grid::Window& window,
                     std::span<grid::Grid<double>* const> targets, const CoefficientFactor& factor) {
  // targets[0] is the coefficient and the rest are exponents; a line of fewer values than targets
  // leaves the later grids alone, and values beyond the targets are not applied.
  const std::size_t columns = std::min<std::size_t>(targets.size(), static_cast<std::size_t>(line.count));
  const bool absolute = line.mode == valuemode::Absolute;
  // Only a RELATIVE line that multiplies exponents changes the factor a coefficient held.
  const bool refactor = !absolute && columns > 1;
  for (int j = window.j1; j <= window.j2; ++j)
    for (int i = window.i1; i <= window.i2; ++i) {
      if (!mask.contains(i, j) || mask(i, j) == 0) continue;
      // The factor is taken before any exponent at the node changes, since the exponents are
      // rewritten in place.
      const double before = refactor ? factor(i, j) : 1.0;
      // Exponents are set first, so factor(i, j) below sees the values this line leaves.
      for (std::size_t k = 1; k < columns; ++k) {
        grid::Grid<double>& t = *targets[k];
        if (t.contains(i, j)) t(i, j) = absolute ? line.values[k] : line.values[k] * t(i, j);
      }
      grid::Grid<double>& c = *targets[0];
      if (!c.contains(i, j)) continue;
      if (absolute) {
        // ABSOLUTE divides value 1 by the factor of the exponents just set, and does so even when
        // the line gives only the coefficient.
        c(i, j) = line.values[0] / factor(i, j);
        continue;
      }
      c(i, j) = line.values[0] * c(i, j);
      const double after = refactor ? factor(i, j) : before;
      // Example: c = 0.5 under factor 2 holds 1 in file units; RELATIVE value 3 makes c = 1.5, and
      // with a new factor of 4 the rescale gives 1.5 * 2 / 4 = 0.75, which is 3 in file units
      // under the new exponents.
      if (after != before) c(i, j) = c(i, j) * before / after;
    }
}

}  // namespace landrix
