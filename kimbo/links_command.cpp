/*
 * Reads the LINKS option word, prints help or an error for it, refuses the analyses when there is
 * no dataset, then makes sure the Strahler ordering is done before dispatching to one report or to
 * the raw link file.
 */
#include "analyse_command.h"
#include "cmdtext.h"
#include "command_text.h"
#include "link_analysis.h"
#include "output_files.h"

namespace kimbo {
namespace {

// Values follow the table's row order from 1, so option − 1 indexes its entries; a failed lookup
// leaves 0.
enum LinksOption : int { kHelp = 1, kStrahler, kTopological, kInteriorExterior, kOutput };

const cmdtext::KeywordTable kLinksTable{
    {"HELP", 4, "Display this help"},
    {"STRAHLER", 8, "Link analysis by strahler order"},
    {"TOPOLOGICAL", 11, "Link analysis by ambilateral class"},
    {"INTERIOR/EXTERIOR", 17, "Link analysis by interior/exterior class"},
    {"OUTPUT", 6, "Raw link data to file <filename>"},
};

}  // namespace

void LinksCommand(KimboState& s, std::string_view line, int& pos) {
  std::string word(kLineWidth, ' ');
  cmdtext::NextWord(line, pos, word, static_cast<int>(line.size()));
  int option = 0;
  LookupKeyword(s.console, word, kLinksTable, option);
  if (option == 0) {
    ReportError(s.console, kErrorNotUnderstood, word);
    return;
  }
  if (option == kHelp) {
    PrintHelp(s.console, kLinksTable);
    return;
  }
  // OUTPUT skips this refusal; LinkOutput checks for a dataset after taking its file name.
  if (option != kOutput &&
      RefuseNoDataset(s, "LINKS " + std::string(rio::trim_right(kLinksTable.entries()[static_cast<std::size_t>(option - 1)]))))
    return;
  Dataset& d = s.current;
  // The drainage density stays that of the last SCALES or SATURATION.
  const float density = s.DrainageDensity;
  StrahlerPrerequisite(s, d);
  s.DrainageDensity = density;
  // HELP and a failed lookup have already returned, so default can only be OUTPUT.
  switch (option) {
    case kStrahler:
      LinkStrahler(s, d);
      break;
    case kTopological:
      LinkTopological(s, d);
      break;
    case kInteriorExterior:
      LinkInteriorExterior(s, d);
      break;
    default:
      LinkOutput(s, d, line, pos);
      break;
  }
}

}  // namespace kimbo
