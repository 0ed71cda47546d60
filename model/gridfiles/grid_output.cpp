/*
 * Names and writes a run's grid outputs. WriteGridOutput2 checks the grids against the given
 * dimensions and the parameter block. It then writes either a raw frame or an RST2 restart, chosen
 * by the extension, and adds a grid.xyz beside it when bit 0 of xyzFlag is set. The naming helpers
 * stamp output times as zero-padded numbers, which ExtractTime reads back from RST2 or RST3 names.
 * FirstUnreachedOutput finds where a list of output times stops being usable.
 */
#include "grid_output.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "io_errors.h"
#include "keywords.h"
#include "messages.h"
#include "recordio.h"
#include "restart_write.h"

namespace landrix {

namespace {

constexpr std::size_t kNameLength = 80;

// Only the first four characters count, so ".raw" followed by padding still matches.
bool IsRawExtension(std::string_view ext) { return ext.substr(0, std::min<std::size_t>(4, ext.size())) == ".raw"; }

// At least seven digits; a negative time keeps seven characters with its sign.
std::string ZeroPaddedTime(int number) {
  // The value is taken as long long so that the most negative int still has a magnitude. Examples:
  // 250 gives "0000250", -42 gives "-000042", and 12345678 keeps all eight digits.
  const long long magnitude = std::llabs(static_cast<long long>(number));
  std::string digits = std::to_string(magnitude);
  const std::size_t width = number < 0 ? 6 : 7;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return number < 0 ? "-" + digits : digits;
}

}  // namespace

UnreachedOutput FirstUnreachedOutput(std::span<const std::int64_t> times, std::int32_t runTime) {
  UnreachedOutput u;
  // A leading time of 0 is skipped. The walk stops at the first time not above the one before it
  // or, with runTime 1 or more, at the first time beyond runTime. Example: {0, 100, 250, 250}
  // gives first 3; with runTime 200 it gives first 2 and sets beyondRunTime.
  u.first = times.empty() || times[0] != 0 ? 0 : 1;
  for (std::int64_t before = 0; u.first < times.size(); before = times[u.first], ++u.first) {
    if (times[u.first] <= before) return u;
    if (runTime >= 1 && times[u.first] > runTime) {
      u.beyondRunTime = true;
      return u;
    }
  }
  return u;
}

void MakeOutputName(std::string& out, std::string_view base, int n, int number, std::string_view ext) {
  // A ".raw" extension leaves out untouched.
  if (rio::trim_right(ext) == ".raw") return;
  // The base is a blank-padded text: n may reach into its padding.
  const auto used = static_cast<std::size_t>(std::max(n, 0));
  // Example: base "run", n 5, number 250 and ext ".rst2" give "run  -0000250.rst2".
  std::string name(base.substr(0, std::min(base.size(), used)));
  name.resize(used, ' ');
  name += '-';
  name += ZeroPaddedTime(number);
  name += rio::trim_right(ext);
  // A cut name would write a different file from the one asked for.
  if (rio::trim_right(name).size() > kNameLength)
    support::Message(1, "Output name longer than " + std::to_string(kNameLength) + " characters: " +
                            std::string(rio::trim_right(name)));
  out = rio::fixed(name, kNameLength);
}

std::string XYZFileName(std::string_view name, std::string_view ext, int number) {
  const std::string_view trimmed = rio::trim_right(name);
  // The raw file holds every frame under one name: each output time gets a grid.xyz of its
  // own, named as the time's RSU and layer files are (run.raw-0000250.grid.xyz, a series'
  // run.raw-mc3-0000250.grid.xyz).
  if (IsRawExtension(ext)) return std::string(trimmed) + "-" + ZeroPaddedTime(number) + ".grid.xyz";
  // Otherwise the last four characters are replaced: "run-0000250.rst2" becomes
  // "run-0000250.grid.xyz", and a name of four characters or fewer gives plain "grid.xyz".
  const std::size_t keep = trimmed.size() > 4 ? trimmed.size() - 4 : 0;
  return std::string(trimmed.substr(0, keep)) + "grid.xyz";
}

void WriteGridOutput2(const ModelGrids& g, int dimX, int dimY, std::string_view name, const FixedPoints& fixed,
                      const Grid<double>& erosion, const ParameterBlock& parameters,
                      const GridOutputOptions& options, RawOutput& raw) {
  // Both kinds of mismatch throw logic_error before anything is written.
  if (dimX > g.Z.extent(1) || dimY > g.Z.extent(2))
    throw std::logic_error("grid dimensions beyond the grids' extents");
  const int kx = parameters.i(pn::Domain_X);
  const int ky = parameters.i(pn::Domain_Y);
  if (kx > dimX || ky > dimY) throw std::logic_error("parameter block larger than the grid dimensions");

  if (IsRawExtension(options.ext))
    WriteRaw(g, name, fixed, erosion, {options.number, options.mask, options.deterministic, options.scale}, raw);
  else
    WriteRST2(g, name, fixed, parameters, {options.mask, options.deterministic, options.version});

  if ((options.xyzFlag & 1) != 0) {
    const XYZGeometry geometry{kx, ky, parameters.r(pn::GridXY), parameters.r(pn::East), parameters.r(pn::North)};
    WriteXYZ(g.Z, XYZFileName(name, options.ext, options.number), geometry, options.mask, g.Domain);
  }
}

void WriteGridOutput(const ModelGrids& g, std::string_view name, const FixedPoints& fixed,
                     const Grid<double>& erosion, const ParameterBlock& parameters,
                     const GridOutputOptions& options, RawOutput& raw) {
  // The full extents of Z serve as the dimensions.
  WriteGridOutput2(g, g.Z.extent(1), g.Z.extent(2), name, fixed, erosion, parameters, options, raw);
}

void ExtractTime(std::string_view name, int& time, std::string& text, int& textLength) {
  std::string upper(rio::trim_right(name));
  support::UpperCase(upper);
  const std::size_t n = upper.size();
  if (n < 4 || (upper.compare(n - 4, 4, "RST2") != 0 && upper.compare(n - 4, 4, "RST3") != 0)) {
    IOError(" Unknown filename TYPE in ExtractTime");
    return;
  }
  // The time lies between the last "-" and the five-character extension.
  const std::size_t dash = upper.rfind('-', n - 4);
  const std::size_t extStart = n >= 5 ? n - 5 : 0;
  int value = 0;
  // Example: "run-0000250.rst2" has n 16, dash 3 and extStart 11, so the digits "0000250" give
  // time 250 and textLength 7. On failure, time, text and textLength stay unchanged.
  if (dash != std::string::npos && dash + 1 <= extStart) {
    const std::string digits = upper.substr(dash + 1, extStart - (dash + 1));
    if (rio::read_from_line(digits, value) == rio::Status::Ok) {
      time = value;
      text = digits;
      textLength = static_cast<int>(digits.size());
      return;
    }
  }
  IOError(" Could not identify time in filename in ExtractTime");
}

}  // namespace landrix
