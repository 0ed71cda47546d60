// ANALYSE CONVERGENCE and ENERGY: their console blocks and log lines.
#include "curve_analyses.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

// "  OCN ", the square-root sign of the Mac Roman character set, "2 Energy ...": 55 bytes.
const std::string kDiagonalEnergyLabel = std::string("  OCN ") + '\xC3' + "2 Energy (ie. allowing for diagonal directions) ";

// Builds a free-format record holding only the text, as the headings use.
std::string Text(std::string_view text) { return rio::FreeRecord().text(text).str(); }

}  // namespace

// Computes convergence on the current dataset and refills the shared inflow counts, then shows the
// console block. Only the value line is also written to the log.
void ConvergenceStats(KimboState& s) {
  const ConvergenceFigures f = ConvergenceOf(s.current, s.curves.inflow);
  // Built once so that the banner and the log receive the same line.
  const std::string value = rio::FreeRecord().text("  Convergence for nosource areas = ").r(f.value).str();
  s.out.banner("");
  s.out.banner(Text("  Convergence Statistics"));
  s.out.banner(Text("  ======================"));
  s.out.banner(rio::FreeRecord().text("  Total area     = ").i(f.N).str());
  s.out.banner(rio::FreeRecord().text("  % of Nosource areas = ").i(f.percent).str());
  s.out.banner(value);
  s.out.banner("");
  s.out.log(value);
}

// Both energy value lines go into the banner block and are then repeated in the log, in the same
// order.
void EnergyStats(KimboState& s) {
  const EnergySums e = EnergyOf(s.current);
  const std::string plain = rio::FreeRecord().text("  OCN Energy (ie. sum(area)^0.5)  = ").d(e.plain).str();
  const std::string diagonal = rio::FreeRecord().text(kDiagonalEnergyLabel).d(e.diagonal).str();
  s.out.banner("");
  s.out.banner(Text("  Energy Statistics"));
  s.out.banner(Text("  ================="));
  s.out.banner(plain);
  s.out.banner(diagonal);
  s.out.banner("");
  s.out.log(plain);
  s.out.log(diagonal);
}

}  // namespace kimbo
