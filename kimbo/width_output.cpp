// ANALYSE WIDTH1, WIDTH2, WIDTH3: the width file, its debug file and the sources line.
#include "curve_analyses.h"
#include "curve_files.h"
#include "output_files.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

const std::string_view kOpenError = " -- Error opening file #";

// Distances of WIDTH2: steps of 1.207 grid spacings.
float StepDistance(int d) { return static_cast<float>(d) * 1.207f; }

void WidthFunction(KimboState& s, std::string_view line, int& pos, WidthPaths kind) {
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, kind == WidthPaths::kSteps ? ".wth2" : ".wth");
  if (!taken) return;
  const std::string& name = *taken;
  rio::TextWriter file, debug;
  if (!OpenOutputFile(s, file, name, kOpenError, "#")) return;
  if (s.DebugMode && !OpenOutputFile(s, debug, name + ".debug", kOpenError, "#")) return;

  const Dataset& d = s.current;
  WidthWork& w = s.curves.width;
  s.console.line(rio::FreeRecord().text("  -- No of sources found = ").i(CountSources(w, d)).str());
  WidthPathLengths(s.console, w, d, kind);

  const std::string data = DataFileRecord(s.GenericName);
  file.line(VersionRecord(" Width Function curve from KIMBO version "));
  file.line("");
  file.line(data);
  file.line(rio::FreeRecord().text(" Distance Width").str());
  for (const int lead : {-4, -2, 0}) file.line(rio::FreeRecord().i(lead).text(" 0").str());
  if (s.DebugMode) {
    debug.line(VersionRecord(" Width Function raw data (sorted) from KIMBO version "));
    debug.line("");
    debug.line(data);
    debug.line(rio::FreeRecord().text(" i length").str());
    for (std::size_t k = 0; k < w.L.size(); ++k)
      if (w.L[k] >= 0.0f) debug.line(rio::FreeRecord().i(static_cast<long long>(k) + 1).r(w.L[k]).str());
  }

  const int step = kind == WidthPaths::kWeighted ? 2 : 1;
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
  for (int k = 1; k <= 3; ++k) {
    rio::FreeRecord r;
    if (kind == WidthPaths::kSteps)
      r.r(StepDistance(next + k));
    else
      r.i(next + k * step);
    file.line(r.text(" 0").str());
  }
  const bool written = CloseOutputFile(s, file);
  if (!CloseOutputFile(s, debug) || !written) return;
  s.console.line(rio::FreeRecord().text(" -- Width Function written to ").text(name).str());
}

}  // namespace

void WidthFunction1(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kLength); }
void WidthFunction2(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kSteps); }
void WidthFunction3(KimboState& s, std::string_view line, int& pos) { WidthFunction(s, line, pos, WidthPaths::kWeighted); }

}  // namespace kimbo
