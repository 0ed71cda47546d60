#include "gridded_xyz_nodes.h"

#include <cstddef>
#include <memory>

namespace prep {

namespace {

constexpr const char* kMaskedNode = " 0 0 0 -2 0 0 0 0";

}  // namespace

bool ReadSampledElevations(const std::string& path, const XyzSampling& sampling, std::vector<double>& z,
                           std::string& error) {
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(path));
  if (!src) {
    error = "Unable to open " + path;
    return false;
  }
  rio::ListReader reader(*src);
  const std::size_t width = static_cast<std::size_t>(sampling.X - 1);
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
      const rio::Status st = c % s == 0 && r % s == 0
                                 ? reader.read(x, y, z[static_cast<std::size_t>(r / s) * width + static_cast<std::size_t>(c / s)])
                                 : reader.read_line(skipped);
      if (st != rio::Status::Ok) {
        error = reader.error_text();
        return false;
      }
    }
  }
  return true;
}

void WriteXyzNodeRecords(rio::TextWriter& out, const XyzSampling& sampling, const std::vector<double>& z,
                         std::vector<std::string>& boundary) {
  for (int i = 1; i <= sampling.X; ++i) out.line(kMaskedNode);
  std::string record;
  const double* node = z.data();
  for (int j = 2; j <= sampling.Y; ++j) {
    out.line(kMaskedNode);
    std::string& row = boundary[static_cast<std::size_t>(j - 1)];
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
