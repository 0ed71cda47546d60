/*
 * Converts between the five grid-frame parameters and one StartingGridFrame, in the order X, Y,
 * grid spacing, east, north.
 */
#include "grid_frame_parameters.h"

#include "model_parameters.h"
#include "starting_grid_frame.h"

namespace shell {

namespace pn = landrix::pn;

prep::StartingGridFrame FrameOfParameters(const ParameterSet& set) {
  return {set.Integer(pn::Domain_X), set.Integer(pn::Domain_Y), set.Real(pn::GridXY), set.Real(pn::East),
          set.Real(pn::North)};
}

void SetFrameParameters(ParameterSet& set, const prep::StartingGridFrame& frame) {
  set.Integer(pn::Domain_X) = frame.X;
  set.Integer(pn::Domain_Y) = frame.Y;
  set.Real(pn::GridXY) = frame.gridXY;
  set.Real(pn::East) = frame.east;
  set.Real(pn::North) = frame.north;
}

prep::StartingGridFrame ChosenInputFrame() {
  const prep::RunPrepState& s = prep::RunPrep();
  // A restart input is framed by its own kind; any other input by the gridded kind last chosen.
  return prep::FrameOfInput(s, s.InputKind == "rst2" ? s.InputKind : s.GriddedKind);
}

}  // namespace shell
