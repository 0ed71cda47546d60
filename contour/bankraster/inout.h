// Restart files as bankraster reads them (RST2 text and RST3 binary, versions 6 to 8, six
// values per node) and the version-7.04 RST2 file it writes.
#pragma once

#include <string_view>

#include "bankraster_console.h"
#include "gridsize1.h"
#include "recordio.h"

namespace bankraster {

// The column of the last character of the first blank-delimited word among the first
// `length` characters of the name; 0 when they are all blank.
int TokenEnd(std::string_view name, int length = 80);

// Reads the restart file into the state, prints the version line and applies the version
// adjustments. Every failure prints its line and ends the program.
void ReadRestart(Console& con, std::string_view name, RestartState& state);

// "  -- LANDRIX InputFile Version " and the version, format (A31,F10.2).
std::string VersionLine(double version);

// The new restart file, version 7.04: header, parameters, names, fixed points, six values
// per node.
void WriteRestart704(rio::TextWriter& out, const RestartState& state);

}  // namespace bankraster
