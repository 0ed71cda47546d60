// The end of the program on a restart or boundary file that cannot be read: the reader's
// message (or the premature-end message when the file ran out), a line naming the file and
// the line or record, and a non-zero exit status.
#pragma once

#include <string>
#include <string_view>

#include "kimbo_console.h"
#include "recordio.h"

namespace kimbo {

// record: the reader's message for a read error; End replaces it with the premature-end
// message. where: the file and position, as a sentence.
[[noreturn]] void ReadFailure(Console& console, std::string_view record, rio::Status st, std::string_view where);

// Where a list-directed read stopped, as the reader describes it.
std::string WhereInText(rio::ListReader& in);
// A position in a text file given by name and line number.
std::string WhereInText(const std::string& name, long line);
// A record of a binary file, counted from 1.
std::string WhereInBinary(const std::string& name, long record);

}  // namespace kimbo
