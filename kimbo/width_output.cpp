// ANALYSE WIDTH1, WIDTH2, WIDTH3: the width file, its debug file and the sources line.
#include <array>

#include "curve_analyses.h"
#include "curve_files.h"
#include "output_files.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

const std::string_view kOpenError = " -- Error opening file #";

// Distances of WIDTH2: steps of 1.207 grid spacings.
float StepDistance(int d) { return static_cast<float>(d) * 1.207f; }

// Takes the output name from the command line, checks and opens the width file (and its debug file
// in debug mode), reports the source count, computes the sorted path lengths, then writes the
// header, the binned widths and three closing zero records; any failed step returns before later
// output.
void WidthFunction(KimboState& s, std::string_view line, int& pos, WidthPaths kind) {
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, kind == WidthPaths::kSteps ? ".wth2" : ".wth");
  if (!taken) return;
  // The width file and, in debug mode, its debug file: both checked and opened before
  // either is written.
  const std::array<std::string, 2> names = {*taken, *taken + ".debug"};
  // Only the first `count` names are checked, opened and closed, so files[1] is opened only in
  // debug mode and is written only under the same test.
  const std::size_t count = s.DebugMode ? 2 : 1;
  if (RefuseNothingToHold(s, std::span(names.data(), count), Needs::kDataset)) return;
  std::array<rio::TextWriter, 2> files;
  for (std::size_t k = 0; k < count; ++k)
    if (!OpenOutputFile(s, files[k], names[k], kOpenError, "#")) return;
  rio::TextWriter& file = files[0];
  rio::TextWriter& debug = files[1];

  const Dataset& d = s.current;
  WidthWork& w = s.curves.width;
  s.console.line(rio::FreeRecord().text("  -- No of sources found = ").i(CountSources(w, d)).str());
  WidthPathLengths(s.console, w, d, kind);

  const std::string data = DataFileRecord(s.GenericName);
  file.line(VersionRecord(" Width Function curve from KIMBO version "));
  file.line("");
  file.line(data);
  file.line(rio::FreeRecord().text(" Distance Width").str());
  // Three lead records of width 0 at distances -4, -2 and 0 come before the binned data.
  for (const int lead : {-4, -2, 0}) file.line(rio::FreeRecord().i(lead).text(" 0").str());
  if (s.DebugMode) {
    debug.line(VersionRecord(" Width Function raw data (sorted) from KIMBO version "));
    debug.line("");
    debug.line(data);
    debug.line(rio::FreeRecord().text(" i length").str());
    for (std::size_t k = 0; k < w.L.size(); ++k)
      if (w.L[k] >= 0.0f) debug.line(rio::FreeRecord().i(static_cast<long long>(k) + 1).r(w.L[k]).str());
  }

  // WEIGHTED bins advance two distance units at a time; the others advance one.
  const int step = kind == WidthPaths::kWeighted ? 2 : 1;
  // WidthBins sets `next` to the distance following its last bin.
  int next = 1;
  for (const WidthBin& b : WidthBins(w, step, next)) {
    rio::FreeRecord r;
    if (kind == WidthPaths::kSteps)
      r.r(StepDistance(b.distance)).i(b.count);
    else if (kind == WidthPaths::kWeighted)
      r.i(b.distance).r(b.weight);
    else
      r.i(b.distance).i(b.count);
    file.line(r.str());
  }
  // Three zero-width records after the data: with next 7 and step 2 they sit at 9, 11 and 13; for
  // WIDTH2 at StepDistance(next + 1..3), e.g. 8 × 1.207 = 9.656.
  for (int k = 1; k <= 3; ++k) {
    rio::FreeRecord r;
    if (kind == WidthPaths::kSteps)
      r.r(StepDistance(next + k));
    else
      r.i(next + k * step);
    file.line(r.text(" 0").str());
  }
  // When closing fails, the written-to message is not shown.
  if (!CloseOutputFiles(s, std::span(files.data(), count))) return;
  s.console.line(rio::FreeRecord().text(" -- Width Function written to ").text(names[0]).str());
}

}  // namespace

void WidthFunction1(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kLength); }
void WidthFunction2(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kSteps); }
void WidthFunction3(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kWeighted); }

}  // namespace kimbo
