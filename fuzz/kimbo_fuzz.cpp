// kimbo: command lines on the console and the files they read (restart files of every
// layout, boundary files, scripts and file lists).
#include <cctype>
#include <string>

#include "command_loop.h"
#include "program_input.h"

namespace {

bool EndsWithRst3(const std::string& name) {
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 5);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".rst3";
}

// True when a line of the text starts with a word that could be SCRIPT or COMPARE.
bool RunsOtherCommands(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::size_t k = pos;
    while (k < eol && static_cast<unsigned char>(text[k]) <= ' ') ++k;
    if (k < eol) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
      if (c == 'S' || c == 'C') return true;
    }
    pos = eol + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  // Commands name the files analyses create or replace: no name may leave the folder. A
  // slash may stand only in a binary restart file, and then no line anywhere may run a
  // script, which could take its commands or names from that file.
  bool binarySlash = false;
  for (const auto& [name, bytes] : in.files) {
    if (bytes.find('/') == std::string_view::npos) continue;
    if (!EndsWithRst3(name)) return -1;
    binarySlash = true;
  }
  if (binarySlash) {
    if (RunsOtherCommands(in.answers)) return -1;
    for (const auto& [name, bytes] : in.files)
      if (!EndsWithRst3(name) && RunsOtherCommands(bytes)) return -1;
  }
  fuzz::LayDownFiles(in);
  std::string captured;
  kimbo::Console console(in.answers, &captured);
  kimbo::StatsMain(console);
  return 0;
}
