#include "region_model_file.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "io_errors.h"
#include "keywords.h"

namespace landrix {

namespace {

constexpr int kScanEnd = static_cast<int>(kModelFileLineLength);

// Marks a target that the free-form read left alone; no number read from text has this
// bit pattern (a NaN read from text has no payload).
constexpr std::uint64_t kUnsetBits = 0x7FF8DEADBEEF0001ULL;
constexpr long long kUnsetInt = std::numeric_limits<long long>::min();

std::string_view From(std::string_view s, int pos) {
  const std::size_t p = static_cast<std::size_t>(std::max(pos, 1) - 1);
  return p < s.size() ? s.substr(p) : std::string_view{};
}

}  // namespace

int MatchSection(std::string_view word) {
  int index = 0;
  support::MatchKeywordList(word, kModelFileSections, index);
  return index;
}

int MatchValueMode(std::string_view word) {
  int index = 0;
  support::MatchKeywordList(word, kValueModes, index);
  return index;
}

double ParameterScaleOf(int parameter) { return Program().scale[static_cast<std::size_t>(parameter - 21)]; }

std::string ModelFileLine::NextWord() {
  std::string word;
  support::NextKeyword(upper, pos, word, kScanEnd);
  return word;
}

std::string_view ModelFileLine::Rest() const { return From(text, pos); }
std::string_view ModelFileLine::RestUpper() const { return From(upper, pos); }

LineRead ReadLineValues(std::string_view text, std::span<const LineTarget> targets) {
  std::vector<rio::Target> read;
  read.reserve(targets.size());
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
  for (const LineTarget& t : targets) {
    if (auto* d = std::get_if<double*>(&t)) {
      if (std::bit_cast<std::uint64_t>(**d) == kUnsetBits) return LineRead::Missing;
    } else if (auto* i = std::get_if<long long*>(&t)) {
      if (**i == kUnsetInt) return LineRead::Missing;
    } else if (std::get<std::string*>(t)->empty()) {
      return LineRead::Missing;
    }
  }
  return LineRead::Ok;
}

RegionModelFile::OpenResult RegionModelFile::Open(std::string_view name) {
  Close();
  name_ = std::string(rio::trim_right(name));
  EndIfFolder(name_);
  source_ = rio::LineSource::open_file(rio::resolve_path(name_));
  if (!source_) return OpenResult::NotFound;

  // A file without a header line cannot carry the product word.
  if (source_->read_line(raw_) != rio::Status::Ok) return OpenResult::BadHeader;
  if (raw_.size() > kModelFileLineLength) raw_.resize(kModelFileLineLength);
  rio::upper_in_place(raw_);
  int pos = 1;
  std::string word;
  support::NextKeyword(raw_, pos, word, kScanEnd);
  if (rio::trim_right(word) != "LANDRIX") return OpenResult::BadHeader;

  for (int k = 2; k <= 4; ++k)
    if (source_->read_line(raw_) != rio::Status::Ok) break;
  return OpenResult::Ok;
}

rio::Status RegionModelFile::Next(ModelFileLine& line) {
  if (!source_) return rio::Status::End;
  for (;;) {
    const rio::Status st = source_->read_line(raw_);
    if (st == rio::Status::Error) {
      line.text = raw_;
      line.upper = rio::upper(raw_);
      line.section = section::None;
      line.pos = 1;
    }
    if (st != rio::Status::Ok) return st;
    if (raw_.size() > kModelFileLineLength) raw_.resize(kModelFileLineLength);
    const std::string_view body = rio::trim_left(raw_);
    if (body.empty() || body.front() == '#' || body.front() == '!') continue;
    line.text.assign(body);
    line.upper = rio::upper(body);
    line.pos = 1;
    line.section = MatchSection(line.NextWord());
    return rio::Status::Ok;
  }
}

void RegionModelFile::Close() { source_.reset(); }

RegionLineStatus ReadRegionLine(ModelFileLine& line, int count, RegionLine& out) {
  out.mode = MatchValueMode(line.NextWord());
  if (out.mode != valuemode::Relative && out.mode != valuemode::Absolute) return RegionLineStatus::BadMode;
  out.count = std::clamp(count, 1, 3);
  std::array<LineTarget, 4> targets;
  for (int k = 0; k < out.count; ++k) targets[static_cast<std::size_t>(k)] = &out.values[static_cast<std::size_t>(k)];
  targets[static_cast<std::size_t>(out.count)] = &out.regionFile;
  switch (ReadLineValues(line.Rest(), std::span<const LineTarget>(targets.data(), static_cast<std::size_t>(out.count) + 1))) {
    case LineRead::Ok:
      break;
    case LineRead::Missing:
      return RegionLineStatus::Missing;
    case LineRead::Unreadable:
      return RegionLineStatus::Unreadable;
  }
  if (out.regionFile.size() > kModelFileLineLength) out.regionFile.resize(kModelFileLineLength);
  return RegionLineStatus::Ok;
}

void ApplyRegionLine(const RegionLine& line, const grid::Grid<std::int32_t>& mask, const grid::Window& window,
                     std::span<grid::Grid<double>* const> targets, std::span<const int> parameters) {
  const std::size_t columns = std::min<std::size_t>(targets.size(), static_cast<std::size_t>(line.count));
  std::array<double, 3> value{};
  for (std::size_t k = 0; k < columns; ++k)
    value[k] = line.mode == valuemode::Absolute ? line.values[k] / ParameterScaleOf(parameters[k]) : line.values[k];
  for (int j = window.j1; j <= window.j2; ++j)
    for (int i = window.i1; i <= window.i2; ++i) {
      if (!mask.contains(i, j) || mask(i, j) == 0) continue;
      for (std::size_t k = 0; k < columns; ++k) {
        grid::Grid<double>& t = *targets[k];
        if (!t.contains(i, j)) continue;
        t(i, j) = line.mode == valuemode::Absolute ? value[k] : value[k] * t(i, j);
      }
    }
}

double ShownRegionValue(const RegionLine& line, int k, int parameter) {
  const double v = line.values[static_cast<std::size_t>(k)];
  return line.mode == valuemode::Absolute ? v * ParameterScaleOf(parameter) : v;
}

}  // namespace landrix
