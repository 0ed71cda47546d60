// cadharvest: the nine answers and the DXF, XYZ or RAW input they name.
#include <exception>

#include "extractor_main.h"
#include "program_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  fuzz::LayDownFiles(in);
  const auto answers = rio::LineSource::from_string(in.answers, "answers");
  cadharvest::Console console;
  try {
    cadharvest::MAIN(*answers, console);
  } catch (const std::exception&) {   // as the program's main: out of memory, above all
  }
  return 0;
}
