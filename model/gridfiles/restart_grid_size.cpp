// A look at a restart file's grid size without reading it into the model.
#include <memory>
#include <vector>

#include "keywords.h"
#include "restart_body.h"
#include "restart_read.h"
#include "rst3_header.h"

namespace landrix {

namespace {

// The reason given when the part of the block that holds the grid size cannot be read in full.
constexpr std::string_view kShortBlock = "its parameter block cannot be read";

// Failures come back as zeros and a reason instead of ending the run. The whole parameter block is
// read before the size is trusted: version 6 skips one leading value and reads 1-8 and 21-53,
// later versions read 1-20 and 21-70.
RestartGridSize TextGridSize(const std::string& path) {
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(path);
  if (!src) return {0, 0, "it cannot be opened"};
  int status = 0;
  float version = 0.0f;
  support::ReadKeywordLine(*src, "LANDRIX", status, &version);
  if (status < 0) return {0, 0, "its first line is not a LANDRIX header with a version"};
  rio::ListReader in(*src);
  ParameterBlock p;
  int ignored = 0;
  // The whole block, as the reader takes it: a file cut within it is not a restart.
  const bool v6 = FamilyOf(double(version)) == Family::V6;
  const bool read = v6 ? in.read(ignored) == rio::Status::Ok && ReadParameterRun(in, p, 1, 8) == rio::Status::Ok &&
                             ReadParameterRun(in, p, 21, 33) == rio::Status::Ok
                       : ReadParameterRun(in, p, 1, 20) == rio::Status::Ok &&
                             ReadParameterRun(in, p, 21, 50) == rio::Status::Ok;
  if (!read) return {0, 0, std::string(kShortBlock)};
  return {p.i(pn::Domain_X), p.i(pn::Domain_Y), {}};
}

RestartGridSize BinaryGridSize(const std::string& path) {
  rio::BinaryRecordReader in;
  if (!in.open(path)) return {0, 0, "it cannot be opened"};
  const RST3Header h = ParseRST3Header(in);
  if (h.status != rio::Status::Ok) return {0, 0, std::string(h.failedRead) + " failed"};
  // The first integer record: parameters 1 to 6.
  std::vector<std::uint8_t> rec;
  // Only the first integer record is read. At least 12 bytes means all six of its values are
  // present.
  if (in.next(rec) != rio::Status::Ok || rec.size() < 12) return {0, 0, std::string(kShortBlock)};
  // The grid size is the third and fourth 16-bit values, at bytes 4 and 6.
  return {rio::get_i16le(rec, 4), rio::get_i16le(rec, 6), {}};
}

}  // namespace

RestartGridSize ReadRestartGridSize(std::string_view name) {
  const std::string path = rio::resolve_path(rio::trim_right(name));
  switch (RestartKindOf(name)) {
    case RestartKind::Text: return TextGridSize(path);
    case RestartKind::Binary: return BinaryGridSize(path);
    case RestartKind::Unsupported: break;
  }
  // An unsupported name is reported as a reason, not ended with an error.
  return {0, 0, "its name ends in neither .rst2 nor .rst3"};
}

}  // namespace landrix
