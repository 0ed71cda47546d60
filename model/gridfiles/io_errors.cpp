#include "io_errors.h"

#include "console.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {
IOErrorState io_errors;
}  // namespace

IOErrorState& IOErrors() { return io_errors; }

void ResetIOErrorState() { IOErrors() = IOErrorState{}; }

void SetIOStop(int selector, int value) {
  if (selector == 1) IOErrors().IOStop = value;
}

void GetIOStop(int selector, int& value) { value = selector == 1 ? IOErrors().IOStop : 0; }

void ShowText(std::string_view text) { support::ConsoleWrite(rio::FreeRecord().text(text).str()); }

void ShowLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) ShowText(line);
}

void EndRunAfterFileError() {
  support::CloseLogs();
  throw support::ProgramExit{1};
}

void EndOnFileError(std::string_view text) {
  support::Message(1, text);
  EndRunAfterFileError();   // not reached: a level-1 message ends the run
}

void EndOnFileError(std::span<const std::string> lines) {
  support::MessageLines(1, lines);
  EndRunAfterFileError();
}

void StopIfIOStop() {
  if (IOErrors().IOStop == 1) EndRunAfterFileError();
}

void IOError(std::string_view text) {
  ShowText(text);
  StopIfIOStop();
}

std::string FileNameLine(std::string_view path) { return "             NAME = " + std::string(path); }

void IOErrorNamed(std::string_view text, std::string_view path) {
  ShowText(text);
  ShowText(FileNameLine(path));
  StopIfIOStop();
}

void IOErrorLines(std::span<const std::string> lines) {
  ShowLines(lines);
  StopIfIOStop();
}

void PauseForKey() {
  support::ConsoleWrite("");
  ShowText(" Press any key TO CONTINUE");
  std::string answer;
  // End of input counts as the awaited line.
  (void)support::ConsoleInput().read_line(answer);
  EndRunAfterFileError();
}

void FileLayerError(std::string_view operation, std::string_view file, long line) {
  std::string text(operation);
  text += " failed: file ";
  text += rio::trim_right(file);
  text += ", line ";
  text += std::to_string(line);
  EndOnFileError(text);
}

}  // namespace landrix
