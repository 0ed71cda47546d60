// The scratch files "fil.bin", "dir.bin", "mas.bin" (16-bit) and "cou.bin" (32-bit): one
// fixed-length record per row, row 1 first, little-endian, no framing.
#pragma once

#include <string>

#include "channel_grids.h"
#include "channel_pipeline.h"

namespace streamweb {

const char* ScratchFileName(ScratchFile f);

// Creates or replaces the file with the grid's present contents; false when that fails.
bool WriteScratchFile(const std::string& path, ScratchFile f, const ChannelGrids& g);

}  // namespace streamweb
