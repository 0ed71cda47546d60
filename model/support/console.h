// The console of the model: where message lines go and where answers come from. Tests
// replace both ends; the programs use standard output and standard input.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace support {

// Writes one record (the line end is added) to the console.
void ConsoleWrite(std::string_view record);
// Sends what the console holds, where the model stops printing for a while (after a report,
// a warning, an iteration's outputs); nothing to do while the console is captured.
void ConsoleFlush();
// The console's input, read line by line or list-directed through rio::ListReader.
rio::LineSource& ConsoleInput();
// Whether the console input is typed at a terminal (standard input is one), where an answer
// can be asked again; a prepared file of answers cannot answer a question twice.
bool ConsoleInputTyped();
// A ListReader over the console input that keeps its position between calls.
rio::ListReader& ConsoleReader();

// Test hooks: capture the console output into a string and feed the input from a text.
// Passing nullptr / calling RestoreConsole() goes back to stdout / stdin. A `typed` input
// plays a terminal.
void CaptureConsole(std::string* sink);
void SetConsoleInput(std::string text, bool typed = false);
void RestoreConsole();

}  // namespace support
