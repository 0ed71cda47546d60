// The header-only read of a text restart file: version, parameter block and point count.
#include "io_errors.h"
#include "restart_body.h"
#include "restart_read.h"
#include "restart_upgrades.h"

namespace landrix {
namespace {

// Reports a failed read; false when IOStop lets the caller carry on.
bool Failed(rio::Status st, std::string_view endText, std::string_view errorText) {
  // IOError may end the run. If it returns, the caller carries on with false.
  IOError(st == rio::Status::End ? endText : errorText);
  return false;
}

void ReadPointCount(rio::ListReader& in, std::int32_t& nfixed) {
  int count = 0;
  if (in.read(count) != rio::Status::Ok)
    FileLayerError("Reading the fixed-point count", in.source().name(), in.source().line_number());
  nfixed = count;
}

bool ReadBlock(rio::ListReader& in, ParameterBlock& p, int first, int count, rio::Status& st) {
  // st is handed back so Failed can tell an end of file from an error.
  st = ReadParameterRun(in, p, first, count);
  return st == rio::Status::Ok;
}

bool FiniteReals(rio::ListReader& in, const ParameterBlock& p, int count) {
  return NothingRefused(NonFiniteParameters(in.source().name(), p, 21, count));
}

bool ReadRST2ParamsV6(rio::ListReader& in, ParameterBlock& p, std::int32_t& nfixed) {
  ShowText(" -- Input V6 RST2 file");
  // Every parameter is cleared first, because version 6 supplies only 1-8 and 21-53. The leading
  // value read next is discarded.
  p.ints.fill(0);
  p.reals.fill(0.0);
  constexpr std::string_view end = "Premature end of RST2 file", error = "Error reading RST2 file";
  int ignored = 0;
  rio::Status st = in.read(ignored);
  if (st != rio::Status::Ok) return Failed(st, end, error);
  if (!ReadBlock(in, p, 1, 8, st) || !ReadBlock(in, p, 21, 33, st)) return Failed(st, end, error);
  if (!FiniteReals(in, p, 33)) return false;
  ReadPointCount(in, nfixed);
  return true;
}

bool ReadRST2ParamsV7(rio::ListReader& in, double version, ParameterBlock& p, std::int32_t& nfixed) {
  constexpr std::string_view end = " -- Premature end of RST2 file", error = " -- Error reading header of RST2 file";
  rio::Status st = rio::Status::Ok;
  if (!ReadBlock(in, p, 1, 20, st) || !ReadBlock(in, p, 21, 50, st)) return Failed(st, end, error);
  if (!FiniteReals(in, p, 50)) return false;
  std::string line;
  // Versions at or above kVersionTenNames carry ten name lines, older ones one. Each is padded or
  // cut to 80 characters by rio::fixed and stored at -1 downward.
  for (int k = 1; k <= (version >= kVersionTenNames ? 10 : 1); ++k) {
    st = in.read_line(line);
    if (st != rio::Status::Ok) return Failed(st, end, error);
    p.name(-k) = rio::fixed(line, 80);
  }
  ReadPointCount(in, nfixed);
  return true;
}

}  // namespace

// Reads only up to the fixed-point count into ModelParameters, returning false after each reported
// failure. RST3 names are declined with a console line only.
bool ReadRST2Header(std::string_view name, double& version, std::int32_t& nfixed, rio::KeptInput* kept) {
  const std::string trimmed(rio::trim_right(name));
  const std::string_view ending = NameEnding(name);
  if (ending == ".rst3" || ending == ".RST3") {
    ShowText(" Header reading with .RST3 files not supported");
    return false;
  }
  if (RestartKindOf(name) != RestartKind::Text) {
    IOError(UnsupportedRestartText(name));
    return false;
  }
  if (RefusedFolder(trimmed)) return false;
  const std::string path = rio::resolve_path(trimmed);
  std::unique_ptr<rio::LineSource> src = kept ? kept->open(path) : rio::LineSource::open_file(path);
  if (!src) {
    // The name is padded or cut to 50 characters, then trailing blanks are dropped from the whole
    // line.
    IOError(rio::trim_right(" -- Unable TO OPEN the RESTART input file " + rio::fixed(name, 50)));
    return false;
  }
  ShowText(" -- Opening Input RST file header = " + trimmed);
  if (!ReadTextHeader(*src, version)) return false;

  ParameterBlock& p = ModelParameters();
  rio::ListReader in(*src);
  // The split at kVersion7 matches FamilyOf's V6 boundary.
  const bool read = version < kVersion7 ? ReadRST2ParamsV6(in, p, nfixed) : ReadRST2ParamsV7(in, version, p, nfixed);
  if (!read) return false;
  // Upgrades apply only after a complete read of block, names and count.
  ApplyRestartUpgrades(version, p);
  return true;
}

}  // namespace landrix
