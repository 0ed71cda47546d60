// Line sources: files, standard input and strings, read line by line.
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "recordio.h"

// Bytes of the read buffer of every opened file. The build sets it (SUITE_READ_BUFFER): fuzz
// builds open a file per input, and under the sanitizers a large block costs a mapping each time.
#ifndef RIO_READ_BUFFER
#define RIO_READ_BUFFER (1 << 18)
#endif

namespace rio {
namespace {

// Drops the line end: the '\n' and one '\r' before it.
void strip_line_end(std::string& line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Windows editors (Notepad's "UTF-8") begin a text with a byte-order mark: it is no part
// of the first line, which must read as it does without it.
void strip_byte_order_mark(std::string& line, long line_number) {
  if (line_number == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
}

class FileLineSource final : public LineSource {
 public:
  FileLineSource(std::FILE* f, std::string name, bool owned, std::string path)
      : f_(f), owned_(owned), path_(std::move(path)) {
    name_ = std::move(name);
    give_buffer();
  }
  ~FileLineSource() override {
    std::free(buf_);
    if (owned_ && f_) std::fclose(f_);
  }
  FileLineSource(const FileLineSource&) = delete;
  FileLineSource& operator=(const FileLineSource&) = delete;

  Status read_line(std::string& line) override {
    const Status st = next_line(line);
    if (st != Status::Ok) {
      line.clear();
      return st;
    }
    strip_line_end(line);
    strip_byte_order_mark(line, line_number_);
    ++line_number_;
    return Status::Ok;
  }

  bool peek_line(std::size_t k, std::string& line) override {
    line.clear();
    if (!f_) return false;
    const bool file = regular_file();
    while (ahead_.size() <= k)
      if (!(file ? read_ahead() : take_what_has_arrived())) break;
    if (ahead_.size() <= k) return false;
    line = ahead_[k];
    strip_line_end(line);
    strip_byte_order_mark(line, line_number_ + static_cast<long>(k));
    return true;
  }

  bool rewind() override {
    ahead_.clear();
    partial_.clear();
    arrived_end_ = false;
    if (owned_) {
      // Reopened, so that a file rewritten since it was opened is read afresh.
      if (f_) std::fclose(f_);
      f_ = std::fopen(path_.c_str(), "rb");
      line_number_ = 0;
      give_buffer();
      return f_ != nullptr;
    }
    if (!f_ || std::fseek(f_, 0, SEEK_SET) != 0) return false;
    std::clearerr(f_);
    line_number_ = 0;
    return true;
  }

 private:
  // The next line with its line end as read: those taken ahead first, then the stream's,
  // after what of it had arrived without its line end.
  Status next_line(std::string& line) {
    if (ahead_.empty()) return stream_line(line);
    line.swap(ahead_.front());
    ahead_.pop_front();
    return Status::Ok;
  }

  Status stream_line(std::string& line) {
    if (!f_) return Status::End;
    if (arrived_end_) {
      if (partial_.empty()) return Status::End;
      line.swap(partial_);
      partial_.clear();
      return Status::Ok;
    }
    // What the program printed is out on the console before it may wait for its answer, a
    // prompt too, though its line is not ended.
    if (f_ == stdin) flush_console();
    // POSIX getline keeps one buffer across calls and copes with any line length.
    const ssize_t n = ::getline(&buf_, &cap_, f_);
    if (n < 0) {
      if (std::ferror(f_)) return Status::Error;
      if (partial_.empty()) return Status::End;
      line.swap(partial_);
      partial_.clear();
      return Status::Ok;
    }
    line.assign(partial_);
    partial_.clear();
    line.append(buf_, static_cast<std::size_t>(n));
    return Status::Ok;
  }

  bool regular_file() const {
    struct stat st {};
    return ::fstat(::fileno(f_), &st) == 0 && S_ISREG(st.st_mode);
  }

  // A file is there to the end: reading on never waits.
  bool read_ahead() {
    std::string line;
    if (stream_line(line) != Status::Ok) return false;
    ahead_.push_back(std::move(line));
    return true;
  }

  // A pipe or terminal: the lines its writer has written by now, which the stream holds
  // or the descriptor has ready, and no more, so that a writer waiting for the program is
  // never waited on. What arrives without its line end waits in partial_ for the rest.
  bool take_what_has_arrived() {
    if (arrived_end_ || std::ferror(f_)) return false;
    const std::size_t held = stream_held_bytes();
    if (held > 0) {
      const std::size_t had = partial_.size();
      partial_.resize(had + held);
      // Served from the stream's buffer: no read of the descriptor, so no wait.
      partial_.resize(had + std::fread(partial_.data() + had, 1, held, f_));
    } else {
      pollfd ready{::fileno(f_), POLLIN, 0};
      int polled = 0;
      while ((polled = ::poll(&ready, 1, 0)) < 0 && errno == EINTR) {
      }
      if (polled != 1 || (ready.revents & (POLLIN | POLLHUP)) == 0) return false;
      char block[4096];
      ssize_t got = 0;
      while ((got = ::read(::fileno(f_), block, sizeof block)) < 0 && errno == EINTR) {
      }
      if (got < 0) return false;
      if (got == 0) arrived_end_ = true;
      partial_.append(block, static_cast<std::size_t>(got));
    }
    bool taken = !arrived_end_;   // more may have arrived behind what was taken
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos; taken = true) {
      ahead_.push_back(partial_.substr(0, end + 1));
      partial_.erase(0, end + 1);
    }
    if (arrived_end_ && !partial_.empty()) {
      ahead_.push_back(std::move(partial_));
      partial_.clear();
      taken = true;
    }
    return taken;
  }

  // Bytes the stream has read from its descriptor and not yet given out.
  std::size_t stream_held_bytes() const {
#if defined(__GLIBC__)
    return static_cast<std::size_t>(f_->_IO_read_end - f_->_IO_read_ptr);
#else
    return 0;
#endif
  }

  // Files of the suite run to millions of lines: read them in large blocks. Streams
  // that the source does not own keep their own buffering.
  void give_buffer() {
    if (!owned_ || !f_) return;
    if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kReadBuffer);   // stdio fills it
    std::setvbuf(f_, block_.get(), _IOFBF, kReadBuffer);
  }
  static constexpr std::size_t kReadBuffer = RIO_READ_BUFFER;

  std::unique_ptr<char[]> block_;
  std::FILE* f_;
  bool owned_;
  std::string path_;
  char* buf_ = nullptr;
  std::size_t cap_ = 0;
  std::deque<std::string> ahead_;   // lines taken ahead, line ends kept
  std::string partial_;             // the start of a line whose end has not arrived
  bool arrived_end_ = false;        // the pipe's writer has closed it
};

class StringLineSource final : public LineSource {
 public:
  StringLineSource(std::string text, std::string name) : text_(std::move(text)) { name_ = std::move(name); }

  Status read_line(std::string& line) override {
    if (pos_ >= text_.size()) {
      line.clear();
      return Status::End;
    }
    std::size_t end = text_.find('\n', pos_);
    const std::size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos) end = text_.size();
    line.assign(text_, pos_, end - pos_);
    strip_line_end(line);
    strip_byte_order_mark(line, line_number_);
    pos_ = next;
    ++line_number_;
    return Status::Ok;
  }

  bool peek_line(std::size_t k, std::string& line) override {
    line.clear();
    std::size_t pos = pos_;
    for (std::size_t n = 0; pos < text_.size(); ++n) {
      const std::size_t end = text_.find('\n', pos);
      const std::size_t next = end == std::string::npos ? text_.size() : end + 1;
      if (n == k) {
        line.assign(text_, pos, next - pos);
        strip_line_end(line);
        strip_byte_order_mark(line, line_number_ + static_cast<long>(k));
        return true;
      }
      pos = next;
    }
    return false;
  }

  bool rewind() override {
    pos_ = 0;
    line_number_ = 0;
    return true;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> LineSource::open_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  return std::make_unique<FileLineSource>(f, path, true, path);
}

std::unique_ptr<LineSource> LineSource::from_string(std::string text, std::string name) {
  return std::make_unique<StringLineSource>(std::move(text), std::move(name));
}

std::unique_ptr<LineSource> LineSource::from_stdin() {
  return std::make_unique<FileLineSource>(stdin, "standard input", false, std::string());
}

std::unique_ptr<LineSource> LineSource::from_file(std::FILE* f, std::string name) {
  return std::make_unique<FileLineSource>(f, std::move(name), false, std::string());
}

}  // namespace rio
