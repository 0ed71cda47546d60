// The soil layer module: per-node layer stacks and flow records, the LAYERGET/LAYERSET
// option interface, the stack operations and per-stage update, the mixing models and the
// flow routing, the LAYER model file and the ".layers" output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid.h"
#include "holders.h"
#include "model_parameters.h"

namespace landrix {

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------

// Slots of a LayerRecord (0-based positions of the twelve values; the order is fixed: the
// ".layers" output and the option table depend on it).
namespace slot {
inline constexpr int b1 = 0, m1 = 1, n1 = 2, b3 = 3, m3 = 4, dZ = 5, s0max = 6, z = 7, aux = 8, detach = 9,
                     tracer1 = 10, tracer2 = 11;
}
inline constexpr int kLayerSlots = 12;
inline constexpr int kTracerSlots = 2;     // tracers a record holds
inline constexpr int kTracerOptions = 5;   // tracers the options name

// A base at or below this reaches indefinitely deep; shifts leave it alone.
inline constexpr double kNoBase = -999999.0;

struct LayerRecord {
  std::array<double, kLayerSlots> v{};
  double& operator[](int s) { return v[static_cast<std::size_t>(s)]; }
  double operator[](int s) const { return v[static_cast<std::size_t>(s)]; }
  friend bool operator==(const LayerRecord&, const LayerRecord&) = default;
};

// A node's layers, bottom first: layer 1 (the top) is the last element, so adding or
// removing the top layer is O(1) amortised.
using LayerStack = std::vector<LayerRecord>;

inline int LayerCount(const LayerStack& s) { return static_cast<int>(s.size()); }
// Layer L (1 = top) of a stack holding at least L layers.
inline LayerRecord& LayerAt(LayerStack& s, int L) { return s[s.size() - static_cast<std::size_t>(L)]; }
inline const LayerRecord& LayerAt(const LayerStack& s, int L) { return s[s.size() - static_cast<std::size_t>(L)]; }

// Status codes and their 30-character texts.
namespace layerstatus {
inline constexpr int Ok = 0, InvalidOption = 1, AllocationFailed = 10, BoundOutOfRange = 11, NotAllocated = 12,
                     InvalidCoordinates = 20, InitTwice = 1000, InitSizeTwice = 1001, InitFirst = 1002,
                     NotInitialised = 1100, InvalidLayer = 1101, Generic = -1;
}
std::string LayerStatusText(int code);

// ---------------------------------------------------------------------------------------
// Initialisation and mode
// ---------------------------------------------------------------------------------------

// Once per program, before anything else.
void LAYER_INIT(int& status);
// Start of each run of a series: the next LAYER_INITSIZE builds the stacks afresh (a
// second one within the run is still an error); the stacks, flow records and region mask
// of the last run are released and the mask switched off.
void LayerStartRun();
// Sizes the store for the window (x0:x1, y0:y1) and gives every node one layer; `extra`
// has no lasting effect.
void LAYER_INITSIZE(int x0, int x1, int y0, int y1, const ParameterBlock& parameters, double extra, int& status);
// A record as every new layer starts: DefaultLayer, base kNoBase, detachment 1.0.
void LayerRecordInit(LayerRecord& record);
// Every node's flow record becomes a copy of its top layer.
void Layer_InitFlowLayer(int x0, int x1, int y0, int y1, int& status);
bool LayerModeOn();

// ---------------------------------------------------------------------------------------
// Option interface (the specific members; LAYERGET/LAYERSET below choose among them)
// ---------------------------------------------------------------------------------------

void LayerSetMode(int option, bool value, int& status);            // option 2
void LayerSetNumberTracers(int option, std::int32_t value, int& status);  // option 4
void LayerGetMode(int option, bool& value, int& status);           // options 2, 3
void LayerGetNumberTracers(int option, std::int32_t& value, int& status);  // option 4
// Options 1 (top-layer thickness), 101..105 (tracer defaults), 210 (default detachment);
// kept in single precision.
void LayerGetParameter(int option, double& value, int& status);
void LayerSetParameter(int option, double value, int& status);
void LayerGetParameterR4(int option, float& value, int& status);
void LayerSetParameterR4(int option, float value, int& status);
// Options 210 (top layer's detachment), 302..308 (flow record).
void LayerGetAtNode(int option, int x, int y, double& value, int& status);
void LayerGetAtNodeR4(int option, int x, int y, float& value, int& status);
// Option 100. Outside the store: 0 with status 20.
void LayerGetLayerCount(int option, int x, int y, std::int32_t& count, int& status);
// Options 200..206, 208..215 (a slot of one layer), 302 and 303 (flow record).
void LayerGetLayerDataR8(int option, int x, int y, int layer, double& value, int& status);
void LayerSetLayerDataR8(int option, int x, int y, int layer, double value, int& status);
void LayerGetLayerDataR4(int option, int x, int y, int layer, float& value, int& status);
void LayerSetLayerDataR4(int option, int x, int y, int layer, float value, int& status);
// Members that accept no option.
void LayerGetText(int option, std::string& text, int& status);
void LayerGetLayerDataInt(int option, int x, int y, int layer, std::int32_t& value, int& status);
void LayerSetText(int option, std::string_view text, int& status);

inline void LAYERGET(int o, bool& v, int& s) { LayerGetMode(o, v, s); }
inline void LAYERGET(int o, std::int32_t& v, int& s) { LayerGetNumberTracers(o, v, s); }
inline void LAYERGET(int o, double& v, int& s) { LayerGetParameter(o, v, s); }
inline void LAYERGET(int o, float& v, int& s) { LayerGetParameterR4(o, v, s); }
inline void LAYERGET(int o, std::string& v, int& s) { LayerGetText(o, v, s); }
inline void LAYERGET(int o, int x, int y, double& v, int& s) { LayerGetAtNode(o, x, y, v, s); }
inline void LAYERGET(int o, int x, int y, float& v, int& s) { LayerGetAtNodeR4(o, x, y, v, s); }
inline void LAYERGET(int o, int x, int y, std::int32_t& n, int& s) { LayerGetLayerCount(o, x, y, n, s); }
inline void LAYERGET(int o, int x, int y, int l, double& v, int& s) { LayerGetLayerDataR8(o, x, y, l, v, s); }
inline void LAYERGET(int o, int x, int y, int l, float& v, int& s) { LayerGetLayerDataR4(o, x, y, l, v, s); }
inline void LAYERGET(int o, int x, int y, int l, std::int32_t& v, int& s) { LayerGetLayerDataInt(o, x, y, l, v, s); }
inline void LAYERSET(int o, bool v, int& s) { LayerSetMode(o, v, s); }
inline void LAYERSET(int o, std::int32_t v, int& s) { LayerSetNumberTracers(o, v, s); }
inline void LAYERSET(int o, double v, int& s) { LayerSetParameter(o, v, s); }
inline void LAYERSET(int o, float v, int& s) { LayerSetParameterR4(o, v, s); }
inline void LAYERSET(int o, std::string_view v, int& s) { LayerSetText(o, v, s); }
inline void LAYERSET(int o, const char* v, int& s) { LayerSetText(o, v, s); }
inline void LAYERSET(int o, int x, int y, int l, double v, int& s) { LayerSetLayerDataR8(o, x, y, l, v, s); }
inline void LAYERSET(int o, int x, int y, int l, float v, int& s) { LayerSetLayerDataR4(o, x, y, l, v, s); }

// ---------------------------------------------------------------------------------------
// Stack operations and the per-stage update (nothing while the layer mode is off, except
// Layer_InsertLayer)
// ---------------------------------------------------------------------------------------

// The per-stage update: flow records rebuilt, then per node of the window deposit
// (zChange > 0) or erode. erosionB1 and erosionAux (may be null) receive the mixed b1 and
// aux of the eroded material. `time` is not used.
void LayerUpdateForElevationChange(double time, const grid::Grid<double>& Z, const support::DoubleHolder2D& zChange,
                                   const grid::Grid<std::int32_t>& Domain, const grid::Grid<std::int32_t>& Direct,
                                   const grid::Window& window, grid::Grid<double>& erosionB1,
                                   grid::Grid<double>* erosionAux);

// The material of a deposit; what is not given comes from the node's flow record.
struct DepositMaterial {
  std::optional<double> b1, aux;
  std::optional<std::span<const double>> tracers;
  std::optional<double> detach;
};
void LayerDeposit(double zOld, double dz, int x, int y, const DepositMaterial& material = {});
// Mixed properties of the eroded material; aux and tracers are wanted when not null.
void LayerErode(double zOld, double dz, int x, int y, double& b1Out, double* auxOut = nullptr,
                std::span<double> tracersOut = {});

// Adds a layer with base z on top of the stack at (x, y); without `force` only when the
// stack is empty or z is at or above the top layer's base.
void LayerAddLayerPt(double z, int x, int y, double b1, std::optional<double> aux = {},
                     std::optional<double> detach = {}, std::optional<std::span<const double>> tracers = {},
                     std::optional<bool> force = {});
// Adds a layer on every stack of the window whose top base lies below zGrid(i, j).
void LayerAddLayerArray(const grid::Grid<double>& zGrid, const grid::Window& window, double b1,
                        std::optional<double> aux = {}, std::optional<std::span<const double>> tracers = {});
// Removes every layer whose base lies at or above z.
void LayerDeleteLayerPt(double z, int x, int y);
// Puts a layer with base z below zTop into a stack, under every layer based at or above z;
// dropAbove drops the layers above it.
void Layer_InsertLayer(double z, double zTop, LayerStack& stack, bool dropAbove);
// Adds shift(i, j) (or one value) to every layer base above kNoBase.
void LayerShiftElevations(const grid::Grid<double>& shift, const grid::Window& window);
void LayerShiftUniform(double shift, const grid::Window& window);

// ---------------------------------------------------------------------------------------
// Mixing models and flow routing
// ---------------------------------------------------------------------------------------

// Erodibility of z1 of material b1 mixed with z2 of material b2; i, j only for messages.
double Layer_B1MixingModel(double b1, double z1, double b2, double z2, int i, int j);
double LayerLinearMixing(double a, double wa, double b, double wb);
// Rebuilds b1, detach and tracers of the window's flow records along the directions.
void LayerFlowMixing(const support::DoubleHolder2D& zChange, const grid::Grid<std::int32_t>& Direct,
                     const grid::Grid<std::int32_t>& Domain, const grid::Window& window);
// Limits deposition in zChange (and sed where it changes a node) to the supply from upstream.
void LayerSedimentTerm(grid::Grid<double>& sed, support::DoubleHolder2D& zChange,
                       const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                       const grid::Window& window);

// ---------------------------------------------------------------------------------------
// LAYER model file and output
// ---------------------------------------------------------------------------------------

// Sizes the store, reads the LAYER model file named in the parameter record (model file 7;
// the Erosion file when that is blank and ModeErode modulo 20 is 4) and fills the flow
// records. The window becomes the layer window.
void LayerModelFileReader(ParameterBlock& parameters, const grid::Grid<double>& Z, const grid::Window& window);
// True when the region mask is off, else the mask at (i, j).
bool RegionMaskTest(int i, int j);

// Writes "<name>.layers"; name (80 characters) becomes that file name.
void LayerOutputFile(std::string& name, const grid::Grid<double>& Z, const grid::Window& window,
                     const ParameterBlock& parameters);
// Appends the module's state to the debug file (LayerDumpFile()).
void LayerDump(int nx, int ny, const grid::Grid<double>* Z = nullptr, std::optional<std::string_view> tag = {});
std::string& LayerDumpFile();

}  // namespace landrix
