/*
 * Dispatches the ANALYSE command: it reads the option word, maps it through kAnalyseTable to an
 * AnalyseOption and runs that analysis on the current dataset. Before each analysis it runs the
 * ones that analysis reads. AreasIfNeeded accumulates drainage areas while the dataset's AreasDone
 * is unset, and StrahlerPrerequisite adds the silent scales and Strahler passes while StrahlerDone
 * is unset. A changed dataset clears StrahlerDone before dispatch. In comparison mode every option
 * but HELP and SCALES goes to CompareOption.
 */
#include "analyse_command.h"

#include "area_analysis.h"
#include "cmdtext.h"
#include "command_text.h"
#include "compare_files.h"
#include "curve_analyses.h"
#include "link_analysis.h"
#include "network_analysis.h"
#include "network_statistics.h"
#include "output_files.h"

namespace kimbo {
namespace {

// Values start at 1 and follow the order of kAnalyseTable's entries. The code relies on this
// twice: LookupKeyword's result is used as an option directly, and option - 1 indexes the table's
// entries, so a new option goes in the same place in both.
enum AnalyseOption : int { kHelp = 1, kStrahler, kLinks, kTokunaga, kMainstream, kScales, kHillslopes, kFractal,
                           kSaturation, kAse, kCad, kHypsometry, kConvergence, kEnergy, kWidth1, kArea, kWidth2,
                           kWidth3 };

const cmdtext::KeywordTable kAnalyseTable{
    {"HELP", 4, "Display this help"},
    {"STRAHLER", 8, "Strahler network analysis"},
    {"LINKS", 5, "Link analysis stratified by ..."},
    {"TOKUNAGA", 8, "Tokunaga network statistics"},
    {"MAINSTREAM", 10, "Mainstream identification"},
    {"SCALES", 6, "Length scales by magnitude"},
    {"HILLSLOPES", 10, "Hillslope statistics"},
    {"FRACTAL", 7, "Hack L-A fractal analysis <filename>"},
    {"SATURATION", 10, "Wetness Index analysis ..."},
    {"ASE", 3, "Area-slope-elevation stats <filename>"},
    {"CAD", 3, "Cumulative area dist. <filename>"},
    {"HYPSOMETRY", 10, "Hypsometry <filename>"},
    {"CONVERGENCE", 11, "Network convergence properties"},
    {"ENERGY", 6, "Network energy properties"},
    {"WIDTH1", 6, "Estimated wth Width function <filename>"},
    {"AREA", 4, "Reanalyse areas"},
    {"WIDTH2", 6, "Estimated lth Width function <filename>"},
    {"WIDTH3", 6, "Weigthing Width function <filename>"},
};

void Banner(KimboState& s, std::string_view text) { s.console.line(rio::FreeRecord().text(text).str()); }

// The options that only report, on the console and in the log; the others write files
// and refuse those by name.
bool ReportsOnly(int option) {
  switch (option) {
    case kStrahler:
    case kTokunaga:
    case kMainstream:
    case kScales:
    case kHillslopes:
    case kConvergence:
    case kEnergy:
    case kArea:
      return true;
    default:
      return false;
  }
}

// Comparison mode: the comparable options open their comparison file; HELP and SCALES run
// as usual; the others do nothing.
void CompareOption(KimboState& s, int option, std::string_view line, int& pos) {
  // Only ASE runs the Strahler prerequisite first, and it does so for both the reference and the
  // current dataset. pos is handed on so that each comparison reads its file name from the rest of
  // the line.
  switch (option) {
    case kAse:
      Banner(s, " -- Compare ASE");
      StrahlerPrerequisite(s, s.reference);
      StrahlerPrerequisite(s, s.current);
      CompareAse(s, line, pos);
      break;
    case kCad:
      Banner(s, "  -- Compare CAD");
      CompareCad(s, line, pos);
      break;
    case kHypsometry:
      Banner(s, "  -- Compare Hypsometry");
      CompareHypsometry(s, line, pos);
      break;
    case kConvergence:
      Banner(s, "  -- Compare Convergence");
      CompareConvergence(s, line, pos);
      break;
    case kEnergy:
      Banner(s, " -- Compare Energy");
      CompareEnergy(s, line, pos);
      break;
    case kWidth1:
    case kWidth2:
    case kWidth3:
      Banner(s, " -- Compare Width");
      CompareWidth(s, line, pos);
      break;
    default:
      break;
  }
}

}  // namespace

// AreasDone is left as AccumulateAreas sets it, so areas that did not settle are accumulated again
// at the next call.
void AreasIfNeeded(KimboState& s, Dataset& d) {
  if (!d.AreasDone) AccumulateAreas(s.console, s.areaWork, d);
}

// The steps run in this order because the Strahler pass comes after the areas and scales it reads.
// StrahlerDone is set only here and by the STRAHLER option.
void StrahlerPrerequisite(KimboState& s, Dataset& d) {
  if (d.StrahlerDone) return;
  AreasIfNeeded(s, d);
  ScalesAnalysis(s, d, false);
  StrahlerStreamAnalysis(s, d, false);
  d.StrahlerDone = true;
}

void AnalyseCommand(KimboState& s, std::string_view line, int& pos) {
  Dataset& d = s.current;
  // Only the Strahler flag is reset on a dataset change; AreasDone keeps its value.
  if (s.DatasetChanged) {
    s.DatasetChanged = false;
    d.StrahlerDone = false;
  }
  std::string word(kLineWidth, ' ');
  cmdtext::NextWord(line, pos, word, static_cast<int>(line.size()));
  int option = 0;
  LookupKeyword(s.console, word, kAnalyseTable, option);
  // option starts at 0 and the enum starts at 1, so 0 remains when the word is missing or matches
  // no keyword.
  if (option == 0) {
    Banner(s, " -- Option on ANALYSE command required or invalid option");
    return;
  }
  if (option == kHelp) {
    PrintHelp(s.console, kAnalyseTable);
    return;
  }
  // Comparison mode writes headings only, whatever the datasets hold (SCALES excepted).
  if ((!s.loop.CompareMode || option == kScales) && ReportsOnly(option) &&
      RefuseNoDataset(s, rio::trim_right(kAnalyseTable.entries()[static_cast<std::size_t>(option - 1)])))
    return;
  // SCALES is handled before the comparison branch, so it runs the same way, with its report on,
  // in either mode.
  if (option == kScales) {
    AreasIfNeeded(s, d);
    ScalesAnalysis(s, d, true);
    return;
  }
  // For example, TOKUNAGA in comparison mode skips the dataset check above and falls to
  // CompareOption's default, so it does nothing.
  if (s.loop.CompareMode) {
    CompareOption(s, option, line, pos);
    return;
  }
  switch (option) {
    // Unlike the options that use StrahlerPrerequisite, STRAHLER reruns its analysis with the
    // report on even when StrahlerDone is already set.
    case kStrahler:
      AreasIfNeeded(s, d);
      ScalesAnalysis(s, d, false);
      StrahlerStreamAnalysis(s, d, true);
      d.StrahlerDone = true;
      break;
    case kLinks:
      LinksCommand(s, line, pos);   // applies the Strahler prerequisite itself
      break;
    case kTokunaga:
      StrahlerPrerequisite(s, d);
      TokunagaAnalysis(s, d);
      break;
    case kHillslopes:
      StrahlerPrerequisite(s, d);
      StrahlerHillslopeAnalysis(s, d);
      break;
    case kFractal:
      StrahlerPrerequisite(s, d);
      HackFractalAnalysis(s, d, line, pos);
      break;
    case kAse:
      StrahlerPrerequisite(s, d);
      WriteAseData(s, line, pos);
      break;
    // MAINSTREAM reads only the areas and never triggers the Strahler passes.
    case kMainstream:
      AreasIfNeeded(s, d);
      MainstreamAnalysis(s, d);
      break;
    case kSaturation:
      AreasIfNeeded(s, d);
      ScalesAnalysis(s, d, false);   // for its drainage density
      SaturationAnalysis(s, d, line, pos);
      break;
    // AREA recomputes the areas whatever AreasDone holds, and sets the flag afterwards regardless
    // of what AccumulateAreas left in it.
    case kArea:
      s.console.line(rio::FreeRecord().text("  -- Reanalysis of areas").str());
      AccumulateAreas(s.console, s.areaWork, d);
      d.AreasDone = true;
      break;
    // These read the areas: a file without them has left none.
    case kCad:
      AreasIfNeeded(s, d);
      WriteCadData(s, line, pos);
      break;
    case kEnergy:
      AreasIfNeeded(s, d);
      EnergyStats(s);
      break;
    // These need nothing first.
    case kHypsometry:
      HypsometryAnalysis(s, line, pos);
      break;
    case kConvergence:
      ConvergenceStats(s);
      break;
    case kWidth1:
      WidthFunction1(s, line, pos);
      break;
    case kWidth2:
      WidthFunction2(s, line, pos);
      break;
    case kWidth3:
      WidthFunction3(s, line, pos);
      break;
    default:
      break;
  }
}

}  // namespace kimbo
