// Text restart files (RST2, versions 6 to 8): the main program's two-step read (header,
// size check, allocation, body) and the single-field readers.
#include "fuzz_session.h"
#include "grid_checks.h"
#include "restart_into.h"
#include "restart_read.h"
#include "starting_surface.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.rst2", data, size);

  // This follows the main program's steps: read the header, check the grid size, allocate grids
  // one node larger than the domain in each direction, then read the body into them with the
  // header's fixed-point count.
  fuzz::Run([&] {
    double version = 0.0;
    std::int32_t nfixed = 0;
    // A header that fails to read ends this pass before any grid is sized.
    if (!ReadRST2Header(name, version, nfixed)) return;
    ParameterBlock& p = ModelParameters();
    CheckGridDimensions(p.i(pn::Domain_X), p.i(pn::Domain_Y), name);
    ModelGrids g;
    AllocateModelGrids(g, p.i(pn::Domain_X) + 1, p.i(pn::Domain_Y) + 1, 0);
    FixedPoints& fixed = fuzz::ClearedFixedPoints();
    fixed.NFixed = nfixed;
    Window window;
    ReadRestartInto(RestartGridsOf(g), name, fixed, false, true, window, false);
  });

  // The same file again, through ReadRestart on fixed grids of 9 by 7 nodes.
  fuzz::StartProgram();
  fuzz::Run([&] { fuzz::ReadRestartOnSmallGrids(name, false, false); });

  fuzz::StartProgram();
  fuzz::Run([&] {
    support::RealHolder2D z;
    readinZRXY(z, name);
  });

  fuzz::StartProgram();
  fuzz::Run([&] {
    Grid<double> z;
    // Nodes 1..9 by 1..7, the same 8 by 6 grid that SmallModel uses.
    z.allocate(1, 9, 1, 7);
    ReadinZScalars scalars;
    FixedPoints& fixed = fuzz::ClearedFixedPoints();
    readinZ(scalars, z, name, fixed, false, false);
  });
  return 0;
}
