// Binary restart files (RST3, versions 6 to 8) through both body readers.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.rst3", data, size);
  for (const std::pair<bool, bool>& way : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
    fuzz::StartProgram();
    fuzz::Run([&] { fuzz::ReadRestartOnSmallGrids(name, way.first, way.second); });
  }
  return 0;
}
