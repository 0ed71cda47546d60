// filepick: result files chosen on the command line or on the console, listed in
// "filelist.txt" beside them.
#include "file_pick.h"
#include "recordio.h"

int main(int argc, char** argv) {
  rio::install_program_signals();
  const auto answers = rio::LineSource::from_stdin();
  return filepick::RunFilePick(std::vector<std::string>(argv + 1, argv + argc), *answers, stdout);
}
