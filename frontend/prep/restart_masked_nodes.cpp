/*
 * Counts a restart file's masked nodes by running the model's own header and node readers inside
 * ReadAsTheModel. MaskedNodesNote turns a nonzero count into a note for a restart input that has
 * no boundary file.
 */
#include "restart_masked_nodes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "masked_records.h"
#include "model_parameters.h"
#include "model_reading.h"
#include "model_restart.h"
#include "recordio.h"
#include "restart_read.h"
#include "run_prep_state.h"

namespace prep {

std::optional<long> MaskedNodeCount(std::string_view restart) {
  const std::string name(rio::trim_right(restart));
  std::optional<long> count;
  // The count stays nullopt when the header read fails, when X or Y is below 1, or when the reader
  // ends the model's run.
  ReadAsTheModel([&] {
    double version = 0.0;
    std::int32_t nfixed = 0;
    if (!landrix::ReadRST2Header(name, version, nfixed)) return;
    const int X = landrix::ModelParameters().i(landrix::pn::Domain_X);
    const int Y = landrix::ModelParameters().i(landrix::pn::Domain_Y);
    if (X < 1 || Y < 1) return;
    ModelRestart r;
    ReadModelRestart(name, X, Y, r);
    // The window the model computes: its first row and column are masked in every output.
    const landrix::Window w{std::max(2, r.window.i1), r.window.i2, std::max(2, r.window.j1), r.window.j2};
    landrix::NodeGrids grids = landrix::RestartGridsOf(r.grids);
    // The raw records marked by ReadModelRestart are attached here so the counter can see them.
    grids.rawRecords = &r.rawRecords;
    count = landrix::CountMaskedNodeRecords(grids, w).total;
  });
  return count;
}

std::string MaskedNodesNote(const RunPrepState& st) {
  const std::string_view restart = rio::trim_right(st.StartRestartName);
  // The note applies only to an "rst2" input that names a restart and leaves the boundary name
  // blank.
  if (st.InputKind != "rst2" || restart.empty() || !rio::trim_right(st.BoundaryFileName).empty()) return {};
  const std::optional<long> masked = MaskedNodeCount(restart);
  // An unreadable file and a count of zero both give no note.
  if (!masked || *masked == 0) return {};
  return std::string(restart) + " holds " + std::to_string(*masked) +
         " masked nodes and no boundary file is given: the run takes them into its catchment. Choose its .bnd "
         "with Input from Rst2, or Prepare again to run without one";
}

}  // namespace prep
