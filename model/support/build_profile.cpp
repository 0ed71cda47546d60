/*
 * Holds the current and early build profiles as function-local statics, each built on first use,
 * and a pointer to the profile a program selected. The early profile starts from the header's
 * defaults and changes only the fields MakeEarly sets, two module versions among them.
 * ActiveBuildProfile answers with the current build's profile until SelectBuildProfile is called.
 */
#include "build_profile.h"

namespace support {

namespace {

constexpr OptionDescription kEarlyDescriptions[] = {
    {1, "Point yield in m"},
    {2, "Spatially Average yield in m"},
    {3, "Point Elevation differences"},
};

BuildProfile MakeEarly() {
  BuildProfile p;
  p.programVersion = 8.29f;
  p.outputTimesCapacity = 3000;
  for (ModuleVersion& m : p.moduleVersions) {
    // Labels are matched by their full padded text, so a label changed in the header would leave
    // its version at the default.
    if (m.label == "Layer Modelling        V") m.version = 8.30f;
    if (m.label == "Support Library        V") m.version = 8.28f;
  }
  p.clearLowerBoundaryCodes = false;
  p.regularTimesEndList = true;
  p.physicalCoordinateChecks = false;
  p.refuseAdaptiveWithLayers = false;
  p.flowMixingAfterStart = false;
  p.cifLocationAsReals = true;
  p.outputOptionCount = 53;
  p.optionDescriptions = kEarlyDescriptions;
  p.scaleLayerErodibilities = false;
  p.hydrologyRunoff = false;
  return p;
}

// Points at a profile the caller keeps alive; null means the current build's.
const BuildProfile* g_active = nullptr;

}  // namespace

const BuildProfile& CurrentBuildProfile() {
  static const BuildProfile current;
  return current;
}

const BuildProfile& EarlyBuildProfile() {
  static const BuildProfile early = MakeEarly();
  return early;
}

const BuildProfile& ActiveBuildProfile() { return g_active ? *g_active : CurrentBuildProfile(); }

void SelectBuildProfile(const BuildProfile& profile) { g_active = &profile; }

}  // namespace support
