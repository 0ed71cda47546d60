// The extractor's console: whole records and prompts that leave the cursor on their line.
// The program writes to standard output; tests and benchmarks keep the text.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace cadharvest {

class Console {
 public:
  // Keeps the text in text().
  Console() = default;
  // Writes to an open stream that the console does not own.
  explicit Console(std::FILE* out) : out_(out) {}

  void line(std::string_view record);
  // A prompt: no line end, and shown before the program waits for its answer.
  void prompt(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  std::FILE* out_ = nullptr;
  std::string text_;
};

}  // namespace cadharvest
