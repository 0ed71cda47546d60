/*
 * Writes raw frames and grid.xyz files. WriteRaw checks the grids' extents and values before
 * opening anything. On a file's first frame it writes the header and the line record. Every frame
 * then gets a time line, a newgrid line and one Grid record per node, with j in the outer loop and
 * i in the inner one. RawOutput carries the name of the last file written, the parameter block and
 * the coordinate ranges between calls. WriteXYZ writes x, y and elevation for each node.
 */
#include "raw_output.h"

#include <algorithm>

#include "channel_indicator.h"
#include "console.h"
#include "fixed_fields.h"
#include "io_errors.h"
#include "output_checks.h"
#include "output_extents.h"

namespace landrix {

namespace {

// Text that would run past column 132 is dropped.
constexpr int kHeaderLength = 132;
// The names follow the column order of FormatRawNode: erosion, z, ran, indicator, area, direct,
// slope, inside.
constexpr std::string_view kVarList = "erosion,Elevation,random,gully,Area,directions,Slope,Domain";

[[noreturn]] void RawWriteFailed(std::string_view path) {
  EndOnFileError(NamedText("Terminal error during writing of the raw file", path));
}

// Literal texts keep their blanks; only number fields lose their leading ones.
void PlaceText(std::string_view text, std::string& header, int& position) {
  for (char c : text) {
    if (position > kHeaderLength) break;
    header[static_cast<std::size_t>(position - 1)] = c;
    ++position;
  }
}

void PlaceField(std::string_view field, std::string& header, int& position) {
  // AppendHeaderField reports the last position it filled, so the next text starts just after it;
  // an empty field advances nothing.
  int last = position - 1;
  AppendHeaderField(field, header, position, last);
  position = last + 1;
}

std::string RawHeader(int scale, const std::array<double, 2>& x, const std::array<double, 2>& y) {
  std::string header(kHeaderLength, ' ');
  int pos = 1;
  PlaceText("par scale=", header, pos);
  // The number field's leading blanks are dropped, so the scale follows "scale=" directly.
  PlaceField(rio::I(scale, 5), header, pos);
  PlaceText(" er=", header, pos);
  PlaceField(rio::F(x[0], 15, 3), header, pos);
  PlaceText(",", header, pos);
  PlaceField(rio::F(x[1], 15, 3), header, pos);
  PlaceText(" nr=", header, pos);
  PlaceField(rio::F(y[0], 15, 3), header, pos);
  PlaceText(",", header, pos);
  PlaceField(rio::F(y[1], 15, 3), header, pos);
  PlaceText(" var=", header, pos);
  PlaceText(kVarList, header, pos);
  return header;
}

struct RawNode {
  double erosion, z, ran, indicator, area, slope;
  int direct, inside;
};

void FormatRawNode(FieldRecord& rec, const RawNode& v) {
  rec.clear();
  // A fixed-width record; a value too wide for its field sets overflowed(), and the fallback
  // record is written instead.
  rec.text("Grid").text(" ").E(v.erosion, 11, 4).text(" ").E(v.z, 11, 4).text(" ").F(v.ran, 4, 1);
  rec.text(" ").E(v.indicator, 11, 4).text(" ").ITrunc(v.area, 5).text(" ").I(v.direct, 2);
  rec.text(" ").E(v.slope, 11, 4).text(" ").I(v.inside, 1);
}

// The same eight values in the same order, as a free-form record.
std::string RawFallback(const RawNode& v) {
  return FallbackRecord({v.erosion, v.z, v.ran, v.indicator, v.area, static_cast<long long>(v.direct), v.slope,
                         static_cast<long long>(v.inside)});
}

}  // namespace

// Leading blanks are trimmed, and writing stops at the header's length; last ends on the final
// character written, or at position - 1 when nothing is written.
void AppendHeaderField(std::string_view field, std::string& header, int position, int& last) {
  const std::string_view f = rio::trim_left(field);
  const int length = static_cast<int>(header.size());
  last = position - 1;
  for (char c : f) {
    if (last + 1 > length) break;
    ++last;
    header[static_cast<std::size_t>(last - 1)] = c;
  }
}

void WriteRaw(const ModelGrids& g, std::string_view name, const FixedPoints& fixed, const Grid<double>& erosion,
              const RawFrameOptions& options, RawOutput& raw) {
  // The block is copied into raw, so the frame uses the parameters as they stand at this write.
  raw.parameters = ModelParameters();
  const ParameterBlock& p = raw.parameters;
  const int kx = p.i(pn::Domain_X);
  const int ky = p.i(pn::Domain_Y);
  // A grid that does not hold the kx by ky nodes of Domain_X and Domain_Y throws logic_error
  // before the file is touched.
  for (const auto* grid : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &erosion})
    RequireNodes(*grid, kx, ky, "of the raw output");
  RequireNodes(g.Direct, kx, ky, "Direct");
  RequireNodes(g.Domain, kx, ky, "Domain");

