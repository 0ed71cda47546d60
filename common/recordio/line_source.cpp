// Line sources: files, standard input and strings, read line by line.
#include <cstdio>
#include <cstdlib>
#include <sys/types.h>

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
    if (!f_) return Status::End;
    // What the program printed is out on the console before it may wait for its answer, a
    // prompt too, though its line is not ended.
    if (f_ == stdin) flush_console();
    // POSIX getline keeps one buffer across calls and copes with any line length.
    const ssize_t n = ::getline(&buf_, &cap_, f_);
    if (n < 0) {
      line.clear();
      return std::ferror(f_) ? Status::Error : Status::End;
    }
    line.assign(buf_, static_cast<std::size_t>(n));
    strip_line_end(line);
    strip_byte_order_mark(line, line_number_);
    ++line_number_;
    return Status::Ok;
  }

  bool rewind() override {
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
