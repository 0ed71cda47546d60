// bankraster: contour banks burnt into a restart grid. Five answers (restart file, thinned
// bank file, restricted-direction file, RASTER file, new restart file); writes the
// restricted-direction file, the centimetre RASTER file, "elev.tst" and a version-7.04
// restart file of the burnt elevations.
#pragma once

#include "bankraster_console.h"

namespace bankraster {

// The output of the burn-in's debug dump, in the current folder.
inline constexpr const char* kElevTstName = "elev.tst";

// The whole program; ends through Console::stop (status 0 after a normal end, 1 after any
// failure).
[[noreturn]] void RasteriseContourBanks(Console& con);

}  // namespace bankraster
