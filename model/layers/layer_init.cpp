// Initialisation, the layer mode and the module parameters.
#include <new>

#include "console.h"
#include "layer_state.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

// Runs once only. A second call sets InitTwice and returns. A first call switches layer mode on
// and drops any layers and mask.
void LAYER_INIT(int& status) {
  LayerModuleState& s = LayerState();
  if (!s.initPending) {
    SetStatus(s, status, layerstatus::InitTwice);
    support::Message(1, "Subroutine LAYER_INIT has been called twice");
    return;
  }
  s.LayerMode = true;
  s.Layers.release();
  s.initPending = false;
  if (s.mask.allocated()) s.mask.release();
  SetStatus(s, status, layerstatus::Ok);
}

// Readies a new run by marking the size step pending and releasing every grid. initPending is left
// false, so LAYER_INIT need not run again.
void LayerStartRun() {
  LayerModuleState& s = LayerState();
  s.initSizePending = true;
  s.Layers.release();
  s.Flow.release();
  s.mask.release();
  s.MaskOn = false;
}

void LayerRecordInit(LayerRecord& record) {
  const LayerModuleState& s = LayerState();
  record = s.DefaultLayer;
  // Every fresh record starts with no base and a detachment of 1.0 over the default layer.
  record[slot::z] = kNoBase;
  record[slot::detach] = 1.0;
}

// LAYER_INIT must come first, or the status is InitFirst. With layer mode off, the call returns Ok
// without allocating. DefaultLayer is refilled before the twice check, so even a rejected second
// call refreshes it.
void LAYER_INITSIZE(int x0, int x1, int y0, int y1, const ParameterBlock& parameters, double /*extra*/, int& status) {
  LayerModuleState& s = LayerState();
  status = layerstatus::Ok;
  if (s.initPending) {
    SetStatus(s, status, layerstatus::InitFirst);
    support::Message(1, "Subroutine LAYER_INIT must be called before LAYER_INITSIZE");
    return;
  }
  if (!s.LayerMode) return;
  FillDefaultLayer(s, parameters);
  if (!s.initSizePending) {
    SetStatus(s, status, layerstatus::InitSizeTwice);
    support::Message(1, "Subroutine LAYER_INITSIZE has been called twice");
    return;
  }
  const auto failed = [&](std::string_view what) {
    SetStatus(s, status, layerstatus::AllocationFailed);
    support::AllocationError(what, "LAYER_INITSIZE");
  };
  if (!s.Layers.allocate(x0, x1, y0, y1)) failed("Layers array");
  LayerRecord first;
  LayerRecordInit(first);
  try {
    // Every stack starts with one record.
    for (LayerStack& stack : s.Layers) stack.assign(1, first);
  } catch (const std::bad_alloc&) {
    failed("Layers data");
  }
  // Flow records start as copies of the top layer, so that they hold defined values even
  // when no LAYER file fills them.
  const int m = ActiveLayerProfile().flowMargin;
  if (!s.Flow.allocate(x0 - m, x1 + m, y0 - m, y1 + m)) failed("Flow array");
  s.Flow.fill(first);
  s.initSizePending = false;
  SetStatus(s, status, layerstatus::Ok);
}

// Copies the top record of each non-empty stack in the stored window into Flow. It needs the same
// call order as LAYER_INITSIZE.
void Layer_InitFlowLayer(int x0, int x1, int y0, int y1, int& status) {
  LayerModuleState& s = LayerState();
  status = layerstatus::Ok;
  if (s.initPending) {
    SetStatus(s, status, layerstatus::InitFirst);
    support::Message(1, "Subroutine LAYER_INIT must be called before Layer_InitFlowLayer");
    return;
  }
  if (!s.LayerMode) return;
  const grid::Window w = StoreWindow(s, {x0, x1, y0, y1});
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const LayerStack& stack = s.Layers(i, j);
      if (!stack.empty() && s.Flow.contains(i, j)) s.Flow(i, j) = LayerAt(stack, 1);
    }
  SetStatus(s, status, layerstatus::Ok);
}

bool LayerModeOn() { return LayerState().LayerMode; }

void LayerSetMode(int option, bool value, int& status) {
  LayerModuleState& s = LayerState();
  // Only option 2 can be set.
  if (option != 2) return InvalidSetOption(s, option, status);
  s.LayerMode = value;
  SetStatus(s, status, layerstatus::Ok);
}

void LayerSetNumberTracers(int option, std::int32_t value, int& status) {
  LayerModuleState& s = LayerState();
  // Option 4 exists only when the active profile has tracers.
  if (option != 4 || !ActiveLayerProfile().tracers) return InvalidSetOption(s, option, status);
  s.NumberTracers = value;
  SetStatus(s, status, layerstatus::Ok);
}

void LayerGetMode(int option, bool& value, int& status) {
  LayerModuleState& s = LayerState();
  if (option == 2) {
    value = s.LayerMode;
  } else if (option == 3) {
    // Option 3 reports detachment as on only while layer mode is also on.
    value = s.LayerMode && s.DetachmentOn;
  } else {
    value = false;
    return InvalidGetOption(s, option, status);
  }
  SetStatus(s, status, layerstatus::Ok);
}

void LayerGetNumberTracers(int option, std::int32_t& value, int& status) {
  LayerModuleState& s = LayerState();
  if (option != 4 || !ActiveLayerProfile().tracers) {
    value = 0;
    return InvalidGetOption(s, option, status);
  }
  value = s.NumberTracers;
  SetStatus(s, status, layerstatus::Ok);
}

namespace {

// The single-precision parameter behind an option; null when the option names none.
float* ParameterOf(LayerModuleState& s, int option) {
  if (option == 1) return &s.topThickness;
  if (option == 210) return &s.defaultDetach;
  // Options 101 to 100 + kTracerOptions map to tracer slots in order, so option 103 maps to
  // tracerDefault[2].
  if (option >= 101 && option <= 100 + kTracerOptions && ActiveLayerProfile().tracers)
    return &s.tracerDefault[static_cast<std::size_t>(option - 101)];
  return nullptr;
}

}  // namespace

void LayerGetParameterR4(int option, float& value, int& status) {
  LayerModuleState& s = LayerState();
  const float* p = ParameterOf(s, option);
  if (!p) {
    value = 0.0f;
    return InvalidGetOption(s, option, status);
  }
  value = *p;
  SetStatus(s, status, layerstatus::Ok);
}

void LayerSetParameterR4(int option, float value, int& status) {
  LayerModuleState& s = LayerState();
  float* p = ParameterOf(s, option);
  if (!p) return InvalidSetOption(s, option, status);
  *p = value;
  if (option == 210 && ActiveLayerProfile().echoDefaultDetachment)
    support::ConsoleWrite(rio::FreeRecord().r(value).str());
  SetStatus(s, status, layerstatus::Ok);
}

// The value passes through a float, so 0.1 comes back as about 0.10000000149.
void LayerGetParameter(int option, double& value, int& status) {
  float v = 0.0f;
  LayerGetParameterR4(option, v, status);
  value = static_cast<double>(v);
}

void LayerSetParameter(int option, double value, int& status) {
  LayerSetParameterR4(option, static_cast<float>(value), status);
}

}  // namespace landrix
