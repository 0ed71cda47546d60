/*
 * Rewrites an older restart file's parameter block in place. The version thresholds are inclusive
 * and add up, so version 6.30 takes all three blocks of FixRestartVersion in turn, while
 * FixRestartVersion7 checks GridXY on any version.
 */
#include "parameters.h"

#include <cmath>

namespace bankraster {

using namespace landrix::pn;

void FixRestartVersion(double version, landrix::ParameterBlock& p) {
  if (version <= double(6.33f)) {
    p.r(b5) = p.r(b5) / std::pow(p.r(b3), p.r(m5));
    p.r(FactMax) = 0.0;
  }
  if (version <= double(6.38f)) {
    for (int n : {dZTHold, QsTHold, YFix, b3SDs, b3SDl, UpAmp, UpPeriod, UpPhase}) p.r(n) = 0.0;
    p.r(36) = 1.0;
    p.r(m3) = 1.0;
  }
  if (version <= double(6.41f)) p.r(FactMax) = double(1.0e6f);
  // Set for every version passed in, so YFix ends at 1 even after the 6.38 block has zeroed it.
  p.r(YFix) = 1.0;
  for (std::string& name : p.names) name.assign(80, ' ');
}

void FixRestartVersion7(double version, landrix::ParameterBlock& p) {
  if (p.r(GridXY) == 0.0) {
    p.r(GridXY) = 1.0;
    p.r(East) = 0.0;
    p.r(North) = 0.0;
  }
  if (version <= kVersion7) p.r(BulkDen) = 1.0;
}

}  // namespace bankraster
