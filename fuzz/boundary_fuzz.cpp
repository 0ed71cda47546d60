// Boundary files: the main program's header read, size check, allocation and full read;
// region files, checked against the model's grid and unchecked into a mask.
#include "boundary_files.h"
#include "fuzz_session.h"
#include "grid_checks.h"
#include "region_files.h"
#include "starting_surface.h"

using namespace landrix;

// Reads one input as a boundary file and then twice as a region file, once checked and once
// unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.bnd", data, size);
  fuzz::Run([&] {
    ParameterBlock& p = ModelParameters();
    // The header read is given the domain sizes held in the parameter block; the check, the
    // allocation and the full read then all use those same values.
    ReadBoundaryHeader(name, p.i(pn::Domain_X), p.i(pn::Domain_Y));
    CheckGridDimensions(p.i(pn::Domain_X), p.i(pn::Domain_Y), name);
    ModelGrids g;
    // The mask grids get one more row and one more column than the domain.
    AllocateMaskGrids(g, p.i(pn::Domain_X) + 1, p.i(pn::Domain_Y) + 1);
    FixedPoints& fixed = fuzz::ClearedFixedPoints();
    RegionList regions;
    Window window;
    InputBoundaries(name, g.Domain, p.i(pn::Domain_X), p.i(pn::Domain_Y), fixed, regions, kRegionListCapacity,
                    g.Region, window);
    KeepOffLowerBoundaries(g, p.i(pn::Domain_X), p.i(pn::Domain_Y), window);
  });

  const std::string region = fuzz::WriteInput("in.rgn", data, size);
  fuzz::StartProgram();
  fuzz::Run([&] {
    Grid<std::int32_t> r;
    // The checked read is given a grid allocated with bounds 1, 9, 1, 7 and is told the size 8 by
    // 6.
    r.allocate(1, 9, 1, 7);
    int status = 0;
    ReadRegionFile(region, r, 8, 6, status);
  });
  fuzz::StartProgram();
  fuzz::Run([&] {
    support::LogicalHolder2D mask;
    int status = 0;
    // The unchecked read gets a holder allocated at 2, 8, 2, 6 and no grid size.
    support::AllocateHolder(mask, 2, 8, 2, 6, status);
    ReadRegionFileNoCheck(region, mask, status);
  });
  return 0;
}
