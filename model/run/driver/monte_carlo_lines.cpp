#include "monte_carlo_lines.h"

namespace landrix {

rio::Status MonteCarloLines::next(std::string& line) {
  if (!hasPending_) {
    const rio::Status st = src_.read_line(pending_);
    if (st != rio::Status::Ok) {
      line = pending_;
      return st;
    }
  }
  const std::size_t cr = pending_.find('\r');
  hasPending_ = cr != std::string::npos;
  if (!hasPending_) {
    line = std::move(pending_);
    pending_.clear();
    return rio::Status::Ok;
  }
  line = pending_.substr(0, cr);
  pending_.erase(0, cr + 1);
  // A CR as the last character ends the line; nothing follows it.
  if (pending_.empty()) hasPending_ = false;
  return rio::Status::Ok;
}

std::string BlanksForSeparators(std::string_view line) {
  std::string out(line);
  char quote = 0;
  for (char& c : out) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\t' || c == ',') {
      c = ' ';
    }
  }
  return out;
}

}  // namespace landrix
