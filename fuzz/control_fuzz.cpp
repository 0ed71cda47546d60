// The control file of the termination criteria, required and optional.
#include "fuzz_session.h"
#include "termination.h"

using namespace landrix;

// Each input is read twice, as an optional and then as a required control file, with the run time
// set to -3 or -4 respectively.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.ctl", data, size);
  for (const bool required : {false, true}) {
    fuzz::StartProgram();
    // Fresh state for each pass.
    ResetTermination();
    ModelParameters().i(pn::RunTime) = required ? -4 : -3;
    ModelParameters().name(pn::Control) = fuzz::FileField(name);
    fuzz::Run([&] { ReadControlFile(required); });
  }
  return 0;
}
