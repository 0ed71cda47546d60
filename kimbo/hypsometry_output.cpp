// ANALYSE HYPSOMETRY: the curve file, the integral on the console and in the log.
#include "curve_analyses.h"
#include "curve_files.h"
#include "output_files.h"
#include "terrain_curves.h"

namespace kimbo {

// Takes the .hyp name and refuses when there is no catchment, then opens the file. Only after that
// does it compute the curve and write the integral to the screen, the file and the log.
void HypsometryAnalysis(KimboState& s, std::string_view line, int& pos) {
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, ".hyp");
  if (!taken) return;
  const std::string& name = *taken;
  if (RefuseNothingToHold(s, {&name, 1}, Needs::kCatchment)) return;
  rio::TextWriter file;
  if (!OpenOutputFile(s, file, name, "  -- Error opening file #", "#")) return;
  HypsometricCurve c;
  HypsometricCurveOf(s.current, s.curves.hypsometry, c);   // the catchment has a node
  s.out.screen("");
  s.out.screen(rio::FreeRecord().text("  Hypsometry Statistics").str());
  s.out.screen(rio::FreeRecord().text("  =====================").str());
  s.out.screen(rio::FreeRecord().text("     Hypsometric Integral = ").r(c.integral).str());

  file.line(VersionRecord(" Hypsometric curve from KIMBO version "));
  file.line(rio::FreeRecord().text(" Hypsometric Integral = ").r(c.integral).str());
  file.line(DataFileRecord(s.GenericName));
  file.line(rio::FreeRecord().text(" Area Elevation").str());
  // Rows go from the last point to the first. The file therefore begins with area 0 at relative
  // elevation 1 and ends with area 1 at elevation 0.
  for (std::size_t k = kHypsometryPoints; k-- > 0;) file.line(rio::FreeRecord().r(c.P[k]).r(c.H[k]).str());
  s.out.log(rio::FreeRecord().text(" Hypsometric Integral = ").r(c.integral).str());
  // The completion message is shown only when the file closed without error.
  if (!CloseOutputFile(s, file)) return;
  s.console.line(rio::FreeRecord().text("  -- Hypsometry written to ").text(name).str());
}

}  // namespace kimbo
