/*
 * Drives bankraster from start to end: it asks for five file names and checks them, reads the
 * restart file, burns the thinned banks into its elevation grid Z and writes four files. No output
 * is opened until reading and burning are done, so a refusal or input failure before then opens no
 * output. Every failure ends through Console::fail, and a normal end goes through stop(0).
 */
#include "bankraster.h"

#include <array>
#include <string>
#include <utility>

#include "burn_contour_banks.h"
#include "file_identity.h"
#include "file_names.h"
#include "burn_files.h"
#include "gridsize1.h"
#include "inout.h"

namespace bankraster {

namespace {

struct Answers {
  std::string restart, banks, directions, raster, newRestart;
};

std::string AskName(Console& con, std::string_view prompt) {
  // The refusal goes out through Console::fail, as a free-form record.
  return contour::AskName(con, prompt,
                          [](const std::string& name) { return " -- File name longer than 80 characters: " + name; });
}

// Every answer needs a name, and every output one of its own, neither an input's nor
// another output's.
void CheckNames(Console& con, const Answers& a) {
  // Each name is paired with the label its refusal uses: an empty raster name gives " -- No name
  // given for the RASTER file".
  const std::pair<const std::string*, const char*> answers[] = {{&a.restart, "RST file"},
                                                                {&a.banks, "THINNED CONTOUR BANK file"},
                                                                {&a.directions, "RESTRICTED DIRECTION file"},
                                                                {&a.raster, "RASTER file"},
                                                                {&a.newRestart, "RST2 file"}};
  for (const auto& [name, what] : answers)
    if (rio::trim_left(*name).empty()) con.fail(rio::FreeRecord().text(" -- No name given for the ").text(what));
  // elev.tst comes last so that every named output is checked against it. The loop below stops
  // before it, so its name is only ever the other side of a clash: a RASTER file named elev.tst
  // fails at k = 1 against other = 3.
  const std::array<std::string, 4> outputs = {a.directions, a.raster, a.newRestart, kElevTstName};
  const std::array<std::string, 2> inputs = {rio::resolve_path(a.restart), rio::resolve_path(a.banks)};
  for (std::size_t k = 0; k + 1 < outputs.size(); ++k) {
    const std::string& name = outputs[k];
    bool clash = rio::same_file(name, inputs[0]) || rio::same_file(name, inputs[1]);
    for (std::size_t other = 0; other < outputs.size(); ++other)
      clash = clash || (other != k && rio::same_file(name, outputs[other]));
    if (clash)
      con.fail(rio::FreeRecord().text(" -- Output file ").text(name).text(" names an input or another output file"));
  }
}

// Each output is written whole beside its final name; none takes that name until all are
// complete, so that a failed run leaves every earlier file as it was.
void OpenOutput(Console& con, rio::TextWriter& out, const std::string& name, rio::Whole how = rio::Whole::Replace) {
  if (!out.open_whole(name, how)) con.fail(rio::FreeRecord().text(" -- Unable TO OPEN the output file ").text(name));
}

void FinishOutput(Console& con, rio::TextWriter& out) {
  if (!out.finish()) con.fail(rio::FreeRecord().text(" -- Error writing the output file ").text(out.name()));
}

void CommitOutput(Console& con, rio::TextWriter& out) {
  if (!out.commit()) con.fail(rio::FreeRecord().text(" -- Error writing the output file ").text(out.name()));
}

// All four files are opened and written before any is finished, and all are finished before any is
// committed. A write error found while finishing therefore stops the run before any file takes its
// final name.
void WriteOutputs(Console& con, const Answers& a, const RestartState& state, const BurnResult& burn) {
  rio::TextWriter raster, directions, elevTst, restart;
  OpenOutput(con, raster, a.raster);
  OpenOutput(con, directions, a.directions);
  OpenOutput(con, elevTst, kElevTstName, rio::Whole::FixedName);
  OpenOutput(con, restart, a.newRestart);
  WriteRasterFile(raster, burn.grids.RasterCm, state.nx(), state.ny());
  WriteDirectionFile(directions, burn.grids.BankCell, state.nx(), state.ny());
  for (const std::string& record : burn.elevTst) elevTst.line(record);
  WriteRestart704(restart, state);
  for (rio::TextWriter* out : {&raster, &directions, &elevTst, &restart}) FinishOutput(con, *out);
  for (rio::TextWriter* out : {&raster, &directions, &elevTst, &restart}) CommitOutput(con, *out);
}

}  // namespace

void RasteriseContourBanks(Console& con) {
  Answers a;
  a.restart = AskName(con, "  Input RST file ? (filename)  : ");
  a.banks = AskName(con, "  Input THINNED CONTOUR BANK file ?   : ");
  a.directions = AskName(con, "  Output RESTRICTED DIRECTION  file for LANDRIX? : ");
  a.raster = AskName(con, "  Output RASTER file ? : ");
  a.newRestart = AskName(con, "  Output RST2 file ? : ");
  CheckNames(con, a);

  RestartState state;
  ReadRestart(con, a.restart, state);
  con.line(rio::A(" filename ", 80));
  con.line(rio::A(state.params.name(landrix::pn::Directions), 80));

  using namespace landrix::pn;
  // The burn geometry comes from the restart's parameter block: GridXY is the spacing, and East
  // and North are the coordinates of node (1, 1).
  const BurnGeometry geometry{state.nx(), state.ny(), state.params.r(GridXY), state.params.r(East),
                              state.params.r(North)};
  BurnResult burn;
  // BurnContourBanks writes the burnt elevations back into state.Z, so the outputs, the restart
  // file among them, must be written after it.
  BurnContourBanks(con, state.Z, geometry, a.banks, burn);
  WriteOutputs(con, a, state, burn);
  con.stop(0);
}

}  // namespace bankraster
