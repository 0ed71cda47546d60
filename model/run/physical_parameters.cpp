/*
 * Puts a parameter block and its slope and area grids into the model's units. PHYSICALPARAMETERS1
 * first resets all fifty real factors in Program().scale to 1. When PhysicalUnits holds, it sets
 * the length and area scales from the grid spacing and the factors of selected reals from the
 * exponent-scale helpers. It then divides the grids and every real by them. The parameter editor
 * multiplies reals by the same factors to show them and divides typed values by them.
 * WarnRunoffModeWithoutPhysicalCoordinates only prints a warning and changes nothing.
 */
#include "physical_parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "build_profile.h"
#include "exponent_scale.h"
#include "message_values.h"
#include "messages.h"

namespace landrix {

namespace {

// Reals are numbered from 21, so parameter 21 uses scale index 0 and 70 uses index 49.
double& Factor(std::array<double, 50>& scale, int number) { return scale[static_cast<std::size_t>(number - 21)]; }

// The channel geometry coefficient's factor by channel model.
double ChannelFactor(int modeChanel, double g, double m6) {
  // With g = 10 and m6 = 1.5, mode 1 gives 1/10^2 = 0.01 and mode 2 gives 1/10^0.5. Any mode not
  // listed stops the run.
  switch (modeChanel) {
    case 0:
    case 3:
    case 4:
    case 5:
      return 1.0;
    case 1:
      return 1.0 / std::pow(g, 2.0 * m6 - 1.0);
    case 2:
      return 1.0 / std::pow(g, m6 - 1.0);
    default:
      support::MessageI(1, " Unimplemented mode for ModeChannel in SUBROUTINE  PHYSICALPARAMETERS1", modeChanel);
      support::StopRun(1);
  }
}

// Nodes 1..Domain_X by 1..Domain_Y of the record, as far as the arrays reach; unit
// scales change nothing and are passed over.
void ScaleGrids(Grid<double>& slope, Grid<double>& area, const ParameterBlock& p, const ProgramParameters& program) {
  if (program.lengthScale == 1.0 && program.areaScale == 1.0) return;
  // Stops at Domain_X or Domain_Y, or at a grid's upper bound if that is smaller.
  const int iLast = std::min({p.i(pn::Domain_X), slope.upper(1), area.upper(1)});
  const int jLast = std::min({p.i(pn::Domain_Y), slope.upper(2), area.upper(2)});
  for (int j = 1; j <= jLast; ++j)
    for (int i = 1; i <= iLast; ++i) {
      slope(i, j) = slope(i, j) / program.lengthScale;
      area(i, j) = area(i, j) / program.areaScale;
    }
}

}  // namespace

void PHYSICALPARAMETERS1(Grid<double>& slope, Grid<double>& area, ParameterBlock& p) {
  ProgramParameters& program = Program();
  std::array<double, 50>& scale = program.scale;
  // The fill means a non-physical run divides by 1, and no factor from an earlier call survives.
  scale.fill(1.0);
  const double g = PhysicalSpacing(p);
  if (!PhysicalUnits(p)) {
    program.areaScale = 1.0;
    program.lengthScale = 1.0;
  } else {
    // With g = 10, each slope is multiplied by 10 and each area is divided by 100.
    program.lengthScale = 1.0 / g;
    program.areaScale = g * g;
    const double discharge = DischargeScale(g, p.r(pn::m3));
    Factor(scale, pn::b3SDs) = discharge;
    Factor(scale, pn::b3SDl) = discharge;
    Factor(scale, pn::b3) = discharge;
    const double transport = TransportScale(g, p.r(pn::m1), p.r(pn::n1));
    Factor(scale, pn::b1) = transport;
    Factor(scale, pn::b1_2) = transport;
    Factor(scale, pn::dZ) = g;
    Factor(scale, pn::dZTHold) = g;
    Factor(scale, pn::QsTHold) = g;
    Factor(scale, pn::b5) = TransportScale(g, p.r(pn::m5), p.r(pn::n5));
    Factor(scale, pn::s0max) = 1.0 / g;
    Factor(scale, pn::b6) = ChannelFactor(p.i(pn::ModeChanel), g, p.r(pn::m6));
  }

  ScaleGrids(slope, area, p, program);
  // Every factor is set before any real is divided. The exponents the factors read (m1, n1, m3,
  // m5, m6) are therefore the values as given.
  for (int k = 0; k < 50; ++k) p.reals[static_cast<std::size_t>(k)] /= scale[static_cast<std::size_t>(k)];
}

void WarnRunoffModeWithoutPhysicalCoordinates(const ParameterBlock& p) {
  // The current build has moved ModeErode to 20 or more with ModeRunoff by now.
  if (support::ActiveBuildProfile().physicalCoordinateChecks) return;
  const std::int32_t erode = p.i(pn::ModeErode), runoff = p.i(pn::ModeRunoff);
  // Warns only when ModeRunoff is kPhysicalModes or above while ModeErode is below it. The
  // suggested ModeErode is the current one plus kPhysicalModes, or a generic text when ModeErode
  // is negative.
  if (runoff < kPhysicalModes || erode >= kPhysicalModes) return;
  const std::string physical =
      erode >= 0 ? "ModeErode = " + std::to_string(erode + kPhysicalModes) : std::string("ModeErode 20 or more");
  support::Message(4, "ModeRunoff = " + std::to_string(runoff) + " with ModeErode = " + std::to_string(erode) +
                          ": landrix-early selects physical coordinates by ModeErode 20 and above only, so this "
                          "run takes its areas and values in node units (inflow areas in nodes, GridXY not "
                          "applied), not in physical coordinates; for physical coordinates give " + physical);
}

}  // namespace landrix
