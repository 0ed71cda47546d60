// What differs between the builds of the layer module: the shared code reads these from
// the profile that the program selects at start; the current build's is the default.
#pragma once

#include <string_view>

#include "grid.h"
#include "holders.h"

namespace landrix {

struct LayerModuleState;

using B1MixingFn = double (*)(double b1, double z1, double b2, double z2, int i, int j);
using FlowMixingFn = void (*)(LayerModuleState& state, const support::DoubleHolder2D& zChange,
                              const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                              const grid::Window& window);

// The current build's mixing model and routing.
double CurrentB1Mixing(double b1, double z1, double b2, double z2, int i, int j);
void CurrentFlowMixing(LayerModuleState& state, const support::DoubleHolder2D& zChange,
                       const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                       const grid::Window& window);

struct LayerProfile {
  float version = 8.32f;      // of the ".layers" header
  bool layerLineBlank = true; // ".layers" layer records start with a blank
  // Tracer slots and everything that reaches them: options 101..105, 211..215, 304..308,
  // the number of tracers, the TRACER_n and NUMBER_TRACERS commands, tracer columns.
  bool tracers = true;
  int flowMargin = 0;         // flow records cover the window widened by this many nodes
  bool initFlowAfterFile = true;   // Layer_InitFlowLayer at the end of the LAYER file
  int commandCount = 21;      // LAYER commands known: the first n of the command table
  std::string_view erodibilityNote = "found some LAYER erodibility commands ... did not do anything with them";
  bool echoDefaultDetachment = false;   // option 210 sets also write the value to the console
  // A LAYER file line that would give new layers a negative b1 is refused (a mixing model
  // without a missing-material rule turns it into NaN).
  bool refuseNegativeB1 = false;
  B1MixingFn b1Mixing = &CurrentB1Mixing;
  FlowMixingFn flowMixing = &CurrentFlowMixing;
};

// The profile in use (the current build's unless a program selected another).
const LayerProfile& ActiveLayerProfile();
void SelectLayerProfile(const LayerProfile& profile);

}  // namespace landrix
