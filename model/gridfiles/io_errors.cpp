/*
 * Keeps the module's single IOStop switch and turns a file error into either the end of the run or
 * a printed console line. Every ending goes through EndOnFileError: FileErrorText strips the
 * text's own leading dashes, stars and error word, support::Message reports it at level 1, and
 * EndRunAfterFileError closes the logs and throws ProgramExit with status 1. IOError, IOErrorNamed
 * and IOErrorLines test IOStop first and print only when it is not 1. The remaining functions
 * build message texts: trimmed and quoted lines, file and line positions, and the folder and
 * missing-file wordings.
 */
#include "io_errors.h"

#include <vector>

#include "console.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {
// Starts with IOStop 1, so a file error ends the run until SetIOStop(1, value) changes it.
IOErrorState io_errors;
}  // namespace

IOErrorState& IOErrors() { return io_errors; }

// Assigning a default-constructed state puts IOStop back to 1.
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

std::string FileErrorText(std::string_view text) {
  // Example: "*** ERROR - bad header" loses its stars to give "ERROR - bad header". The word ERROR
  // is then removed, and the " - " after it is stripped, leaving "bad header".
  std::string_view t = rio::trim_left(text);
  while (!t.empty() && (t.front() == '-' || t.front() == '*')) t = rio::trim_left(t.substr(1));
  // The ERROR tag takes the place of the texts' own error words.
  for (std::string_view word : {"FATAL ERROR", "ERROR"}) {
    if (!t.starts_with(word)) continue;
    t.remove_prefix(word.size());
    while (!t.empty() && (t.front() == '-' || t.front() == '*' || t.front() == ' ')) t.remove_prefix(1);
    // Only the first matching word is removed, so in "ERROR ERROR x" the second ERROR stays.
    break;
  }
  return std::string(t);
}

void EndOnFileError(std::string_view text) {
  support::Message(1, FileErrorText(text));
  EndRunAfterFileError();   // not reached: a level-1 message ends the run
}

void EndOnFileError(std::span<const std::string> lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) texts.push_back(FileErrorText(line));
  support::MessageLines(1, texts);
  EndRunAfterFileError();
}

void IOError(std::string_view text) {
  // When IOStop is 1, EndOnFileError does not return, so ShowText runs only otherwise.
  if (IOErrors().IOStop == 1) EndOnFileError(text);
  ShowText(text);
}

std::string FileNameLine(std::string_view path) { return "             NAME = " + std::string(path); }

std::string NamedText(std::string_view text, std::string_view path) {
  return FileErrorText(text) + ": " + std::string(path);
}

void IOErrorNamed(std::string_view text, std::string_view path) {
  // An ending run puts the path on the same line as the message; a continuing run prints the text
  // and the NAME line separately.
  if (IOErrors().IOStop == 1) EndOnFileError(NamedText(text, path));
  ShowText(text);
  ShowText(FileNameLine(path));
}

void IOErrorLines(std::span<const std::string> lines) {
  if (IOErrors().IOStop == 1) EndOnFileError(lines);
  ShowLines(lines);
}

namespace {

std::string FolderText(std::string_view name) { return std::string(rio::trim_right(name)) + " is a folder, not a file"; }

}  // namespace

bool RefusedFolder(std::string_view name) {
  // Names may carry trailing blanks from their fixed-length fields, so they are trimmed before the
  // folder test.
  if (!rio::is_folder(rio::trim_right(name))) return false;
  // With IOStop 1 this ends the run; otherwise the true result tells the caller not to read the
  // folder.
  IOError(FolderText(name));
  return true;
}

void EndIfFolder(std::string_view name) {
  if (rio::is_folder(rio::trim_right(name))) EndOnFileError(FolderText(name));
}

namespace {
std::string Quoted(std::string_view text) { return "\"" + std::string(rio::trim_left(rio::trim_right(text))) + "\""; }
}  // namespace

std::string LineOfFile(long line, std::string_view text) { return "line " + std::to_string(line) + ", " + Quoted(text); }

std::string AtLineOf(std::string_view file, long line) {
  return rio::visible_name(rio::trim_right(file)) + ", line " + std::to_string(line);
}

std::string AtLineOf(std::string_view file, long line, std::string_view text) {
  return AtLineOf(file, line) + ": \"" + rio::visible_name(rio::trim_left(rio::trim_right(text))) + "\"";
}

std::string FileLineText(std::string_view file, long line, std::string_view text, std::string_view why,
                         std::string_view as) {
  return "Line " + std::to_string(line) + " of " + rio::visible_name(rio::trim_right(file)) + ", " + Quoted(text) +
         ", cannot be carried out" + std::string(as) + ": " + std::string(why);
}

void EndOnFileLine(std::string_view file, long line, std::string_view text, std::string_view why,
                   std::string_view as) {
  EndOnFileError(FileLineText(file, line, text, why, as));
}

void EndOnMissingFile(std::string_view message, std::string_view askedBy) {
  EndOnFileError(std::string(message) + "; " + std::string(askedBy) +
                 " asks for this file: the run cannot be carried out without it");
}

void RequireFile(std::string_view name, std::string_view message, std::string_view askedBy) {
  const std::string trimmed(rio::trim_right(name));
  // A folder can open as an empty file, so it is refused with its own message before the open
  // test.
  EndIfFolder(trimmed);
  // The open is used only as a test of whether the file can be read.
  if (!rio::LineSource::open_file(rio::resolve_path(trimmed)))
    EndOnMissingFile(std::string(message) + rio::visible_name(trimmed), askedBy);
}

void EndOnNonFinite(std::string_view file, std::string_view where) {
  EndOnFileError(rio::non_finite_read_text(file, where));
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
