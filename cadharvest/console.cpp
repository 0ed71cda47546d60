/*
 * Writes each record with a line end, and each prompt flushed and without one, to the given
 * stream, or keeps both in text() when there is no stream.
 */
#include "console.h"

namespace cadharvest {

void Console::line(std::string_view record) {
  if (!out_) {
    text_.append(record);
    text_.push_back('\n');
    return;
  }
  std::fwrite(record.data(), 1, record.size(), out_);
  std::fputc('\n', out_);
}

void Console::prompt(std::string_view text) {
  if (!out_) {
    text_.append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace cadharvest
