/*
 * Holds the early build's layer profile as one constant object, with its flags set and both mixing
 * routines bound, and hands out a reference to it for selection at start.
 */
#include "early_layer_profile.h"

#include "early_layers.h"

namespace landrix {

namespace {

constexpr LayerProfile kEarlyLayerProfile{
    .version = 8.30f,
    .layerLineBlank = false,
    .tracers = false,
    .flowMargin = 1,
    .initFlowAfterFile = false,
    .commandCount = 15,
    .erodibilityNote = "found some erodibility commands",
    .echoDefaultDetachment = true,
    .refuseNegativeB1 = true,
    .b1Mixing = &EarlyB1Mixing,
    .flowMixing = &EarlyFlowMixing,
};

}  // namespace

const LayerProfile& EarlyLayerProfile() { return kEarlyLayerProfile; }

}  // namespace landrix
