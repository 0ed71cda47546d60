// Lines ending at LF, CR or CRLF: the sources split what they read at a carriage return too,
// counting the lines so split, so that a file saved with CR-only line ends reads as typed.
#include "recordio.h"

namespace rio {
namespace {

class AnyLineEnds final : public LineSource {
 public:
  AnyLineEnds(std::unique_ptr<LineSource> owned, LineSource& inner) : owned_(std::move(owned)), inner_(inner) {
    name_ = inner.name();
  }

  Status read_line(std::string& line) override {
    if (!pending_) {
      const Status st = inner_.read_line(rest_);
      if (st != Status::Ok) {
        line = rest_;
        return st;
      }
    }
    const std::size_t cr = rest_.find('\r');
    // The inner source drops a CR before the LF; one left as the last character ends the
    // line with nothing after it.
    pending_ = cr != std::string::npos && cr + 1 < rest_.size();
    if (cr == std::string::npos) {
      line.swap(rest_);
    } else {
      line.assign(rest_, 0, cr);
      rest_.erase(0, cr + 1);
    }
    ++line_number_;
    return Status::Ok;
  }

  bool rewind() override {
    pending_ = false;
    rest_.clear();
    line_number_ = 0;
    return inner_.rewind();
  }

 private:
  std::unique_ptr<LineSource> owned_;
  LineSource& inner_;
  std::string rest_;      // what follows a carriage return inside the inner line
  bool pending_ = false;
};

}  // namespace

std::unique_ptr<LineSource> LineSource::open_text_file(const std::string& path) {
  std::unique_ptr<LineSource> file = open_file(path);
  if (!file) return nullptr;
  LineSource& inner = *file;
  return std::make_unique<AnyLineEnds>(std::move(file), inner);
}

std::unique_ptr<LineSource> LineSource::any_line_ends(LineSource& inner) {
  return std::make_unique<AnyLineEnds>(nullptr, inner);
}

}  // namespace rio
