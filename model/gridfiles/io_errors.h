// The grid file module's error switch and its ways of reporting a file error: end the run
// with the error when IOStop is 1, else print the text and return to the caller.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace landrix {

// Module state: IOStop (1 ends the run after a file error).
struct IOErrorState {
  int IOStop = 1;
};
IOErrorState& IOErrors();
void ResetIOErrorState();

// selector 1 sets / gets IOStop; other selectors do nothing (GetIOStop gives 0).
void SetIOStop(int selector, int value);
void GetIOStop(int selector, int& value);

// The line that names the file under a file error's message.
std::string FileNameLine(std::string_view path);

// A file error: when IOStop is 1 the run ends through EndOnFileError; otherwise the text is
// printed as one free-form console line and the caller goes on.
void IOError(std::string_view text);
// The same with the file named (after the text when the run ends, on a second line otherwise).
void IOErrorNamed(std::string_view text, std::string_view path);
std::string NamedText(std::string_view text, std::string_view path);
// The same for several texts, one line each.
void IOErrorLines(std::span<const std::string> lines);
// Prints one free-form console line (no stop).
void ShowText(std::string_view text);
void ShowLines(std::span<const std::string> lines);

// The end of a run after a file error: logs closed, non-zero exit status.
[[noreturn]] void EndRunAfterFileError();
// A file the run cannot go on with: said as the model's other errors are (the ERROR tag on
// the console, a line of the error log each) and the run ends with status 1. The text's own
// leading dashes, stars and error words give way to the tag.
[[noreturn]] void EndOnFileError(std::string_view text);
[[noreturn]] void EndOnFileError(std::span<const std::string> lines);
std::string FileErrorText(std::string_view text);

// A folder given for a file to read opens and reads as an empty file: it is said as what
// it is, "<name> is a folder, not a file", not as a bad header or a premature end.
// Through IOError (the run ends when IOStop is 1); true when `name` is a folder.
bool RefusedFolder(std::string_view name);
// Ends the run when `name` is a folder.
void EndIfFolder(std::string_view name);

// A file that the run's answers or a model file's line ask for and that cannot be opened:
// the run cannot be carried out as asked. One error: the reader's own message (which names
// the file) and what asked for the file ("ModeUplift = 2 (model file -3, Uplift)", "Line 5 of
// a.mdl, "...","); then the end.
[[noreturn]] void EndOnMissingFile(std::string_view message, std::string_view askedBy);
// Ends the run so when `name` cannot be opened for reading (a folder is refused as such);
// `message` is followed by the name.
void RequireFile(std::string_view name, std::string_view message, std::string_view askedBy);

// A line of a file that the run cannot carry out as written: one error naming the line
// number, the file, the line itself and why, before anything is written; then the end.
// `as` says what the line was read as (" as the answer to ...").
[[noreturn]] void EndOnFileLine(std::string_view file, long line, std::string_view text, std::string_view why,
                                std::string_view as = {});
// Its text, for a reader whose own message goes before it.
std::string FileLineText(std::string_view file, long line, std::string_view text, std::string_view why,
                         std::string_view as = {});
// Where a line is, for the messages: line 5, "UPLIFT DEFAULT nan a.rgn".
std::string LineOfFile(long line, std::string_view text);
// Where a value stands, for a reader's own message: q.run, line 6.
std::string AtLineOf(std::string_view file, long line);
// The same with the line as read: s.ctl, line 2: "HYP_INT_< ABC 7".
std::string AtLineOf(std::string_view file, long line, std::string_view text);
// A NaN or infinite value read from a file: one error naming the file and where the value
// stands (a line as LineOfFile gives it, or a node); then the end.
[[noreturn]] void EndOnNonFinite(std::string_view file, std::string_view where);

// A failure inside the record I/O layer (a read the formats give no message for): one
// error naming the operation, the file and the line (or record) number, then the end.
[[noreturn]] void FileLayerError(std::string_view operation, std::string_view file, long line);

}  // namespace landrix
