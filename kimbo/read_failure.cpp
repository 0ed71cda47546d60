/*
 * Ends the program on an unreadable input file: the reader's or premature-end message, a location
 * line, then ProgramEnd with status 1.
 */
#include "read_failure.h"

#include "program_end.h"

namespace kimbo {

// An End status replaces the record with the premature-end message. EndAfterError throws, so this
// never returns.
void ReadFailure(Console& console, std::string_view record, rio::Status st, std::string_view where) {
  console.line(st == rio::Status::End ? rio::FreeRecord().text(" -- ERROR -- Premature end of file").str()
                                      : std::string(record));
  console.line(rio::FreeRecord().text(" -- ").text(where).str());
  EndAfterError();
}

// The reader's own error text takes precedence over the name and line number.
std::string WhereInText(rio::ListReader& in) {
  if (!in.error_text().empty()) return in.error_text();
  return WhereInText(in.source().name(), in.source().line_number());
}

std::string WhereInText(const std::string& name, long line) {
  return "in " + name + " at line " + std::to_string(line);
}

std::string WhereInBinary(const std::string& name, long record) {
  return "in " + name + " at record " + std::to_string(record);
}

}  // namespace kimbo
