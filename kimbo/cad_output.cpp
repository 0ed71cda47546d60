// ANALYSE CAD: the averaged, scaled and (in debug mode) raw cumulative area files.
#include <array>

#include "curve_analyses.h"
#include "curve_files.h"
#include "output_files.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

// The files in the order they are opened: the averaged curve, its slopes, both scaled,
// then the raw curve and its slopes in debug mode.
enum CadFile : std::size_t { kCurve, kSlope, kScaledCurve, kScaledSlope, kRawCurve, kRawSlope, kCadFiles };
// Suffixes appended to the output name, indexed by CadFile. The raw files come last in the enum so
// that the first four can be opened alone, even though the raw suffixes 2 and 3 lie between the
// others.
constexpr std::array<std::string_view, kCadFiles> kSuffix = {"", "1", "4", "5", "2", "3"};

// Each file gets four header lines: a version title, a second line, the data file record and a
// column heading. The second line is the minimum point count for averaged files and empty for raw
// ones. Raw headers are written only when raw is set, which matches the files that were opened.
void WriteHeaders(std::array<rio::TextWriter, kCadFiles>& f, const CadCurve& c, std::string_view genericName,
                  bool raw) {
  const std::string points = rio::FreeRecord().text(" Minimum No of Points = ").i(c.MinimumPoints).str();
  const std::string data = DataFileRecord(genericName);
  auto header = [&](CadFile k, std::string_view title, std::string_view second, std::string_view columns) {
    f[k].line(VersionRecord(title));
    f[k].line(second);
    f[k].line(data);
    f[k].line(rio::FreeRecord().text(columns).str());
  };
  header(kCurve, " Averaged CAD curve from KIMBO version ", points, " Area   F%_>_Area");
  header(kSlope, " Averaged CAD slope curve from KIMBO version ", points, " Area   Slope(log(f%_>_Area))");
  header(kScaledCurve, " Averaged CAD curve from KIMBO version ", points, " Scaled_Area   Scaled_%>_Area");
  header(kScaledSlope, " Averaged CAD slope curve from KIMBO version ", points, " Scaled_Area   Slope(log(f%_>_Area))");
  if (!raw) return;
  header(kRawCurve, " Raw CAD curve from KIMBO version ", "", " Area F%>Area");
  header(kRawSlope, " Raw CAD slope curve from KIMBO version ", "", " Area slope(log(f%>Area))");
}

// Formats two reals as one free-format record, the form of every data line written below.
std::string Pair(float a, float b) { return rio::FreeRecord().r(a).r(b).str(); }

}  // namespace

// Debug mode decides whether the two raw files join the set: count is 6 in debug mode and 4
// (kRawCurve) otherwise. Every loop below uses that same count.
void WriteCadData(KimboState& s, std::string_view line, int& pos) {
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".cad");
  if (!taken) return;
  const std::string& name = *taken;
  const bool raw = s.DebugMode;
  const std::size_t count = raw ? kCadFiles : kRawCurve;
  std::array<std::string, kCadFiles> names;
  for (std::size_t k = 0; k < count; ++k) names[k] = name + std::string(kSuffix[k]);
  if (RefuseNothingToHold(s, std::span(names.data(), count), Needs::kCatchment)) return;
  // Files opened before one that fails are dropped with it: no file of the set appears.
  std::array<rio::TextWriter, kCadFiles> f;
  for (std::size_t k = 0; k < count; ++k)
    if (!OpenOutputFile(s, f[k], names[k], " -- Error opening file #", "#")) return;

  CadCurve c;
  CumulativeAreaCurve(s.current, s.curves.cad, raw, c);   // the catchment has a node
  // pits is set when the largest sorted area differs from the number of catchment nodes. For
  // example, 1000 catchment nodes whose largest area is 980 raise the warning.
  if (c.pits) {
    s.console.line(rio::FreeRecord().text(" --- WARNING --- Total catchment area <> Max Drainage Area").str());
    s.console.line(rio::FreeRecord().text("                 DEM may have pits !!!").str());
  }
  WriteHeaders(f, c, s.GenericName, raw);
  // Both curve files are written from the same points in the same order, so line k of each
  // describes the same sample.
  for (const CadPoint& p : c.points) {
    f[kCurve].line(Pair(p.area, p.F));
    f[kScaledCurve].line(Pair(p.scaledArea, p.scaledF));
  }
  for (const CadSlope& p : c.slopes) {
    f[kSlope].line(Pair(p.midArea, p.slope));
    f[kScaledSlope].line(Pair(p.scaledMidArea, p.slope));
  }
  // The raw curve reads the sorted areas that CumulativeAreaCurve left in s.curves.cad.A, and n -
  // k + 1 counts the areas from the k-th onward. rawPoints is n when the largest area is shared,
  // otherwise n - 1, in which case the last area is not written.
  if (raw) {
    const std::vector<float>& sorted = s.curves.cad.A;
    for (int k = 1; k <= c.rawPoints; ++k)
      f[kRawCurve].line(Pair(sorted[static_cast<std::size_t>(k - 1)], static_cast<float>(c.n - k + 1)));
    for (const CadSlope& p : c.rawSlopes) f[kRawSlope].line(Pair(p.midArea, p.slope));
  }
  // Closing is checked over the same files that were opened; the messages follow only if all of
  // them close.
  if (!CloseOutputFiles(s, std::span(f.data(), count))) return;
  s.console.line(rio::FreeRecord().text(" -- CAD written to files ").text(name).str());
  s.console.line(rio::FreeRecord().text("    Data averaged over ").i(c.MinimumPoints).text(" points").str());
}

}  // namespace kimbo
