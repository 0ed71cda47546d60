/*
 * Writes an RST2 text restart file: a header line with the product word and version, the parameter
 * block, the fixed points, then one record per node, i running fastest within each j. Size,
 * parameter and finite-value checks all run before the file is opened, so a failed check leaves no
 * file. Node records use fixed-width fields, and a node that overflows them is written through
 * FallbackRecord after a notice. WideRestartRecords chooses wider records, which scale s0 and Area
 * and write Area as a real.
 */
#include "restart_write.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "channel_indicator.h"
#include "console.h"
#include "fixed_fields.h"
#include "io_errors.h"
#include "logs.h"
#include "output_checks.h"
#include "output_extents.h"
#include "recordio.h"

namespace landrix {

namespace {

// Written for each node outside Domain when masking: eight values like a node record, all 0 but
// the direction field.
constexpr std::string_view kMaskedNode = "0 0 0 0 0 5 0 0";

void WriteParameterBlock(rio::TextWriter& out, const ParameterBlock& p, const std::array<double, 50>& scale) {
  std::string line;
  for (int k = 0; k < 20; ++k) {
    rio::put_I(line, p.ints[static_cast<std::size_t>(k)], 10);
    // Six integers per line, so the 20 integers take lines of 6, 6, 6 and 2.
    if (k % 6 == 5 || k == 19) {
      out.line(line);
      line.clear();
    }
  }
  for (int k = 0; k < 50; ++k) {
    const auto n = static_cast<std::size_t>(k);
    // Each real is written times its scale entry, five to a line, so the 50 reals take ten lines.
    rio::put_E_lettered(line, p.reals[n] * scale[n], 16, 8);
    if (k % 5 == 4) {
      out.line(line);
      line.clear();
    }
  }
  for (const std::string& name : p.names) out.line(rio::fixed(name, 80));
}

void WriteFixedPoints(rio::TextWriter& out, const FixedPoints& fixed) {
  const std::size_t capacity = std::min(fixed.FixedI.size(), fixed.FixedJ.size());
  // A count beyond either list would index past its end, so it throws before any pair is read from
  // the lists.
  if (fixed.NFixed < 0 || static_cast<std::size_t>(fixed.NFixed) > capacity)
    throw std::logic_error("fixed-point count outside its lists: " + std::to_string(fixed.NFixed));
  out.line(rio::FreeRecord().i(fixed.NFixed).str());
  for (std::size_t n = 0; n < static_cast<std::size_t>(fixed.NFixed); ++n)
    out.line(rio::FreeRecord().i(fixed.FixedI[n]).i(fixed.FixedJ[n]).str());
}

// The eight node values as the record carries them.
struct NodeValues {
  double s0, ran, indicator, z, area;
  int direct;
  double cdepth, soil;
};

void FormatNode(FieldRecord& rec, const NodeValues& v, bool wide) {
  rec.clear();
  rec.text(" ").ELettered(v.s0, 9, 4).text(" ").F(v.ran, 6, 4).text(" ").F(v.indicator, 6, 4);
  rec.text(" ").ELettered(v.z, 16, 10).text(" ");
  // Wide records hold Area as a 16-wide real; narrow ones truncate it to an integer in 10
  // characters.
  if (wide)
    rec.ELettered(v.area, 16, 10).text("  ");
  else
    rec.ITrunc(v.area, 10).text(" ");
  rec.I(v.direct, 2).text(" ").ELettered(v.cdepth, 10, 4).text(" ").ELettered(v.soil, 10, 4).text(" ");
}

// The record that replaces a node whose fixed fields overflow: every value readable.
std::string FallbackNode(const NodeValues& v) {
  return FallbackRecord(
      {v.s0, v.ran, v.indicator, v.z, v.area, static_cast<long long>(v.direct), v.cdepth, v.soil});
}

void NoticeFieldOverflow(std::string_view path) {
  ShowText(" -- Recoverable error : DATA too big for field");
  ShowText(FileNameLine(rio::trim_right(path.substr(0, std::min<std::size_t>(50, path.size())))));
}

}  // namespace

bool WideRestartRecords(const ParameterBlock& p) {
  // Wide when erosion or runoff mode is 20 or more, or DinfinityDirections holds for the direction
  // mode.
  return p.i(pn::ModeErode) >= 20 || p.i(pn::ModeRunoff) >= 20 || DinfinityDirections(p.i(pn::ModeDir));
}

void WriteRST2(const ModelGrids& g, std::string_view name, const FixedPoints& fixed,
               const ParameterBlock& parameters, const RestartWriteOptions& options) {
  const int kx = parameters.i(pn::Domain_X);
  const int ky = parameters.i(pn::Domain_Y);
  for (const auto* grid : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth})
    RequireNodes(*grid, kx, ky, "of the restart output");
  RequireNodes(g.Direct, kx, ky, "Direct");
  if (options.mask) RequireNodes(g.Domain, kx, ky, "Domain");

  const std::string path(rio::trim_right(name));
  // Checked before the file is opened: a value the file could not carry leaves no file.
  RequireWritableParameters(parameters, Program().scale, path);
  const OutputGrid carried[] = {{"slope", &g.s0},        {"random field", &g.RanField}, {"channel state", &g.Y},
                                {"elevation", &g.Z},     {"area", &g.Area},             {"channel depth", &g.cDepth},
                                {"soil depth", &g.SoilDepth}};
  RequireFiniteOutput(carried, kx, ky, options.mask ? &g.Domain : nullptr, path);
  rio::TextWriter out;
  if (!out.open_whole(path, rio::Whole::Replace, options.sync))
    EndOnFileError(NamedText("Unable TO OPEN a RST2 output file", path));

  const ProgramParameters& program = Program();
  std::string header = " LANDRIX";
  // The version goes into 13 characters with 2 decimals, then 14 blanks pad the line.
  rio::put_F(header, double(options.version), 13, 2);
  header.append(14, ' ');
  out.line(header);
  WriteParameterBlock(out, parameters, program.scale);
  WriteFixedPoints(out, fixed);

  Grid<double> indicator;
  ComputeChannelIndicator(parameters, {g.Y, g.Area, g.s0, g.Domain, fixed, options.mask, options.deterministic},
                          indicator);

  const bool wide = WideRestartRecords(parameters);
  const std::string masked = rio::FreeRecord().text(kMaskedNode).str();
  FieldRecord rec;
  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      // A masked node still takes one record, so the reader's count of kx times ky records holds.
      if (options.mask && !Active(g.Domain(i, j))) {
        out.line(masked);
        continue;
      }
      // Wide records carry s0 times lengthScale and Area times areaScale; narrow ones carry them
      // as held.
      const NodeValues v{wide ? g.s0(i, j) * program.lengthScale : g.s0(i, j),
                         g.RanField(i, j),
                         indicator(i, j),
                         g.Z(i, j),
                         wide ? g.Area(i, j) * program.areaScale : g.Area(i, j),
                         g.Direct(i, j),
                         g.cDepth(i, j),
                         g.SoilDepth(i, j)};
      FormatNode(rec, v, wide);
      // The overflowing fixed record is dropped whole and the fallback written in its place.
      if (rec.overflowed()) {
        NoticeFieldOverflow(path);
        out.line(FallbackNode(v));
      } else {
        rec.text("\n");  // one write per node
        out.write(rec.str());
      }
    }
  }

  ShowText("RST2 file " + path + " output");
  // A write failure shows only when the buffered file is closed: name its last record.
  const long records = 26L + fixed.NFixed + static_cast<long>(kx) * ky;
  if (!out.close()) FileLayerError("Writing the RST2 output file", path, records);
}

}  // namespace landrix
