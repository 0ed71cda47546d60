// Adding, deleting and inserting layers, and shifting their bases.
#include <new>

#include "layer_state.h"
#include "message_values.h"
#include "messages.h"

namespace landrix {

namespace {

// A new top record: base z, material b1 and aux (-1.0 when absent), detachment when it is
// tracked (the default one when absent), tracers (their defaults when absent).
LayerRecord NewTopRecord(const LayerModuleState& s, double z, double b1, std::optional<double> aux,
                         std::optional<double> detach, std::optional<std::span<const double>> tracers) {
  LayerRecord r;
  // Slots that are not set below keep the values that LayerRecordInit gives.
  LayerRecordInit(r);
  r[slot::z] = z;
  r[slot::b1] = b1;
  r[slot::aux] = aux.value_or(-1.0);
  // Without detachment tracking, the detach slot keeps LayerRecordInit's value.
  if (s.DetachmentOn) r[slot::detach] = detach.value_or(static_cast<double>(s.defaultDetach));
  const int nt = CarriedTracers(s);
  for (int q = 0; q < nt; ++q) {
    const auto k = static_cast<std::size_t>(q);
    // A span shorter than the carried count mixes both sources. For example, one value with two
    // carried tracers takes tracer2 from tracerDefault[1].
    r[slot::tracer1 + q] = tracers && k < tracers->size() ? (*tracers)[k] : static_cast<double>(s.tracerDefault[k]);
  }
  return r;
}

void PushTop(LayerStack& stack, const LayerRecord& r, std::string_view routine) {
  try {
    stack.push_back(r);
  } catch (const std::bad_alloc&) {
    // The routine name in the report tells a first record (empty stack) apart from growth.
    support::AllocationError(stack.empty() ? "Layer_Data_Init" : "Layer_Data_Expand", routine);
  }
}

}  // namespace

void LayerAddLayerPt(double z, int x, int y, double b1, std::optional<double> aux, std::optional<double> detach,
                     std::optional<std::span<const double>> tracers, std::optional<bool> force) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  LayerStack& stack = CheckedStack(s, x, y, false);
  // force = false adds nothing, even on an empty stack. Without force, a base equal to the top's
  // base is accepted.
  const bool add = force ? *force : stack.empty() || z >= LayerAt(stack, 1)[slot::z];
  if (!add) return;
  PushTop(stack, NewTopRecord(s, z, b1, aux, detach, tracers), "LayerAddLayerPt");
}

void LayerAddLayerArray(const grid::Grid<double>& zGrid, const grid::Window& w, double b1, std::optional<double> aux,
                        std::optional<std::span<const double>> tracers) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  if (!s.Layers.allocated()) support::Message(1, "Layer data array must be  initialised before LAYER_ADDLAYER");
  // An empty window counts as inside. Otherwise both corners must lie in the store and in zGrid.
  const bool inside = w.i1 > w.i2 || w.j1 > w.j2 ||
                      (s.Layers.contains(w.i1, w.j1) && s.Layers.contains(w.i2, w.j2) && zGrid.contains(w.i1, w.j1) &&
                       zGrid.contains(w.i2, w.j2));
  if (!inside)
    support::MessageI(1, "Layer data array bounds (", StoreLower(s.Layers, 1), ",", StoreUpper(s.Layers, 1), ")x(",
                      StoreLower(s.Layers, 2), ",", StoreUpper(s.Layers, 2), ") too small for requested data (", w.i1,
                      ",", w.i2, ")x(", w.j1, ",", w.j2, ")");
  support::Message(0, "-- Adding Layer");
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      LayerStack& stack = s.Layers(i, j);
      // Unlike LayerAddLayerPt, an equal base is skipped here, and so is a NaN height.
      if (!stack.empty() && !(zGrid(i, j) > LayerAt(stack, 1)[slot::z])) continue;
      PushTop(stack, NewTopRecord(s, zGrid(i, j), b1, aux, std::nullopt, tracers), "LayerAddLayerArray");
    }
}

void LayerDeleteLayerPt(double z, int x, int y) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  LayerStack& stack = CheckedStack(s, x, y, false);
  while (!stack.empty() && !(stack.back()[slot::z] < z)) stack.pop_back();
}

void Layer_InsertLayer(double z, double zTop, LayerStack& stack, bool dropAbove) {
  if (z >= zTop) return;
  std::size_t k = stack.size();   // one past the first layer (from the top) based below zTop
  while (k > 0 && !(stack[k - 1][slot::z] < zTop)) --k;
  if (k == 0) {
    support::Message(1, "Cannot find layer data to insert layer in Layer_InsertLayer");
    return;
  }
  // The new layer goes below every layer based at or above its own base, so that the
  // bases still fall downwards through the stack.
  while (k > 0 && !(stack[k - 1][slot::z] < z)) --k;
  LayerRecord r;
  LayerRecordInit(r);
  r[slot::z] = z;
  // b1 and the other slots come from LayerRecordInit's DefaultLayer.
  r[slot::detach] = static_cast<double>(LayerState().defaultDetach);
  try {
    if (dropAbove) {
      stack.resize(k);
      stack.push_back(r);
    } else {
      stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(k), r);
    }
  } catch (const std::bad_alloc&) {
    support::AllocationError(dropAbove ? "Layer_Data_Expand1" : "Layer_Data_Expand2", "LayerAddLayerPt");
  }
}

namespace {

void ShiftStack(LayerStack& stack, double d) {
  for (LayerRecord& r : stack)
    if (r[slot::z] > kNoBase) r[slot::z] += d;
}

}  // namespace

void LayerShiftElevations(const grid::Grid<double>& shift, const grid::Window& window) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  // Only nodes that both the store and the shift grid hold are shifted, and shifts of zero are
  // skipped.
  const grid::Window w = StoreWindow(s, window);
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (shift.contains(i, j) && shift(i, j) != 0.0) ShiftStack(s.Layers(i, j), shift(i, j));
}

void LayerShiftUniform(double shift, const grid::Window& window) {
  LayerModuleState& s = LayerState();
  // A zero shift returns before any stack is visited.
  if (!s.LayerMode || shift == 0.0) return;
  const grid::Window w = StoreWindow(s, window);
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) ShiftStack(s.Layers(i, j), shift);
}

}  // namespace landrix
