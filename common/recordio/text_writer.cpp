// Buffered text output, record by record.
#include "recordio.h"

namespace rio {
namespace {
constexpr std::size_t kWriteBuffer = 1 << 20;
}

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const std::string& path, bool append) {
  close();
  failed_ = false;
  name_ = path;
  f_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f_) return false;
  buffer_ = std::make_unique<char[]>(kWriteBuffer);
  std::setvbuf(f_, buffer_.get(), _IOFBF, kWriteBuffer);
  return true;
}

void TextWriter::write(std::string_view raw) {
  if (!f_) {
    failed_ = true;
    return;
  }
  if (!raw.empty() && std::fwrite(raw.data(), 1, raw.size(), f_) != raw.size()) failed_ = true;
}

void TextWriter::line(std::string_view record) {
  write(record);
  if (f_ && std::fputc('\n', f_) == EOF) failed_ = true;
}

bool TextWriter::close() {
  if (!f_) {
    const bool ok = !failed_;
    failed_ = false;
    return ok;
  }
  bool ok = !failed_;
  if (std::fflush(f_) != 0 || std::ferror(f_)) ok = false;
  if (std::fclose(f_) != 0) ok = false;
  f_ = nullptr;
  buffer_.reset();
  failed_ = false;
  return ok;
}

}  // namespace rio
