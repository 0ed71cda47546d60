// Helpers shared by the readers of the process models' model files: opening with the
// reader's own messages, walking the lines of one section, the region mask of a line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "grid.h"
#include "messages.h"
#include "model_parameters.h"
#include "region_model_file.h"

namespace landrix {

// Opens the file. A file that cannot be opened ends the run with missingText + the name and
// what asked for it (askedBy, as AskedByMode gives it); then `opened` at level 0; a header
// without the product word ends the run with badHeader + the name.
void OpenModelFile(RegionModelFile& file, std::string_view name, std::string_view askedBy,
                   std::string_view missingText, std::string_view opened, std::string_view badHeader);

// Hands every body line to onLine, then closes the file.
template <class OnLine>
void EachBodyLine(RegionModelFile& file, OnLine onLine) {
  ModelFileLine line;
  while (file.Next(line)) onLine(line);
  file.Close();
}

// The region mask of a line: the region file read into mask (nx by ny, allocated on first
// use), sized against Domain_X by Domain_Y. A region file that cannot be opened or read ends
// the run naming it and the line.
void ReadRegionMask(const RegionModelFile& file, const ModelFileLine& line, std::string_view regionFile,
                    grid::Grid<std::int32_t>& mask, int nx, int ny, const ParameterBlock& Sim_Parameters, int& status);

}  // namespace landrix