  const std::string path(rio::trim_right(name));
  // A frame the file could not carry is never begun.
  const OutputGrid carried[] = {{"erosion", &erosion, false}, {"elevation", &g.Z},  {"random field", &g.RanField},
                                {"channel state", &g.Y},      {"area", &g.Area},    {"slope", &g.s0}};
  RequireFiniteOutput(carried, kx, ky, options.mask ? &g.Domain : nullptr, path);
  // The first frame of a file comes with its header and replaces an earlier file whole (a
  // raw file without its header cannot be read); later frames are appended to it.
  const bool first = raw.name != path;
  rio::TextWriter file;
  if (!(first ? file.open_whole(path) : file.open(path, true)))
    FileLayerError("Opening the raw output file", path, 0);
  if (first) {
    raw.Reset();
    const double grid = p.r(pn::GridXY);
    // Example: East 1000, kx 40 and GridXY 10 give xrange {1000, 1400}.
    raw.xrange = {p.r(pn::East), p.r(pn::East) + kx * grid};
    raw.yrange = {p.r(pn::North), p.r(pn::North) + ky * grid};
    file.line(RawHeader(options.scale, raw.xrange, raw.yrange));
    file.line("line" + rio::I(kx, 4) + rio::I(ky, 4));
  }
  file.line("time" + rio::I(options.number, 10));
  file.line("newgrid");

  Grid<double> indicator;
  ComputeChannelIndicator(p, {g.Y, g.Area, g.s0, g.Domain, fixed, options.mask, options.deterministic}, indicator);

  const ProgramParameters& program = Program();
  FieldRecord rec;
  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      const bool inside = Active(g.Domain(i, j));
      // A masked node gets a fixed record of zeros with direction 5, keeping only its erosion
      // value.
      if (options.mask && !inside) {
        rec.clear();
        rec.text("Grid 0 0 0 0 0 5 ").E(erosion(i, j), 11, 4).text(" 0");
        file.line(rec.str());
        continue;
      }
      const RawNode v{erosion(i, j),
                      g.Z(i, j),
                      g.RanField(i, j),
                      indicator(i, j),
                      g.Area(i, j) * program.areaScale,
                      g.s0(i, j) * program.lengthScale,
                      g.Direct(i, j),
                      inside ? 1 : 0};
      FormatRawNode(rec, v);
      file.line(rec.overflowed() ? RawFallback(v) : rec.str());
    }
  }
  // A frame is in the file whole or not at all.
  if (!file.close()) RawWriteFailed(path);
  // Recorded only after a successful close, so the next call to the same path appends its frame.
  raw.name = path;
  ShowText("Raw file " + path + " output");
}

void WriteXYZ(const Grid<double>& Z, std::string_view name, const XYZGeometry& geo, bool mask,
              const Grid<std::int32_t>& Domain) {
  RequireNodes(Z, geo.kx, geo.ky, "Z");
  if (mask) RequireNodes(Domain, geo.kx, geo.ky, "Domain");

  const std::string path(rio::trim_right(name));
  const OutputGrid carried[] = {{"elevation", &Z}};
  RequireFiniteOutput(carried, geo.kx, geo.ky, mask ? &Domain : nullptr, path);
  rio::TextWriter out;
  if (!out.open_whole(path)) EndOnFileError(NamedText("Unable TO OPEN a XYZ output file", path));
  for (int j = 1; j <= geo.ky; ++j) {
    // Example: North 500, GridXY 10 and j = 3 give y = 520.
    const double y = geo.North + (j - 1) * geo.GridXY;
    for (int i = 1; i <= geo.kx; ++i) {
      rio::FreeRecord rec;
      rec.d_exact(geo.East + (i - 1) * geo.GridXY).d_exact(y);
      // A masked node gets the elevation -2 of the gridded-XYZ no-data record.
      if (mask && !Active(Domain(i, j)))
        rec.text(" -2");
      else
        rec.d_exact(Z(i, j));
      out.line(rec.str());
    }
  }
  // The buffered file shows a failed write only when it is closed.
  if (!out.close())
    EndOnFileError(NamedText("Unable TO write to the XYZ output file at (" + std::to_string(geo.kx) + "," +
                                 std::to_string(geo.ky) + ")",
                             path));
}

}  // namespace landrix
