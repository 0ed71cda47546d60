// List-directed (free-form) input over a line source or a single line.
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "number_parse.h"
#include "recordio.h"

namespace rio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What ends an item, by character: 1 for a blank or comma, 2 for a slash (which ends
// every item but an unquoted text). One lookup per character of a value.
constexpr auto kItemEnds = [] {
  std::array<unsigned char, 256> t{};
  t[static_cast<unsigned char>(' ')] = 1;
  t[static_cast<unsigned char>('\t')] = 1;
  t[static_cast<unsigned char>(',')] = 1;
  t[static_cast<unsigned char>('/')] = 2;
  return t;
}();

// One read: walks values across lines, filling targets in order.
class ListScan {
 public:
  // Reads further lines from src into storage; without a source only the given line
  // is available.
  explicit ListScan(std::string_view line) : line_(line) {}
  ListScan(std::string& storage, LineSource& src) : line_(storage), storage_(&storage), src_(&src) {}

  Status run(std::span<const Target> targets);
  const std::string& problem() const { return problem_; }
  std::size_t position() const { return pos_; }

 private:
  Status next_line();
  Status read_quoted(char quote);
  bool assign(const Target& t, std::string_view item);

  std::string_view line_;
  std::string* storage_ = nullptr;
  LineSource* src_ = nullptr;
  std::size_t pos_ = 0;
  std::string quoted_;
  std::string problem_;
};

Status ListScan::next_line() {
  if (!src_) return Status::End;
  const Status st = src_->read_line(*storage_);
  line_ = *storage_;
  pos_ = 0;
  return st;
}

// A quoted item ('...' or "..."; a doubled quote stands for one). An item left open
// at the end of a line continues on the next.
Status ListScan::read_quoted(char quote) {
  quoted_.clear();
  ++pos_;
  for (;;) {
    if (pos_ >= line_.size()) {
      const Status st = next_line();
      if (st != Status::Ok) return st;
      continue;
    }
    const char c = line_[pos_++];
    if (c != quote) {
      quoted_.push_back(c);
    } else if (pos_ < line_.size() && line_[pos_] == quote) {
      quoted_.push_back(quote);
      ++pos_;
    } else {
      return Status::Ok;
    }
  }
}

bool ListScan::assign(const Target& t, std::string_view item) {
  const auto fail = [&](const char* what) {
    problem_ = std::string("bad ") + what + " '" + std::string(item) + "'";
    return false;
  };
  if (auto* p = std::get_if<double*>(&t)) {  // the most read, first
    const auto v = detail::parse_real_double(item);
    if (!v) return fail("real");
    **p = *v;
    return true;
  }
  if (auto* s = std::get_if<std::string*>(&t)) {
    (*s)->assign(item);
    return true;
  }
  if (auto* p = std::get_if<int*>(&t)) {
    const auto v = parse_int_token(item);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return fail("integer");
    **p = static_cast<int>(*v);
  } else if (auto* p = std::get_if<long long*>(&t)) {
    const auto v = parse_int_token(item);
    if (!v) return fail("integer");
    **p = *v;
  } else if (auto* p = std::get_if<float*>(&t)) {
    const auto v = detail::parse_real_float(item);
    if (!v) return fail("real");
    **p = *v;
  } else if (auto* p = std::get_if<bool*>(&t)) {
    const auto v = parse_logical_token(item);
    if (!v) return fail("logical");
    **p = *v;
  }
  return true;
}

Status ListScan::run(std::span<const Target> targets) {
  std::size_t ti = 0;
  bool after_value = false;  // a comma now separates rather than standing for a null
  while (ti < targets.size()) {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {
      const Status st = next_line();
      if (st != Status::Ok) return st;
      continue;
    }
    const char c = line_[pos_];
    if (c == ',') {
      ++pos_;
      if (!after_value) ++ti;  // null value: target unchanged
      after_value = false;
      continue;
    }
    // A plain real read in place: the item is exactly what the number took when an
    // item end follows it; anything else (a repeat count, a slash, a bad value) goes
    // the general way below.
    if (auto* d = std::get_if<double*>(&targets[ti])) {
      double v = 0;
      const std::size_t n = detail::parse_simple_real(line_.substr(pos_), 0, v);
      if (n != 0 && (pos_ + n == line_.size() || kItemEnds[static_cast<unsigned char>(line_[pos_ + n])] != 0)) {
        **d = v;
        pos_ += n;
        ++ti;
        after_value = true;
        continue;
      }
    }
    const bool text_target = std::holds_alternative<std::string*>(targets[ti]);
    // An unquoted text ends at a blank or comma only (paths hold slashes); any
    // other item ends at a slash as well.
    const unsigned char end_mask = text_target ? 1 : 3;
    const auto ends_item = [&](char ch) { return (kItemEnds[static_cast<unsigned char>(ch)] & end_mask) != 0; };
    if (c == '/') {
      const bool lone = pos_ + 1 >= line_.size() || is_blank(line_[pos_ + 1]) || line_[pos_ + 1] == ',';
      if (!text_target || lone) return Status::Ok;
    }

    // Repeat count "r*".
    long repeat = 1;
    std::size_t k = pos_;
    while (k < line_.size() && is_digit(line_[k])) ++k;
    std::size_t scanned = pos_;  // the item's characters known not to end it
    if (k > pos_ && k < line_.size() && line_[k] == '*') {
      repeat = 0;
      for (std::size_t q = pos_; q < k && repeat < 1000000000L; ++q) repeat = repeat * 10 + (line_[q] - '0');
      if (repeat == 0) {
        problem_ = "bad repeat count '" + std::string(line_.substr(pos_, k + 1 - pos_)) + "'";
        return Status::Error;
      }
      pos_ = k + 1;
      if (pos_ >= line_.size() || ends_item(line_[pos_])) {  // r nulls
        ti += std::min<std::size_t>(static_cast<std::size_t>(repeat), targets.size() - ti);
        after_value = true;
        continue;
      }
      scanned = pos_;
    } else {
      scanned = k;
    }

    // A quote opens an item only where a text is read: elsewhere it is a bad value on
    // its own line, not the start of an item running on to the end of the file.
    std::string_view item;
    if (text_target && (line_[pos_] == '\'' || line_[pos_] == '"')) {
      const Status st = read_quoted(line_[pos_]);
      if (st != Status::Ok) return st;
      item = quoted_;
    } else {
      const std::size_t b = pos_;
      pos_ = scanned;
      while (pos_ < line_.size() && !ends_item(line_[pos_])) ++pos_;
      item = line_.substr(b, pos_ - b);
    }
    for (long r = 0; r < repeat && ti < targets.size(); ++r, ++ti)
      if (!assign(targets[ti], item)) return Status::Error;
    after_value = true;
  }
  return Status::Ok;
}

void describe_end(Status st, const LineSource& src, std::string& error) {
  if (st == Status::End)
    error = "End of file reading " + src.name() + " after line " + std::to_string(src.line_number());
  else if (st == Status::Error)
    error = "Error reading " + src.name() + " after line " + std::to_string(src.line_number());
}
}  // namespace

Status ListReader::read(std::span<const Target> targets) {
  error_.clear();
  // Every read starts on a new line, leaving whatever the last one did not use.
  Status st = src_.read_line(line_);
  end_ = 0;
  if (st == Status::Ok && !targets.empty()) {
    ListScan scan(line_, src_);
    st = scan.run(targets);
    end_ = scan.position();
    if (st == Status::Error && !scan.problem().empty()) {
      error_ = "Error reading " + src_.name() + " at line " + std::to_string(src_.line_number()) + ": " +
               scan.problem();
      return st;
    }
  }
  describe_end(st, src_, error_);
  return st;
}

bool ListReader::items_left_on_line() const {
  for (std::size_t k = end_; k < line_.size(); ++k)
    if (!is_blank(line_[k]) && line_[k] != ',') return true;
  return false;
}

Status ListReader::read_line(std::string& line) {
  error_.clear();
  const Status st = src_.read_line(line);
  describe_end(st, src_, error_);
  return st;
}

Status read_from_line(std::string_view line, std::span<const Target> targets) {
  ListScan scan(line);
  return scan.run(targets);
}

}  // namespace rio
