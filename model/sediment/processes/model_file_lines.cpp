/*
 * Holds the non-template helpers of the model-file readers: opening a region model file with the
 * caller's own messages, and loading the region mask of a line. Both end the run on failure
 * instead of reporting it back.
 */
#include "model_file_lines.h"

#include "holders.h"
#include "io_errors.h"
#include "recordio.h"
#include "region_files.h"

namespace landrix {

void OpenModelFile(RegionModelFile& file, std::string_view name, std::string_view askedBy,
                   std::string_view missingText, std::string_view opened, std::string_view badHeader) {
  // A missing file ends the run before the "opened" message. A bad header is refused only after
  // that message has been printed.
  const RegionModelFile::OpenResult r = file.Open(name);
  if (r == RegionModelFile::OpenResult::NotFound) EndOnMissingFile(std::string(missingText) + file.Name(), askedBy);
  support::Message(0, opened);
  if (r == RegionModelFile::OpenResult::BadHeader) support::Message(1, file.HeaderRefusal(badHeader));
}

void ReadRegionMask(const RegionModelFile& file, const ModelFileLine& line, std::string_view regionFile,
                    grid::Grid<std::int32_t>& mask, int nx, int ny, const ParameterBlock& p, int& status) {
  const support::EndLead lead = ReadingNamedFile(file, line, regionFile, "Error opening region file ", "region file");
  // The mask is allocated only on the first line; later lines reuse the same grid.
  if (!mask.allocated() && !mask.allocate(1, nx, 1, ny)) support::AllocationError("mask", "ReadRegionFile");
  ReadRegionFile(regionFile, mask, p.i(pn::Domain_X), p.i(pn::Domain_Y), status);
}

}  // namespace landrix
