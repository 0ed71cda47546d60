// SATURATION <option> [file]: the wetness-index curves (".sat") and the area and slope of
// every node (".a-s").
#include "cmdtext.h"
#include "command_text.h"
#include "kimbo_limits.h"
#include "network_statistics.h"
#include "output_files.h"
#include "recordio.h"
#include "saturation_curves.h"

namespace kimbo {
namespace {

// Numbered from 1 in the order of kSaturationTable's keywords, so that 0 can stand for a word that
// matched no option.
enum SaturationOption : int { kHelp = 1, kUnscaled, kScaled, kAreaSlopes };

const cmdtext::KeywordTable kSaturationTable{
    {"HELP", 4},
    {"UNSCALED", 8},
    {"SCALED", 6},
    {"AREA-SLOPES", 11},
};

// One line per node n with its area and slope[n - 1]; the vector must still hold slopes, not yet
// the wetness index.
void WriteAreaSlopes(rio::TextWriter& file, const Dataset& d, const std::vector<float>& slope) {
  file.line(rio::FreeRecord().text(" AREAS AND SLOPES from KIMBO version").r(kVersion).str());
  file.line(rio::FreeRecord().text(" Areas Slopes").str());
  for (int n = 1; n <= d.NodeCount; ++n)
    file.line(rio::FreeRecord().i(d.Area(n)).r(slope[static_cast<std::size_t>(n - 1)]).str());
}

void WriteSaturation(rio::TextWriter& file, float first, float mean, const SaturationRows& rows) {
  file.line(rio::FreeRecord().text(" Output from KIMBO version ").r(kVersion).str());
  file.line(rio::FreeRecord().text(" Saturation Excess -- Max = ").r(first).text(" Mean = ").r(mean).str());
  file.line(rio::FreeRecord().text(" Threshold(Area/Slope) ProportionArea>Area").str());
  for (const auto& [t, p] : rows) file.line(rio::FreeRecord().r(t).r(p).str());
}

}  // namespace

void SaturationAnalysis(KimboState& s, const Dataset& d, std::string_view line, int& pos) {
  s.console.line(rio::FreeRecord().text(" -- Saturation analysis").str());
  std::string word(kLineWidth, ' ');
  cmdtext::NextWord(line, pos, word, static_cast<int>(line.size()));
  int option = 0;
  LookupKeyword(s.console, word, kSaturationTable, option);
  if (option == 0) return;
  if (option == kHelp) {
    ListKeywordsTrimmed(s.console, kSaturationTable);
    return;
  }
  bool defaulted = false;
  // The default extension follows the option: ".a-s" for AREA-SLOPES, ".sat" for both curves.
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, option == kAreaSlopes ? ".a-s" : ".sat", &defaulted);
  if (!taken) return;
  const std::string& name = *taken;
  if (defaulted) s.console.line(rio::FreeRecord().text(" -- Default FILE NAME used - ").text(name).str());
  if (RefuseNothingToHold(s, {&name, 1}, Needs::kDataset)) return;

  NetworkStatsState& w = s.stats;
  // w.wetness now holds slopes; the AREA-SLOPES branch writes them and returns before WetnessIndex
  // below rewrites them in place as W.
  WetnessSlopes(d, w.wetness);
  rio::TextWriter file;
  auto open = [&] { return OpenOutputFile(s, file, name, " -- Error opening file #", "#"); };
  if (option == kAreaSlopes) {
    if (open()) {
      WriteAreaSlopes(file, d, w.wetness);
      CloseOutputFile(s, file);
    }
    return;
  }

  const WetnessIndex index(d, w.wetness, w.sortedWetness);
  SaturationRows rows;
  // UNSCALED reports the largest W as its maximum; SCALED replaces it by the threshold at which
  // the share of nodes above it equals the drainage density that ScalesAnalysis stored.
  float first = index.max;
  if (option == kUnscaled) {
    UnscaledCurve(index, rows);
  } else {
    const float f = s.DrainageDensity;
    first = ScaledThreshold(index, f);
    ScaledCurve(index, first, f, rows);
  }
  // The file is opened only once the rows are ready, and closed only when it opened.
  if (open()) {
    WriteSaturation(file, first, index.mean, rows);
    CloseOutputFile(s, file);
  }
}

}  // namespace kimbo
