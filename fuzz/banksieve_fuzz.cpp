// banksieve: the flag and names on the console and the contour-bank file.
#include "program_input.h"
#include "thin_contour_banks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  fuzz::LayDownFiles(in);
  const auto answers = rio::LineSource::from_string(in.answers, "answers");
  banksieve::ThinContourBanks(*answers, fuzz::NullConsole());
  return 0;
}
