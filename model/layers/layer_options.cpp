// The per-node members of the option interface.
#include "layer_state.h"

namespace landrix {

namespace {

// The option is accepted, but a get yields 0 and a set stores nothing.
constexpr int kNoSlot = -1;     // an accepted option without a slot
// The callers treat this option as an invalid layer option.
constexpr int kNotLayer = -2;   // not a per-layer option

// The record slot of a per-layer option.
int SlotOfOption(int option) {
  // Option 207 has no case, so it falls through to kNotLayer.
  switch (option) {
    case 200: return slot::z;
    case 201: return slot::aux;
    case 202: return slot::b1;
    case 203: return slot::m1;
    case 204: return slot::n1;
    case 205: return slot::b3;
    case 206: return slot::m3;
    case 208: return slot::dZ;
    case 209: return slot::s0max;
    case 210: return slot::detach;
    default: break;
  }
  // Tracer options exist only under a tracer profile. Only the first two tracers have record
  // slots, so options 213..215 are accepted without storage.
  if (!ActiveLayerProfile().tracers) return kNotLayer;
  if (option == 211) return slot::tracer1;
  if (option == 212) return slot::tracer2;
  if (option >= 213 && option <= 215) return kNoSlot;
  return kNotLayer;
}

// The flow record slot of a node option (302..308); kNoSlot for the empty tracers.
int FlowSlotOfOption(int option) {
  // Options 302 and 303 map to slots whatever the profile. Options 304..308 map only when tracers
  // are on.
  if (option == 302) return slot::b1;
  if (option == 303) return slot::detach;
  if (!ActiveLayerProfile().tracers) return kNotLayer;
  if (option == 304) return slot::tracer1;
  if (option == 305) return slot::tracer2;
  if (option >= 306 && option <= 308) return kNoSlot;
  return kNotLayer;
}

// The flow record of a node for a flow option: null when the flow records are absent
// (status 0) or the node lies outside them (status 20).
LayerRecord* FlowRecord(LayerModuleState& s, int x, int y, int& status) {
  // Missing flow records are not an error: the status is Ok and the caller's value stays 0.
  if (!s.Flow.allocated()) {
    SetStatus(s, status, layerstatus::Ok);
    return nullptr;
  }
  if (!s.Flow.contains(x, y)) {
    SetStatus(s, status, layerstatus::InvalidCoordinates);
    return nullptr;
  }
  SetStatus(s, status, layerstatus::Ok);
  return &s.Flow(x, y);
}

void GetLayerData(int option, int x, int y, int layer, double& value, int& status, bool single) {
  LayerModuleState& s = LayerState();
  // The caller's incoming value is handed to CheckedLayer, so it is kept before the output is
  // cleared to 0.
  const double valueIn = value;
  value = 0.0;
  if (const int k = SlotOfOption(option); k != kNotLayer) {
    const LayerRecord& r = CheckedLayer(s, false, option, x, y, layer, valueIn, single, status);
    if (k != kNoSlot) value = r[k];
    SetStatus(s, status, layerstatus::Ok);
  } else if (option == 302 || option == 303) {
    if (const LayerRecord* f = FlowRecord(s, x, y, status)) value = (*f)[FlowSlotOfOption(option)];
  } else {
    InvalidGetOption(s, option, status);
  }
}

void SetLayerData(int option, int x, int y, int layer, double value, int& status, bool single) {
  LayerModuleState& s = LayerState();
  // This path mirrors GetLayerData: a slotless option passes CheckedLayer but stores nothing.
  if (const int k = SlotOfOption(option); k != kNotLayer) {
    LayerRecord& r = CheckedLayer(s, true, option, x, y, layer, value, single, status);
    if (k != kNoSlot) r[k] = value;
    SetStatus(s, status, layerstatus::Ok);
  } else if (option == 302 || option == 303) {
    if (LayerRecord* f = FlowRecord(s, x, y, status)) (*f)[FlowSlotOfOption(option)] = value;
  } else {
    InvalidSetOption(s, option, status);
  }
}

void GetAtNode(int option, int x, int y, double& value, int& status, bool single) {
  LayerModuleState& s = LayerState();
  // Detachment at a node is read from layer 1 of its stack.
  if (option == 210) return GetLayerData(option, x, y, 1, value, status, single);
  value = 0.0;
  // Options 304..308 become kNotLayer when the profile has no tracers, and are then rejected.
  const int k = option >= 302 && option <= 308 ? FlowSlotOfOption(option) : kNotLayer;
  if (k == kNotLayer) return InvalidGetOption(s, option, status);
  const LayerRecord* f = FlowRecord(s, x, y, status);
  // With no flow record, the value stays 0 and the status is whatever FlowRecord set: Ok if the
  // records are absent, 20 if the node is outside them.
  if (f && k != kNoSlot) value = (*f)[k];
}

}  // namespace

void LayerGetLayerDataR8(int option, int x, int y, int layer, double& value, int& status) {
  GetLayerData(option, x, y, layer, value, status, false);
}

void LayerGetLayerDataR4(int option, int x, int y, int layer, float& value, int& status) {
  // The float is widened so the layer check sees the caller's input, and the result is narrowed
  // back on return.
  double v = static_cast<double>(value);
  GetLayerData(option, x, y, layer, v, status, true);
  value = static_cast<float>(v);
}

void LayerSetLayerDataR8(int option, int x, int y, int layer, double value, int& status) {
  SetLayerData(option, x, y, layer, value, status, false);
}

void LayerSetLayerDataR4(int option, int x, int y, int layer, float value, int& status) {
  SetLayerData(option, x, y, layer, static_cast<double>(value), status, true);
}

void LayerGetAtNode(int option, int x, int y, double& value, int& status) {
  GetAtNode(option, x, y, value, status, false);
}

void LayerGetAtNodeR4(int option, int x, int y, float& value, int& status) {
  double v = static_cast<double>(value);
  GetAtNode(option, x, y, v, status, true);
  value = static_cast<float>(v);
}

void LayerGetLayerCount(int option, int x, int y, std::int32_t& count, int& status) {
  LayerModuleState& s = LayerState();
  if (option != 100) return InvalidGetOption(s, option, status);
  count = 0;
  // An unallocated store gives 0 layers with status Ok. An allocated store reports a node outside
  // it as invalid, with the count left at 0.
  if (s.Layers.allocated() && !s.Layers.contains(x, y)) return SetStatus(s, status, layerstatus::InvalidCoordinates);
  if (s.Layers.allocated()) count = LayerCount(s.Layers(x, y));
  SetStatus(s, status, layerstatus::Ok);
}

void LayerGetText(int option, std::string& text, int& status) {
  // The text keeps its length but is blanked, and every option is then rejected.
  text.assign(text.size(), ' ');
  InvalidGetOption(LayerState(), option, status);
}

// No integer option is accepted, so the value is always 0 with an invalid status.
void LayerGetLayerDataInt(int option, int, int, int, std::int32_t& value, int& status) {
  value = 0;
  InvalidGetOption(LayerState(), option, status);
}

void LayerSetText(int option, std::string_view, int& status) { InvalidSetOption(LayerState(), option, status); }

}  // namespace landrix
