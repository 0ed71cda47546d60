// The one check of the file names that enter the program on a command line, and of each
// file about to be written against the files the session reads or writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kimbo {

struct KimboState;

// What the session does with a named file.
enum class NameUse { kRead, kWritten };

// The next name of the command line at pos (NameAt: a name a script put for "@" whole,
// blanks and all), pos moving past it. Refused, with a message naming it, when the
// 80-column line did not keep it whole or it holds a control character (shown escaped):
// such a name is never used, and a refused name of a file to be written fails the run.
// nullopt when refused; empty when the line holds no further name.
std::optional<std::string> TakeName(KimboState& s, std::string_view line, int& pos, NameUse use);

// The default name of an output: the generic name up to its last non-blank, then extension.
std::string DefaultOutputName(std::string_view genericName, std::string_view extension);
// An output's name: the next name of the line (TakeName), else the default one; defaulted,
// when given, tells which. nullopt when refused.
std::optional<std::string> TakeOutputName(KimboState& s, std::string_view line, int& pos, std::string_view extension,
                                          bool* defaulted = nullptr);

// Refuses a file about to be written that is the open log, a file the session reads (the
// restart and boundary files of both datasets, the running script and its list), a
// comparison file still being written or an output of an earlier entry of the running
// script, by identity, not spelling: the message names both, and the run fails.
bool RefuseFileInUse(KimboState& s, const std::string& name);

// Refuses a file to be read (what: "Script file", "Restart file", ...) that is a folder: read,
// a folder gives no line, a script that runs nothing or an error far from its cause.
bool RefuseFolder(KimboState& s, std::string_view what, const std::string& name);

}  // namespace kimbo
