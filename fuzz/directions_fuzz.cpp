// The restricted-direction file of the contour-bank rasteriser, for a grid of 8 by 6.
#include "fuzz_session.h"
#include "restricted.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.dir", data, size);
  fuzz::Run([&] {
    ParameterBlock p = DefaultParameters();
    p.i(pn::Domain_X) = 8;
    p.i(pn::Domain_Y) = 6;
    p.name(pn::Directions) = fuzz::FileField(name);
    AllowDirFlags allow;
    ReadRestrictedDirections(p, allow);
  });
  return 0;
}
