#include "console.h"

#include <cstdio>
#include <memory>

namespace support {

namespace {

struct ConsoleState {
  std::string* sink = nullptr;   // nullptr: standard output
  std::unique_ptr<rio::LineSource> input;
  std::unique_ptr<rio::ListReader> reader;
};

ConsoleState g_console;

void UseInput(std::unique_ptr<rio::LineSource> src) {
  g_console.reader.reset();
  g_console.input = std::move(src);
}

}  // namespace

void ConsoleWrite(std::string_view record) {
  if (g_console.sink) {
    g_console.sink->append(record);
    g_console.sink->push_back('\n');
    return;
  }
  std::fwrite(record.data(), 1, record.size(), stdout);
  std::fputc('\n', stdout);
}

rio::LineSource& ConsoleInput() {
  if (!g_console.input) UseInput(rio::LineSource::from_stdin());
  return *g_console.input;
}

rio::ListReader& ConsoleReader() {
  if (!g_console.reader) g_console.reader = std::make_unique<rio::ListReader>(ConsoleInput());
  return *g_console.reader;
}

void CaptureConsole(std::string* sink) { g_console.sink = sink; }

void SetConsoleInput(std::string text) { UseInput(rio::LineSource::from_string(std::move(text), "<console>")); }

void RestoreConsole() {
  std::fflush(stdout);
  g_console.sink = nullptr;
  UseInput(nullptr);
}

}  // namespace support
