/*
 * Holds the shared helpers of the restart readers and ReadRestartFile, which picks text or binary
 * by the name's ending, opens the file, reads the header version and hands the stream to the body
 * reader of that version's family. Failures that cannot be survived go through EndOnFileError.
 * Value checks build refusal texts, which NothingRefused passes to IOError, and its false return
 * makes a reader stop. ReadRestartFile sets the RestartBody's version before any body runs.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "console.h"
#include "io_errors.h"
#include "keywords.h"
#include "restart_body.h"
#include "restart_upgrades.h"

namespace landrix {

NodeGrids RestartGridsOf(ModelGrids& g) {
  return NodeGrids{g.s0, g.RanField, g.Y, g.Z, g.Area, g.Direct, g.cDepth, g.SoilDepth, g.nx, g.ny};
}

// Trailing blanks are dropped first, so "a.rst2   " ends in ".rst2"; a trimmed name of five
// characters or fewer comes back whole.
std::string_view NameEnding(std::string_view name) {
  const std::string_view trimmed = rio::trim_right(name);
  return trimmed.size() <= 5 ? trimmed : trimmed.substr(trimmed.size() - 5);
}

// Only all-lower or all-upper endings match; ".Rst2" is Unsupported.
RestartKind RestartKindOf(std::string_view name) {
  const std::string_view ending = NameEnding(name);
  if (ending == ".rst2" || ending == ".RST2") return RestartKind::Text;
  if (ending == ".rst3" || ending == ".RST3") return RestartKind::Binary;
  return RestartKind::Unsupported;
}

// Thresholds are tried newest first. Anything below kVersion7, including a NaN that fails both
// comparisons, is V6.
Family FamilyOf(double version) {
  if (version >= kVersion8) return Family::V8;
  if (version >= kVersion7) return Family::V7;
  return Family::V6;
}

std::string UnsupportedRestartText(std::string_view name) {
  return std::string(rio::trim_right(name)) + " is not a supported restart file";
}

void UnsupportedRestartName(std::string_view name) { EndOnFileError(UnsupportedRestartText(name)); }

// Returns quietly when both sizes fit. Otherwise the message is followed by nx and ny, " for
// LANDRIX < ", then dimX and dimY, each as a six-wide integer, and the run ends.
void CheckRestartSize(std::string_view message, int nx, int ny, int dimX, int dimY) {
  if (nx <= dimX && ny <= dimY) return;
  std::string line(message);
  rio::put_I(line, nx, 6);
  rio::put_I(line, ny, 6);
  line += " for LANDRIX < ";
  rio::put_I(line, dimX, 6);
  rio::put_I(line, dimY, 6);
  EndOnFileError(line);
}

void WriteVersionLine(double version) {
  std::string line = "  -- LANDRIX Input File Version";
  rio::put_F(line, version, 10, 2);
  support::ConsoleWrite(line);
}

std::string Composed(std::string_view text, long a) { return rio::FreeRecord().text(text).i(a).str(); }

std::string Composed(std::string_view text, long a, long b) {
  return rio::FreeRecord().text(text).i(a).i(b).str();
}

rio::Status ReadParameterRun(rio::ListReader& in, ParameterBlock& p, int first, int count) {
  // Numbers up to 20 point at integer slots and higher numbers at real slots: first 21 with count
  // 50 maps 21..70 to reals. Count must not exceed the array's 50 targets.
  std::array<rio::Target, 50> targets;
  for (int k = 0; k < count; ++k) {
    const int number = first + k;
    if (number <= 20)
      targets[static_cast<std::size_t>(k)] = &p.i(number);
    else
      targets[static_cast<std::size_t>(k)] = &p.r(number);
  }
  // Only the first count targets go to the single read; the rest of the array is unused.
  return in.read(std::span<const rio::Target>(targets.data(), static_cast<std::size_t>(count)));
}

namespace {
constexpr std::array<std::string_view, 8> kNodeFields = {"s0", "RanField", "Y", "Z", "Area", "Direct", "cDepth",
                                                         "SoilDepth"};
std::string Refusal(std::string_view file, std::string_view what) {
  return " -- " + rio::non_finite_read_text(file, what);
}
}  // namespace

std::optional<std::string> NonFiniteParameters(std::string_view file, const ParameterBlock& p, int first, int count) {
  // Starting at max(first, 21) skips the integers, so first 1 with count 20 checks nothing. The
  // first non-finite real is reported, with its label in brackets when the trimmed label is not
  // empty.
  for (int n = std::max(first, 21); n < first + count; ++n) {
    if (std::isfinite(p.r(n))) continue;
    const std::string label(rio::trim_right(ParameterLabel(n)));
    return Refusal(file, "Parameter " + std::to_string(n) + (label.empty() ? "" : " (" + label + ")"));
  }
  return std::nullopt;
}

std::optional<std::string> NonFiniteNode(std::string_view file, std::span<const double> values, int i, int j) {
  // Only the first min(size, 8) values are scanned. A result equal to that length means all are
  // finite; otherwise k picks the field name.
  const std::size_t k = rio::first_non_finite(values.first(std::min(values.size(), kNodeFields.size())));
  if (k == std::min(values.size(), kNodeFields.size())) return std::nullopt;
  return Refusal(file, rio::node_value_text(kNodeFields[k], i, j));
}

bool NothingRefused(const std::optional<std::string>& refusal) {
  if (!refusal) return true;
  IOError(*refusal);
  return false;
}

bool PointInGrid(long i, long j, int kx, int ky) {
  const long ai = i < 0 ? -i : i;
  const long aj = j < 0 ? -j : j;
  // The sign is ignored: (-3, 2) lies in a 5 by 5 grid, while 0 never does.
  return ai >= 1 && ai <= kx && aj >= 1 && aj <= ky;
}

bool TruncateDirection(double v, std::int32_t& out) {
  // The open bounds keep exactly the values whose truncation fits 32 bits: -2147483648.9 gives
  // INT32_MIN and 2147483647.9 gives INT32_MAX. NaN fails both comparisons.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  out = static_cast<std::int32_t>(std::trunc(v));
  return true;
}

bool ReadTextHeader(rio::LineSource& src, double& version) {
  int status = 0;
  // The keyword reader yields a float, so the version keeps only float precision after widening.
  float value = 0.0f;
  support::ReadKeywordLine(src, "LANDRIX", status, &value);
  if (status < 0) {
    // A bad header leaves version untouched, and false reaches the caller only if IOError returns.
    IOError("--- FATAL ERROR --- RST2 file contains a bad header");
    return false;
  }
  version = double(value);
  return true;
}

namespace {

[[noreturn]] void OpenFailure(std::string_view trimmed) {
  EndOnFileError("Unable TO OPEN the RESTART input file #" + std::string(trimmed) + "#");
}

}  // namespace

std::optional<double> ReadRestartFile(std::string_view name, RestartBody& body) {
  const std::string trimmed(rio::trim_right(name));
  // The kind is settled before anything is opened, so an unsupported name or a folder ends the run
  // first.
  const RestartKind kind = RestartKindOf(name);
  if (kind == RestartKind::Unsupported) UnsupportedRestartName(name);
  EndIfFolder(trimmed);
  const std::string path = rio::resolve_path(trimmed);

  if (kind == RestartKind::Text) {
    // A text file is opened through the caller's kept input when one is given, so bytes kept from
    // a pipe by the header reader are read again.
    std::unique_ptr<rio::LineSource> src = body.kept ? body.kept->open(path) : rio::LineSource::open_file(path);
    if (!src) OpenFailure(trimmed);
    ShowText(" -- Opening Input RST file body = " + trimmed);
    double version = 0.0;
    // Only a bad text header that IOError survives gives nullopt, and the body is then not read.
    if (!ReadTextHeader(*src, version)) return std::nullopt;
    body.version = version;
    rio::ListReader in(*src);
    switch (FamilyOf(version)) {
      case Family::V8: ReadRST2V8(in, body); break;
      case Family::V7: ReadRST2V7(in, body); break;
      case Family::V6: ReadRST2V6(in, body); break;
    }
    return version;
  }

  // Binary files never use body.kept.
  rio::BinaryRecordReader in;
  if (!in.open(path)) OpenFailure(trimmed);
  const double version = ReadRST3Header(in);
  body.version = version;
  switch (FamilyOf(version)) {
    case Family::V8: ReadRST3V8(in, body); break;
    case Family::V7: ReadRST3V7(in, body); break;
    case Family::V6: ReadRST3V6(in, body); break;
  }
  // The file is closed even when the body stopped early after a reported error.
  in.close();
  return version;
}

}  // namespace landrix
