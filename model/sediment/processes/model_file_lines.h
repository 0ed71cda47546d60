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

// Opens the file. A missing file is reported at missingLevel with missingText + the name
// (false back when the run goes on); then `opened` at level 0; a header without the
// product word ends the run with badHeader + the name.
bool OpenModelFile(RegionModelFile& file, std::string_view name, int missingLevel, std::string_view missingText,
                   std::string_view opened, std::string_view badHeader);

// Hands every body line to onLine; a line that cannot be read is reported (unreadable +
// the file name, then the line, level 4) and passed over. Closes the file.
template <class OnLine>
void EachBodyLine(RegionModelFile& file, std::string_view unreadable, OnLine onLine) {
  ModelFileLine line;
  for (;;) {
    const rio::Status st = file.Next(line);
    if (st == rio::Status::End) break;
    if (st == rio::Status::Error) {
      support::Message(4, std::string(unreadable) + file.Name());
      support::Message(4, line.text);
      continue;
    }
    onLine(line);
  }
  file.Close();
}

// Ends the run with the file error for a line whose values cannot be read.
[[noreturn]] void EndOnUnreadLine(const RegionModelFile& file, const ModelFileLine& line);

// Reads the line's values behind its last word taken; values the line does not hold end
// the run with the file error (readers that do not check their read).
void ReadLineValuesOrEnd(const RegionModelFile& file, const ModelFileLine& line, std::span<const LineTarget> targets);

// The region mask of a line: the region file read into mask (nx by ny, allocated on first
// use), sized against Domain_X by Domain_Y.
void ReadRegionMask(std::string_view regionFile, grid::Grid<std::int32_t>& mask, int nx, int ny,
                    const ParameterBlock& Sim_Parameters, int& status);

}  // namespace landrix
