// bankraster: its restart readers (RST2 and RST3 of every version) and the thinned bank file.
#include <exception>

#include "bankraster.h"
#include "messages.h"
#include "program_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  fuzz::LayDownFiles(in);
  const auto answers = rio::LineSource::from_string(in.answers, "answers");
  bankraster::Console con(*answers, fuzz::NullConsole());
  try {
    bankraster::RasteriseContourBanks(con);
  } catch (const support::ProgramExit&) {
  } catch (const std::exception&) {   // as the program's main: out of memory, above all
  }
  return 0;
}
