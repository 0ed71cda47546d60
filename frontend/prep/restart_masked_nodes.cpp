#include "restart_masked_nodes.h"

#include <cstdint>
#include <string>

#include "model_parameters.h"
#include "model_reading.h"
#include "model_restart.h"
#include "recordio.h"
#include "restart_read.h"
#include "run_prep_state.h"

namespace prep {

namespace {

// The elevation of a starting file's node without data.
constexpr double kStartingMaskedZ = -2.0;
constexpr std::int32_t kNoOutflow = 5;

bool Masked(const landrix::ModelGrids& g, int i, int j) {
  for (const landrix::Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Area, &g.cDepth, &g.SoilDepth})
    if ((*a)(i, j) != 0.0) return false;
  const double z = g.Z(i, j);
  const std::int32_t d = g.Direct(i, j);
  return (z == 0.0 && d == kNoOutflow) || (z == kStartingMaskedZ && d == 0);
}

}  // namespace

std::optional<long> MaskedNodeCount(std::string_view restart) {
  const std::string name(rio::trim_right(restart));
  std::optional<long> count;
  ReadAsTheModel([&] {
    double version = 0.0;
    std::int32_t nfixed = 0;
    if (!landrix::ReadRST2Header(name, version, nfixed)) return;
    const int X = landrix::ModelParameters().i(landrix::pn::Domain_X);
    const int Y = landrix::ModelParameters().i(landrix::pn::Domain_Y);
    if (X < 1 || Y < 1) return;
    ModelRestart r;
    ReadModelRestart(name, X, Y, r);
    long masked = 0;
    for (int j = 1; j <= Y; ++j)
      for (int i = 1; i <= X; ++i) masked += Masked(r.grids, i, j) ? 1 : 0;
    count = masked;
  });
  return count;
}

std::string MaskedNodesNote(const RunPrepState& st) {
  const std::string_view restart = rio::trim_right(st.StartRestartName);
  if (st.InputKind != "rst2" || restart.empty() || !rio::trim_right(st.BoundaryFileName).empty()) return {};
  const std::optional<long> masked = MaskedNodeCount(restart);
  if (!masked || *masked == 0) return {};
  return std::string(restart) + " holds " + std::to_string(*masked) +
         " masked nodes and no boundary file is given: the run takes them into its catchment. Choose its .bnd "
         "with Input from Rst2, or Prepare again to run without one";
}

}  // namespace prep
