// The layer module's state (one instance per program) and the checks that the
// operations share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "holders.h"
#include "layer_profile.h"
#include "layers.h"

namespace landrix {

struct LayerModuleState {
  bool LayerMode = false;
  std::int32_t NumberTracers = 0;
  bool DetachmentOn = false;
  float topThickness = 1.5f;                   // option 1
  float defaultDetach = 1.0f;                  // option 210
  std::array<float, kTracerOptions> tracerDefault{};   // options 101..105
  grid::BoundedArray<LayerStack, 2> Layers;    // over the layer window
  grid::BoundedArray<LayerRecord, 2> Flow;
  LayerRecord DefaultLayer{};
  std::int32_t lastStatus = 0;
  bool initPending = true, initSizePending = true;
  support::LogicalHolder2D mask;               // LAYER file region mask
  bool MaskOn = false;
  std::string dumpFile = "layers.dump.txt";

  // Work arrays of the routing, kept between calls, over the routed window.
  std::vector<std::int32_t> donors;
  std::vector<double> moving;
  std::vector<std::int64_t> down;              // downstream node, -1 for none
  std::vector<std::int64_t> sources;
};

LayerModuleState& LayerState();
// Program start: everything released, every setting at its start value.
void ResetLayerModule();

// Stores a status in the argument and in the last-status word.
inline void SetStatus(LayerModuleState& s, int& status, int code) {
  status = code;
  s.lastStatus = code;
}

// The bound as a Fortran array reports it: an empty dimension has bounds 1 and 0.
int StoreLower(const grid::BoundedArray<LayerStack, 2>& a, int dim);
int StoreUpper(const grid::BoundedArray<LayerStack, 2>& a, int dim);

// The level-1 checks of the stack operations: store present, node inside it (and, with
// needLayer, holding a layer). Returns the node's stack.
LayerStack& CheckedStack(LayerModuleState& s, int x, int y, bool needLayer);

// The per-layer record behind a per-layer option, after its checks and messages (see
// LayerGetLayerDataR8); set: the operation is a LAYERSET.
LayerRecord& CheckedLayer(LayerModuleState& s, bool set, int option, int x, int y, int layer, double valueIn,
                          bool single, int& status);

// The window clipped to the store's bounds.
grid::Window StoreWindow(const LayerModuleState& s, const grid::Window& w);

// The reports of an option an operation does not take: level 2, status 1.
void InvalidGetOption(LayerModuleState& s, int option, int& status);
void InvalidSetOption(LayerModuleState& s, int option, int& status);

// Fills DefaultLayer slots 1..7, 9, 11 and 12 from the parameter record and tracer defaults.
void FillDefaultLayer(LayerModuleState& s, const ParameterBlock& parameters);
// Tracers a record carries: NumberTracers within the two slots.
int CarriedTracers(const LayerModuleState& s);

}  // namespace landrix
