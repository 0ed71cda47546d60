/*
 * Brings the parameter block of an older restart file to current meanings: each step compares the
 * version with a 32-bit threshold and resets or rescales the parameters that version lacked, and
 * ApplyRestartUpgrades runs the three steps.
 */
#include "restart_upgrades.h"

#include <cmath>
#include <string>

namespace landrix {

void FixRestartVersion(double version, ParameterBlock& p) {
  // For example, b3 2 and m5 3 turn a b5 of 16 into 2.
  if (version <= double(6.33f)) p.r(pn::b5) = p.r(pn::b5) / std::pow(p.r(pn::b3), p.r(pn::m5));
  if (version <= double(6.38f)) {
    for (int n : {pn::dZTHold, pn::QsTHold, pn::b3SDs, pn::b3SDl, pn::UpAmp, pn::UpPeriod, pn::UpPhase})
      p.r(n) = 0.0;
    p.r(36) = 1.0;
    p.r(pn::m3) = 1.0;
  }
  if (version <= double(6.41f)) p.r(pn::FactMax) = 1.0e6;
  if (version <= double(6.99f)) {
    p.r(pn::YFix) = 1.0;
    for (std::string& name : p.names) name.assign(80, ' ');
  }
}

void FixRestart707(double version, ParameterBlock& p) {
  // Runs at every version, since a GridXY of 0 means not set.
  if (p.r(pn::GridXY) == 0.0) {
    p.r(pn::GridXY) = 1.0;
    p.r(pn::East) = 0.0;
    p.r(pn::North) = 0.0;
  }
  if (version <= double(7.07f)) {
    p.r(pn::BulkDen) = 1.0;
    p.r(pn::Cover) = 1.0;
    p.i(pn::ModeMCarlo) = 0;
    p.i(pn::DirReg) = 1;
  }
}

void FixRestart816(double version, ParameterBlock& p) {
  if (version <= double(8.16f)) p.i(pn::DirReg) = 1;
}

void ApplyRestartUpgrades(double version, ParameterBlock& p) {
  FixRestartVersion(version, p);
  FixRestart707(version, p);
  FixRestart816(version, p);
}

}  // namespace landrix
