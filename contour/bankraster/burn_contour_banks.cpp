/*
 * Runs the burn-in steps in a fixed order, each followed by its console report. The bank file is
 * checked and read, and banks lying off the grid are named. BurnPass then marks the bank cells and
 * builds the centimetre raster. The single-cell pit fill runs between two elev.tst dumps, and the
 * raster is handed back into Z before it is rebased.
 */
#include "burn_contour_banks.h"

#include "burn_files.h"

namespace bankraster {

void BurnContourBanks(Console& con, Grid<double>& Z, const BurnGeometry& g, const std::string& bankFile,
                      BurnResult& result) {
  const std::string path = rio::resolve_path(bankFile);
  if (!rio::file_exists(path)) con.fail(rio::FreeRecord().text("  Thinned Contour Bank File ").text(" does not exist"));
  // Echoes the spacing twice, then the x and y extents of the nodes: east 1000, gridXY 10 and nx
  // 51 give 1000 and 1500.
  con.line(rio::FreeRecord().d(g.gridXY).d(g.gridXY).str());
  con.line(rio::FreeRecord().d(g.east).d(g.x(g.nx)).str());
  con.line(rio::FreeRecord().d(g.north).d(g.y(g.ny)).str());

  const BankStore banks = ReadThinnedBanks(con, path);
  con.line(rio::FreeRecord().text("ncont = ").i(static_cast<long long>(banks.size())).str());
  // A bank surveyed in another frame than the restart's burns nothing: said bank by bank.
  for (std::size_t k = 0; k < banks.size(); ++k)
    if (BankOutsideGrid(banks[k], g))
      con.line(rio::FreeRecord()
                   .text(" -- Bank ")
                   .i(static_cast<long long>(k + 1))
                   .text("lies wholly outside the grid")
                   .str());

  BurnGrids& grids = result.grids;
  const BurnCounts counts = BurnPass(banks, g, Z, grids);
  // An elevation too high for the raster stops the run here, before any dump or output is made.
  if (counts.tooHigh)
    con.fail(rio::FreeRecord().text(" -- Elevation too high for the centimetre RASTER:").d(counts.tooHighValue));
  con.line(rio::FreeRecord().text(" total no. of pixels on CB = ").i(counts.bankCells).str());
  con.line(rio::FreeRecord().text(" no of CB pixel elev. changed = ").i(counts.raised).str());
  con.line(rio::FreeRecord().text(" maximum elevation  = ").d(counts.maxInput).str());
  if (counts.bankCells == 0)
    con.line(rio::FreeRecord().text(" -- WARNING -- No bank cell was burnt: the RESTRICTED DIRECTION file holds no barrier").str());

  // Cleared so that elev.tst holds exactly two five-record halves: the raster before the pit fill
  // and the raster after it.
  result.elevTst.clear();
  AppendElevTst(result.elevTst, grids.RasterCm, g.nx, g.ny);
  const PitCounts pits = FillSingleCellPits(grids.RasterCm, g.nx, g.ny);
  AppendElevTst(result.elevTst, grids.RasterCm, g.nx, g.ny);
  con.line(rio::FreeRecord().text("no. of single cell depressions = ").i(pits.count).str());
  con.line(rio::FreeRecord().text("maximum depression (in cm) = ").i(pits.largest).str());
  con.line(rio::FreeRecord().text("minimum depression (in cm) = ").i(pits.smallest).str());
  con.line(rio::FreeRecord().text("average depression (in cm) = ").r(pits.average()).str());

  // HandBack must come before Rebase: it gives Z the unrebased centimetres and yields the range
  // that Rebase needs.
  const RasterRange range = HandBack(Z, grids, g.nx, g.ny);
  con.line(rio::FreeRecord().text(" maximum elevation = ").d(range.largest / 100.0).str());
  con.line(rio::FreeRecord().text(" minimum elevation = ").d(range.smallest / 100.0).str());
  Rebase(grids.RasterCm, range, g.nx, g.ny);
}

}  // namespace bankraster
