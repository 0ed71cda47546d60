// The setup file's keyword lines, read whole and checked before any of them is carried out:
// a run either takes every line as written or ends before it writes anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace landrix {

enum SetupKeyword { kOutput = 1, kEcho, kNoEcho, kPauseAtEnd, kNoThreads, kXyzFile, kEchoIncr, kOutputBin, kRstOverwrite };

struct SetupLine {
  std::string typed;   // tabs read as blanks
  std::string upper;   // upper-cased copy
  int number = 0;      // line number in the file
  int keyword = 0;     // SetupKeyword
  int pos = 1;         // 1-based, after the keyword
};

// The keyword lines of the setup file `name` (comments and blank lines passed over). A folder
// in its place, a file that cannot be opened, a line that cannot be read and a line that
// cannot be carried out as written end the run, naming the file and the line.
std::vector<SetupLine> ReadSetupLines(const std::string& name);

// The word after the keyword as typed (the echo file's name); empty when there is none.
std::string SetupArgument(const SetupLine& line);
// Ends the run: line `line` of the setup file `name` cannot be carried out (`why`), after `lead`.
[[noreturn]] void RefuseSetupLine(const std::string& name, const SetupLine& line, std::string_view lead,
                                  std::string_view why);
// The echo file an ECHO or ECHO_INCR line names (for ECHO_INCR the first free numbered name);
// empty for ECHO without a name.
std::string EchoFileName(const SetupLine& line);
// The refusal of an echo file that cannot be opened.
inline constexpr std::string_view kEchoNotOpened = "Cannot OPEN the echo file";
std::string EchoNotOpened(std::string_view name);
// The thread count of a NO_THREADS line; false when its word is no whole number.
bool ReadThreadCount(const SetupLine& line, int& threads);

}  // namespace landrix
