/*
 * Reads a gridded XYZ file again and writes the node records of a starting grid from it.
 * ReadSampledElevations walks the file in its own listing order, turns each point's place into
 * spacings p east and q north of the south-west point, and stores every kept point's elevation in
 * a flat array. WriteXyzNodeRecords then takes that array in order from node (2, 2). Both calls
 * need the same sampling, and boundary must hold Y rows of at least X characters.
 */
#include "gridded_xyz_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace prep {

namespace {

constexpr const char* kMaskedNode = " 0 0 0 -2 0 0 0 0";

}  // namespace

bool OnGridLine(double v, double origin, double steps, double d) {
  // For example, with d = 10 and steps = 3 the target is origin + 30 and the tolerance is 3e-5;
  // with steps = 0 the tolerance is one spacing's 1e-5.
  return std::fabs(v - (origin + steps * d)) <= 1e-6 * d * std::max(1.0, std::fabs(steps));
}

std::string OffGridText(double x, double y, const std::string& file, long line, double d) {
  return "Point " + rio::free_real64_exact(x) + " " + rio::free_real64_exact(y) + " at line " + std::to_string(line) +
         " of " + file + " is off the grid of spacing " + rio::free_real64_exact(d) + " its first points give";
}

bool ReadSampledElevations(const std::string& path, const XyzSampling& sampling, std::vector<double>& z,
                           std::string& error) {
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(path));
  if (!src) {
    error = "Unable to open " + path;
    return false;
  }
  rio::ListReader reader(*src);
  const std::size_t width = static_cast<std::size_t>(sampling.X - 1);
  // The array is zero-filled, so a node that no kept point reaches keeps 0.0.
  z.assign(width * static_cast<std::size_t>(sampling.Y - 1), 0.0);
  // The file's own order: rows of x for an x-first file, columns of y otherwise.
  const int outer = sampling.xRunsFirst ? sampling.pointsY : sampling.pointsX;
  const int inner = sampling.xRunsFirst ? sampling.pointsX : sampling.pointsY;
  const int s = sampling.step;
  std::string skipped;
  double x = 0.0, y = 0.0;
  for (int o = 0; o < outer; ++o) {
    for (int n = 0; n < inner; ++n) {
      const int c = sampling.xRunsFirst ? n : o;
      const int r = sampling.xRunsFirst ? o : n;
      // Spacings east and north of the south-west point.
      const int p = sampling.xFalls ? sampling.pointsX - 1 - c : c;
      const int q = sampling.yFalls ? sampling.pointsY - 1 - r : r;
      // With step 2, p = 4 and q = 2 are kept at index 1 * width + 2; p = 4 and q = 3 are skipped.
      const bool kept = p % s == 0 && q % s == 0;
      const rio::Status st =
          kept ? reader.read(x, y, z[static_cast<std::size_t>(q / s) * width + static_cast<std::size_t>(p / s)])
               : reader.read_line(skipped);
      // Any status other than Ok, the file's end included, fails the read.
      if (st != rio::Status::Ok) {
        error = reader.error_text();
        return false;
      }
      // A starting file carries no value that a reader would refuse.
      if (kept && !std::isfinite(z[static_cast<std::size_t>(q / s) * width + static_cast<std::size_t>(p / s)])) {
        error = rio::non_finite_read_text(path, "line " + std::to_string(src->line_number()));
        return false;
      }
      // The file may have changed since it was chosen: a point is never put elsewhere.
      if (kept && !(OnGridLine(x, sampling.west, p, sampling.spacing) &&
                    OnGridLine(y, sampling.south, q, sampling.spacing))) {
        error = OffGridText(x, y, path, src->line_number(), sampling.spacing);
        return false;
      }
    }
  }
  return true;
}

void WriteXyzNodeRecords(rio::TextWriter& out, const XyzSampling& sampling, const std::vector<double>& z,
                         std::vector<std::string>& boundary) {
  // Row 1 is all masked. Each later row then opens with its masked column 1.
  for (int i = 1; i <= sampling.X; ++i) out.line(kMaskedNode);
  std::string record;
  const double* node = z.data();
  for (int j = 2; j <= sampling.Y; ++j) {
    out.line(kMaskedNode);
    std::string& row = boundary[static_cast<std::size_t>(j - 1)];
    // The node pointer advances once per node, which matches the layout (j - 2) * (X - 1) + (i -
    // 2) that ReadSampledElevations filled.
    for (int i = 2; i <= sampling.X; ++i, ++node) {
      if (*node > -1.0) {
        record = " 0 0 0 ";
        record += rio::free_real64_exact(*node);
        record += " 0 0 0 0";
        out.line(record);
        row[static_cast<std::size_t>(i - 1)] = '*';
      } else {
        out.line(kMaskedNode);
      }
    }
  }
}

}  // namespace prep
