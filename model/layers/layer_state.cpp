/*
 * Keeps the module's one profile and one state as file-level objects, reached through
 * ActiveLayerProfile and LayerState, together with the checks and reports that the operations
 * share. CheckedStack and CheckedLayer test the store, the node and the layer, and report through
 * support::Message and MessageI before they return a reference into the store. Every status goes
 * through SetStatus, so lastStatus follows each report. StoreWindow clips windows to the store,
 * FillDefaultLayer loads the values that new layers start from, and CarriedTracers bounds how many
 * tracer slots the other files copy.
 */
#include "layer_state.h"

#include <algorithm>

#include "console.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {
LayerProfile g_layer_profile;
LayerModuleState g_layer_state;
}  // namespace

const LayerProfile& ActiveLayerProfile() { return g_layer_profile; }
// The profile is copied, so later changes to the caller's object have no effect.
void SelectLayerProfile(const LayerProfile& profile) { g_layer_profile = profile; }

LayerModuleState& LayerState() { return g_layer_state; }

// Replacing the whole state releases the store, flow records, mask and work arrays, and sets the
// pending flags again.
void ResetLayerModule() { g_layer_state = LayerModuleState{}; }

std::string LayerStatusText(int code) {
  // Any code outside the list gets the generic text.
  std::string_view t = "Generic unidentified error";
  switch (code) {
    case layerstatus::Ok: t = "No error"; break;
    case layerstatus::InvalidOption: t = "Invalid inquiry/set option"; break;
    case layerstatus::AllocationFailed: t = "Array allocation failed"; break;
    case layerstatus::BoundOutOfRange: t = "Array bound out of range"; break;
    case layerstatus::NotAllocated: t = "Array not allocated"; break;
    case layerstatus::InvalidCoordinates: t = "Invalid coordinates"; break;
    case layerstatus::InitTwice: t = "INIT has been called twice"; break;
    case layerstatus::InitSizeTwice: t = "INITSIZE has been called twice"; break;
    case layerstatus::InitFirst: t = "INIT must be called before INITSIZE"; break;
    case layerstatus::NotInitialised: t = "Module LAYER not initialised"; break;
    case layerstatus::InvalidLayer: t = "Invalid Layer No"; break;
    default: break;
  }
  // The text is brought to the 30-character width of the status texts.
  return rio::fixed(t, 30);
}

// An empty dimension reports the bounds 1 and 0, so messages print (1,0).
int StoreLower(const grid::BoundedArray<LayerStack, 2>& a, int dim) { return a.extent(dim) > 0 ? a.lower(dim) : 1; }
int StoreUpper(const grid::BoundedArray<LayerStack, 2>& a, int dim) { return a.extent(dim) > 0 ? a.upper(dim) : 0; }

LayerStack& CheckedStack(LayerModuleState& s, int x, int y, bool needLayer) {
  // This text is the same whatever operation called.
  if (!s.Layers.allocated()) support::Message(1, "Layer data array must be  initialised before LAYER_ADDLAYER");
  if (!s.Layers.contains(x, y))
    support::MessageI(1, "Layer data array bounds (", StoreLower(s.Layers, 1), ",", StoreUpper(s.Layers, 1), ")x(",
                      StoreLower(s.Layers, 2), ",", StoreUpper(s.Layers, 2), ") too small for requested data (", x,
                      ",", y, ")");
  LayerStack& stack = s.Layers(x, y);
  if (needLayer && stack.empty()) support::Message(1, "Layer data not initialised");
  return stack;
}

LayerRecord& CheckedLayer(LayerModuleState& s, bool set, int option, int x, int y, int layer, double valueIn,
                          bool single, int& status) {
  const std::string_view op = set ? "LAYERSET" : "LAYERGET";
  const std::string_view routine = set ? "LayerSetLayerDataR8" : "LayerGetLayerDataR8";
  const auto notInitialised = [&](std::string_view which) {
    SetStatus(s, status, layerstatus::NotInitialised);
    const std::string text =
        "Layers not initialised before " + std::string(op) + " & " + std::string(routine) + " #" + std::string(which) +
        ": variable =";
    support::MessageI(1, text, option);
  };
  // The incoming status is kept for the console echo before SetStatus overwrites it.
  const int statusIn = status;
  if (!s.Layers.allocated()) notInitialised("2");
  if (!s.Layers.contains(x, y)) {
    SetStatus(s, status, layerstatus::InvalidCoordinates);
    support::MessageI(1, "Invalid Coordinates in " + std::string(op) + ": Layer=", layer, " (x,y)=(", x, ",", y, ")");
  }
  LayerStack& stack = s.Layers(x, y);
  // For a layer outside 1..count, the console gets option, x, y, layer, the value (single
  // precision when single) and the incoming status, then the layer count, then status 1101 and a
  // level-1 message.
  if (layer < 1 || layer > LayerCount(stack)) {
    rio::FreeRecord line;
    line.i(option).i(x).i(y).i(layer);
    if (single)
      line.r(static_cast<float>(valueIn));
    else
      line.d(valueIn);
    support::ConsoleWrite(line.i(statusIn).str());
    support::ConsoleWrite(rio::FreeRecord().i(LayerCount(stack)).str());
    SetStatus(s, status, layerstatus::InvalidLayer);
    support::MessageI(1, "Invalid Layer No in " + std::string(op) + ": Layer= ", layer);
  }
  return LayerAt(stack, layer);
}

grid::Window StoreWindow(const LayerModuleState& s, const grid::Window& w) {
  // An unallocated store gives an empty window, so loops over it run zero times.
  if (!s.Layers.allocated()) return {1, 0, 1, 0};
  return {std::max(w.i1, s.Layers.lower(1)), std::min(w.i2, s.Layers.upper(1)), std::max(w.j1, s.Layers.lower(2)),
          std::min(w.j2, s.Layers.upper(2))};
}

void InvalidGetOption(LayerModuleState& s, int option, int& status) {
  SetStatus(s, status, layerstatus::InvalidOption);
  // Both reports use level 2 and status 1.
  support::MessageI(2, "Invalid option in LAYERGET = ", option);
}

void InvalidSetOption(LayerModuleState& s, int option, int& status) {
  SetStatus(s, status, layerstatus::InvalidOption);
  support::MessageI(2, "Invalid option in LAYERSET = ", option);
}

void FillDefaultLayer(LayerModuleState& s, const ParameterBlock& p) {
  LayerRecord& d = s.DefaultLayer;
  d[slot::b1] = p.r(pn::b1);
  d[slot::m1] = p.r(pn::m1);
  d[slot::n1] = p.r(pn::n1);
  d[slot::b3] = p.r(pn::b3);
  d[slot::m3] = p.r(pn::m3);
  d[slot::dZ] = p.r(pn::dZ);
  d[slot::s0max] = p.r(pn::s0max);
  // z and detach are not set here and keep their values.
  d[slot::aux] = 0.0;
  // The tracer slots are filled only when the profile carries tracers.
  if (ActiveLayerProfile().tracers) {
    d[slot::tracer1] = static_cast<double>(s.tracerDefault[0]);
    d[slot::tracer2] = static_cast<double>(s.tracerDefault[1]);
  }
}

int CarriedTracers(const LayerModuleState& s) {
  if (!ActiveLayerProfile().tracers) return 0;
  // Example: NumberTracers 5 gives 2, and a negative count gives 0.
  return std::clamp<int>(s.NumberTracers, 0, kTracerSlots);
}

}  // namespace landrix
