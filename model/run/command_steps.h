// Shared pieces of the command input's steps (internal to the run library).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "command_input.h"
#include "recordio.h"

namespace landrix::command {

// Ends the program: premature end of the answers, or an answer that cannot be read.
[[noreturn]] void ReadFailed(rio::Status status);
// An empty line, then the prompt.
void Prompt(std::string_view text);
// The next whole-line answer (80 characters at most); the end of the answers is fatal.
std::string RequiredLine();
// A whole number read in free form from an answer line (`prompt` names the answer); fatal
// when the line holds more; empty where a line that is no whole number was refused at a
// terminal, to be asked again.
std::optional<std::int32_t> IntegerFrom(std::string_view prompt, std::string_view line);

// Steps 3 to 7: output count and times, output name, start time and their report.
void ReadOutputRequest(CommandInput& input);

}  // namespace landrix::command
