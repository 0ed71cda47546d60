// streamweb: the raw file's header and the RASTER file.
#include "extract_channel_network.h"
#include "program_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramInput in;
  if (!fuzz::SplitProgramInput(data, size, in)) return -1;
  fuzz::LayDownFiles(in);
  const auto answers = rio::LineSource::from_string(in.answers, "answers");
  streamweb::ExtractChannelNetwork(*answers, fuzz::NullConsole());
  return 0;
}
