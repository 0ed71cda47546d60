#include "console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "messages.h"

namespace support {

namespace {

struct ConsoleState {
  std::string* sink = nullptr;   // nullptr: standard output
  std::unique_ptr<rio::LineSource> input;
  std::unique_ptr<rio::ListReader> reader;
  bool typed = false;   // the input is typed at a terminal
  std::terminate_handler previousTerminate = nullptr;
  bool flushOnTerminate = false;
};

ConsoleState g_console;

void UseInput(std::unique_ptr<rio::LineSource> src, bool typed) {
  g_console.reader.reset();
  g_console.input = std::move(src);
  g_console.typed = typed;
}

// Standard output into a pipe is fully buffered: an abnormal end (an uncaught exception,
// a violated invariant) would lose the lines already printed and the logs' last records.
[[noreturn]] void FlushThenTerminate() {
  std::fflush(nullptr);
  rio::flush_console();
  if (g_console.previousTerminate) g_console.previousTerminate();
  std::abort();
}

}  // namespace

void FlushOnAbnormalEnd() {
  if (g_console.flushOnTerminate) return;
  g_console.flushOnTerminate = true;
  g_console.previousTerminate = std::set_terminate(FlushThenTerminate);
}

void ConsoleWrite(std::string_view record) {
  if (g_console.sink) {
    g_console.sink->append(record);
    g_console.sink->push_back('\n');
    return;
  }
  std::fwrite(record.data(), 1, record.size(), stdout);
  std::fputc('\n', stdout);
}

void ConsoleFlush() {
  if (!g_console.sink) rio::flush_console();
}

rio::LineSource& ConsoleInput() {
  if (!g_console.input) UseInput(rio::LineSource::from_stdin(), ::isatty(STDIN_FILENO) == 1);
  return *g_console.input;
}

bool ConsoleInputTyped() {
  ConsoleInput();
  return g_console.typed;
}

rio::ListReader& ConsoleReader() {
  if (!g_console.reader) g_console.reader = std::make_unique<rio::ListReader>(ConsoleInput());
  return *g_console.reader;
}

void CaptureConsole(std::string* sink) { g_console.sink = sink; }

void SetConsoleInput(std::string text, bool typed) {
  UseInput(rio::LineSource::from_string(std::move(text), "<console>"), typed);
}

void RestoreConsole() {
  rio::flush_console();
  g_console.sink = nullptr;
  UseInput(nullptr, false);
}

}  // namespace support
