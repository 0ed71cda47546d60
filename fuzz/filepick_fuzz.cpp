// filepick: answers on the console, or file names as arguments when the first answer line
// is "#args" (the names follow on the next line, apart by blanks).
#include <filesystem>
#include <sstream>

#include "file_pick.h"
#include "program_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  // The list is written beside the chosen files: the parent folder stays out of reach.
  if (in.answers.find("..") != std::string::npos) return -1;
  fuzz::LayDownFiles(in);
  // A subfolder to walk into, with a result file of its own.
  std::error_code ec;   // a file of the input may hold the name
  std::filesystem::create_directory("sub", ec);
  if (std::FILE* f = std::fopen("sub/a.rst2", "wb")) std::fclose(f);

  std::vector<std::string> arguments;
  std::string answers = in.answers;
  if (answers.starts_with("#args\n")) {
    const std::size_t eol = answers.find('\n', 6);
    std::istringstream words(answers.substr(6, eol == std::string::npos ? std::string::npos : eol - 6));
    for (std::string w; words >> w;) arguments.push_back(w);
    answers = eol == std::string::npos ? std::string() : answers.substr(eol + 1);
  }
  const auto source = rio::LineSource::from_string(answers, "answers");
  filepick::RunFilePick(arguments, *source, fuzz::NullConsole());
  return 0;
}
