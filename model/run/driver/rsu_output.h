// The RSU output: at each output time, one text table ".rsu" with a column per requested
// quantity, and a ".bin" grid for every quantity requested with OUTPUT_BIN.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catchment_average.h"
#include "grid.h"
#include "holders.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// One requested output: its option code (1..83) and mode (1 ".rsu" column, 2 also ".bin").
struct RsuRequest {
  int option = 0;
  int mode = 1;
};

// The bedrock quantities (BEDROCK_Z, _AREA, _DIRECTIONS, _SLOPE): values once a sub-step's
// soil analysis has made the bedrock surface, none before.
inline bool BedrockQuantity(int option) { return option >= 18 && option <= 21; }

// The option table's texts for the file: column header and short name of a code.
struct RsuOptionTexts {
  std::string_view (*header)(int code) = nullptr;
  std::string_view (*shortName)(int code) = nullptr;
};

// What the RSU output asks of the soil-layer and sediment-transport modules.
class RsuNodeState {
 public:
  virtual ~RsuNodeState() = default;
  virtual bool LayerModeOn() const = 0;
  // Option 100: the node's number of layers.
  virtual int LayerCount(int i, int j) const = 0;
  // Options 200..215 and 303 of layer k; the module's value whatever its status.
  virtual double LayerData(int option, int i, int j, int k) const = 0;
  // Options 302, 303 and 304..308 (flow-layer tracers) at a node.
  virtual double AtNode(int option, int i, int j) const = 0;
  virtual int NumberTracers() const = 0;
  // Codes 101 (potential) and 102 (actual sediment flux); false when the status is not 0.
  virtual bool SedimentFlux(int code, int i, int j, double& value) const = 0;
};

// The per-run holders the RSU output reads; a holder counts when it is allocated.
struct RsuHolders {
  const support::DoubleHolder2D& Sim_Erosion;
  const support::DoubleHolder2D& Sim_SM;
  const support::DoubleHolder2D& BedRockZ;
  const support::DoubleHolder2D& BedRockArea;
  const support::DoubleHolder2D& BedRockSlope;
  const support::IntHolder2D& BedRockDirections;
  const support::DoubleHolder2D& Predictor_sed;
  const support::DoubleHolder2D& Corrector_sed;
};

// Work storage kept between calls, and the quantities of the run whose unwritable values
// (none defined at a node, or beyond single precision) have been noted.
struct RsuWork {
  std::vector<float> block;
  Grid<double> local, quantity;
  CatchmentWork catchment;
  std::array<bool, 84> notedUndefined{}, notedBeyond{};
  void ResetNotes() {
    notedUndefined.fill(false);
    notedBeyond.fill(false);
  }
};

struct RsuInput {
  const ModelGrids& g;   // Sed, Area, Direct, Domain, Z, s0, DirWeights, Discharge
  const Grid<double>& ZStart;
  const Window& window;
  bool UseDomain = true;
  const InflowList& inflow;
  double dt = 0.0;
  const ParameterBlock& Sim_Parameters;
  const RsuHolders& holders;
  const RsuNodeState& nodes;
};

// Writes the ".rsu" file `name` (80 characters, blank-padded) and its ".bin" companions.
void RSUOut(std::string_view name, std::span<const RsuRequest> requests, const RsuOptionTexts& texts,
            const RsuInput& in, RsuWork& work);

// The ".bin" names of the requests, in order (empty for mode-1 requests): the ".rsu" name
// less its extension, ".", the short name and ".bin"; a name already taken gets "-2",
// "-3", ... before ".bin".
std::vector<std::string> BinFileNames(std::string_view rsuName, std::span<const RsuRequest> requests,
                                      const RsuOptionTexts& texts);

// Computes the values of output k into its slab; false when the output's grid is missing
// (codes 18 to 25), so that it alone does not make a file.
bool RsuValues(int code, const RsuInput& in, RsuWork& work, const ValueSlab& out);

}  // namespace landrix
