// What differs between the builds of the model program (landrix and landrix-early) in the
// model's shared routines, held as data. Each program's main selects one at start; the
// current build's is in force until then.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace support {

struct ModuleVersion {
  std::string_view label;
  float version;
};

// An output option whose echoed description is the build's own.
struct OptionDescription {
  int code;
  std::string_view text;
};

struct BuildProfile {
  // Banner, limits report, restart and ".rsu" headers.
  float programVersion = 8.33f;
  // Entries of the output-times table: the most output times a run can ask for.
  int outputTimesCapacity = 10000;
  // The module versions of the limits report, in report order.
  std::array<ModuleVersion, 18> moduleVersions = {{
      {"Area Analysis          V", 8.19f},
      {"Channel Analyis        V", 8.17f},
      {"Ctr Output             V", 8.17f},
      {"Dir Analysis           V", 8.19f},
      {"Input Output           V", 8.17f},
      {"MyModels               V", 8.24f},
      {"RSU Output             V", 8.26f},
      {"Sed Analysis           V", 8.27f},
      {"Soil Analysis          V", 8.24f},
      {"Monte-Carlo Analysis   V", 8.24f},
      {"Layer Modelling        V", 8.32f},
      {"Others                 V", 8.17f},
      {"Support Library        V", 8.33f},
      {"User: Dir Analysis     V", 8.17f},
      {"User: Erosion Analysis V", 8.17f},
      {"User: Runoff Analysis  V", 8.17f},
      {"User: Uplift           V", 8.17f},
      {"User: Other Models     V", 8.17f},
  }};
  // Domain row 1 and column 1 set to 0 when the window is moved off the lower boundaries.
  bool clearLowerBoundaryCodes = true;
  // Output times: false reads all listed times and tests only the first for the regular
  // option, then lists at most 50 under "First 50 times"; true ends the list at any
  // negative time (the regular option) and lists every time without a heading.
  bool regularTimesEndList = false;
  // SET_PARAMETERS resets FactMax below 1 and moves both modes to physical coordinates.
  bool physicalCoordinateChecks = true;
  bool refuseAdaptiveWithLayers = true;
  // The driver routes the flow material once after its starting stage.
  bool flowMixingAfterStart = true;
  // The run report gives the largest CIF's node as reals and adds a "CIF" console record.
  bool cifLocationAsReals = false;
  // Output options 1..outputOptionCount exist; the descriptions listed replace the table's.
  int outputOptionCount = 83;
  std::span<const OptionDescription> optionDescriptions{};
  // ".rsu" erodibilities read from the layers are multiplied by the b1 scale factor.
  bool scaleLayerErodibilities = true;
  // Runoff mode 5 (the hydrology stores) exists.
  bool hydrologyRunoff = true;
};

const BuildProfile& CurrentBuildProfile();
const BuildProfile& EarlyBuildProfile();   // the 8.29 build

// The profile in force; the current build's until a program selects another.
const BuildProfile& ActiveBuildProfile();
// Keeps a reference: pass one of the profiles above (or one that lives as long).
void SelectBuildProfile(const BuildProfile& profile);

}  // namespace support
