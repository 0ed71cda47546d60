/*
 * Reads the two depth-reduction coefficients: skips four lines, then reads c1 and c2 free-form.
 * Non-finite values, leftover items or further lines end the run with the file errors.
 */
#include "erosion_file.h"

#include <cmath>
#include <string>

#include "io_errors.h"
#include "recordio.h"
#include "unread_values.h"

namespace landrix {

void ReadErosionDepthCoefficients(std::string_view file, double& c1, double& c2) {
  // Trailing blanks are trimmed before the folder check and path resolution.
  const std::string name(rio::trim_right(file));
  EndIfFolder(name);
  auto source = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!source) FileLayerError("Opening the erosion model file", name, 0);
  rio::ListReader in(*source);
  std::string skipped;
  // Any of the first four lines that is missing ends the run, reporting the line reached.
  for (int k = 0; k < 4; ++k)
    if (in.read_line(skipped) != rio::Status::Ok)
      FileLayerError("Reading the erosion model file", name, source->line_number());
  if (in.read(c1, c2) != rio::Status::Ok)
    FileLayerError("Reading c1 and c2 of the erosion model file", name, source->line_number());
  if (!std::isfinite(c1) || !std::isfinite(c2))
    EndOnNonFinite(name, "c1 and c2, line " + std::to_string(source->line_number()));
  RefuseItemsLeft(in, name, "the file holds c1 and c2 (from line 5 on) and nothing more");
  RefuseLinesAfter(in, name, "c1 and c2");
}

}  // namespace landrix
