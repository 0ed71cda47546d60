// Buffered output files shared by the text and binary writers.
#include "recordio.h"

namespace rio::detail {
namespace {
// Model output runs to millions of records: write it in large blocks. The build sets the
// size (SUITE_WRITE_BUFFER); fuzz builds lower it, as they open files for every input.
#ifndef RIO_WRITE_BUFFER
#define RIO_WRITE_BUFFER (1 << 20)
#endif
constexpr std::size_t kWriteBuffer = RIO_WRITE_BUFFER;
}  // namespace

bool OutputFile::open(const std::string& path, const char* mode) {
  close();
  f_ = std::fopen(path.c_str(), mode);
  if (!f_) return false;
  buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBuffer);   // stdio fills it
  std::setvbuf(f_, buffer_.get(), _IOFBF, kWriteBuffer);
  return true;
}

void OutputFile::write(const void* data, std::size_t n) {
  if (!f_) {
    failed_ = true;
    return;
  }
  if (n > 0 && std::fwrite(data, 1, n, f_) != n) failed_ = true;
}

bool OutputFile::close() {
  bool ok = !failed_;
  failed_ = false;
  if (!f_) return ok;
  if (std::fflush(f_) != 0 || std::ferror(f_)) ok = false;
  if (std::fclose(f_) != 0) ok = false;
  f_ = nullptr;
  buffer_.reset();
  return ok;
}

}  // namespace rio::detail
