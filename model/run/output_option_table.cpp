// The output option table: keyword, ".rsu" column header, ".bin" name part and
// description of each of the 83 per-node quantities, by code.
#include <algorithm>
#include <array>

#include "build_profile.h"
#include "output_options.h"

namespace landrix {

namespace {

// Row n-1 holds option code n, in the order of the trailing numbers. The array has
// kOutputOptionCount entries, so a surplus row fails to compile. A missing row would instead leave
// empty views at the end and shift no codes, which means each code from 1 to 83 needs its row here
// in order. Keywords are upper case because they are matched against the upper-cased setup words.
// Short names keep to the 11-character limit, as "layer1detac" shows.
constexpr std::array<OutputOption, kOutputOptionCount> kOptions = {{
    {"YIELD", "Yield_(mm)", "yield", "Point yield in mm"},  // 1
    {"AVEYIELD", "Ave_Yield_(mm)", "aveyield", "Spatially Average yield in mm"},  // 2
    {"ZCHANGE", "Z_Change_(mm)", "zchange", "Point Elevation differences in mm"},  // 3
    {"AVEZCHANGE", "Ave_Z_Change_(mm)", "avezchange", "Spatially averaged Elevation differences"},  // 4
    {"GULLYPOT", "Gully_Potential", "gullypot", "Gully Potential"},  // 5
    {"LOGGULLYPOT", "log(Gully_Potential)", "loggullypot", "log(Gully Potential)"},  // 6
    {"ZSUGGEST", "Z_Suggest_(m)", "zsuggest", "Suggested Elevations"},  // 7
    {"DZSUGGEST", "dZ_Suggest_(m)", "dzsuggest", "Suggested Elevations Changes from Initial"},  // 8
    {"TONNESHECTARE", "Yield_(T/Ha)", "thect", "Yield in Tonnes/Ha"},  // 9
    {"AVETONNESHECTARE", "Ave_Yield_(T/Ha)", "avethect", "Spatial Ave Yield in Tonnes/Ha"},  // 10
    {"STABILITY", "Stability_No", "stab", "Stability Number"},  // 11
    {"AREASLOPE", "Area/Slope_No", "as", "Area-Slope Number"},  // 12
    {"AREASLOPEELEVATION", "Area/Slope/Z_No", "ase", "Area-Slope-Elevation Number"},  // 13
    {"FLUVIALDIFFUSION", "Fluvial/Diffusion_No", "fluvdiff", "Fluvial-Diffusion Number"},  // 14
    {"DINFWEIGHTS", "DInf_Weights", "dinfwgt", "DInfinity Weights"},  // 15
    {"DISCHARGE_MEANANNUAL", "Discharge_Mean_Annual", "q2", "Mean Annual Discharge"},  // 16
    {"SOILMOISTURE", "Soil_Moisture", "sm", "Soil Moisture"},  // 17
    {"BEDROCK_Z", "Bedrock_Z", "bedrockz", "Bedrock Elevations"},  // 18
    {"BEDROCK_AREA", "Bedrock_Area", "bedrocka", "Bedrock Area"},  // 19
    {"BEDROCK_DIRECTIONS", "Bedrock_Directions", "bedrockdir", "Bedrock Directions"},  // 20
    {"BEDROCK_SLOPE", "Bedrock_Slope", "bedrocks", "Bedrock Slope"},  // 21
    {"PREDICTOR_SED", "Predictor_SED", "psed", "Predictor SED"},  // 22
    {"CORRECTOR_SED", "Corrector_SED", "csed", "Corrector SED"},  // 23
    {"PREDCORRECT_SED_DIFF", "PredCorrect_SED_Diff", "pcseddiff", "Predictor-Corrector SED Difference"},  // 24
    {"PREDCORRECT_SED_RATIO", "PredCorrect_SED_Ratio", "pcsedratio", "Predictor-Corrector SED Ratio"},  // 25
    {"SED_FLUX", "Sediment_Flux", "qsflux", "Sediment Flux"},  // 26
    {"SED_FLUX_POTENTIAL", "Potential_Sediment_Flux", "qsfluxpot", "Potential Sediment Flux"},  // 27
    {"SED_FLUX_ACTUAL", "Actual_Sediment_Flux", "qsfluxact", "Actual Sediment Flux"},  // 28
    {"SURFACE_B1", "Surface_B1", "b1", "Surface B1"},  // 29
    {"FLOW_B1", "Flow_B1", "flowb1", "Flow B1"},  // 30
    {"LAYER_NO", "Layer_Nos", "layerno", "No of Layers"},  // 31
    {"LAYER_1_B1", "Layer_1_B1", "layer1b1", "Layer 1 B1"},  // 32
    {"LAYER_2_B1", "Layer_2_B1", "layer2b1", "Layer 2 B1"},  // 33
    {"LAYER_3_B1", "Layer_3_B1", "layer3b1", "Layer 3 B1"},  // 34
    {"LAYER_4_B1", "Layer_4_B1", "layer4b1", "Layer 4 B1"},  // 35
    {"LAYER_5_B1", "Layer_5_B1", "layer5b1", "Layer 5 B1"},  // 36
    {"LAYER_1_Z", "Layer_1_Z", "layer1z", "Layer 1 Elevation"},  // 37
    {"LAYER_2_Z", "Layer_2_Z", "layer2z", "Layer 2 Elevation"},  // 38
    {"LAYER_3_Z", "Layer_3_Z", "layer3z", "Layer 3 Elevation"},  // 39
    {"LAYER_4_Z", "Layer_4_Z", "layer4z", "Layer 4 Elevation"},  // 40
    {"LAYER_5_Z", "Layer_5_Z", "layer5z", "Layer 5 Elevation"},  // 41
    {"LAYER_1_DEPTH", "Layer_1_Depth", "layer1depth", "Layer 1 Depth"},  // 42
    {"LAYER_2_DEPTH", "Layer_2_Depth", "layer2depth", "Layer 2 Depth"},  // 43
    {"LAYER_3_DEPTH", "Layer_3_Depth", "layer3depth", "Layer 3 Depth"},  // 44
    {"LAYER_4_DEPTH", "Layer_4_Depth", "layer4depth", "Layer 4 Depth"},  // 45
    {"LAYER_5_DEPTH", "Layer_5_Depth", "layer5depth", "Layer 5 Depth"},  // 46
    {"DOMAIN", "Domain", "domain", "Domain"},  // 47
    {"LAYER_FLOW_DETACHMENT", "Flow_Detach", "flowdetach", "Flow Detachment"},  // 48
    {"LAYER_1_DETACHMENT", "Layer_1_Detach", "layer1detac", "Layer 1 Detachment"},  // 49
    {"LAYER_2_DETACHMENT", "Layer_2_Detach", "layer2detac", "Layer 2 Detachment"},  // 50
    {"LAYER_3_DETACHMENT", "Layer_3_Detach", "layer3detac", "Layer 3 Detachment"},  // 51
    {"LAYER_4_DETACHMENT", "Layer_4_Detach", "layer4detac", "Layer 4 Detachment"},  // 52
    {"LAYER_5_DETACHMENT", "Layer_5_Detach", "layer5detac", "Layer 5 Detachment"},  // 53
    {"FLOW_TRACER_1", "Flow_Tracer_1", "flowtrace1", "Flow Tracer 1"},  // 54
    {"FLOW_TRACER_2", "Flow_Tracer_2", "flowtrace2", "Flow Tracer 2"},  // 55
    {"FLOW_TRACER_3", "Flow_Tracer_3", "flowtrace3", "Flow Tracer 3"},  // 56
    {"FLOW_TRACER_4", "Flow_Tracer_4", "flowtrace4", "Flow Tracer 4"},  // 57
    {"FLOW_TRACER_5", "Flow_Tracer_5", "flowtrace5", "Flow Tracer 5"},  // 58
    {"LAYER_1_TRACER_1", "Layer_1_Tracer_1", "layer1trace", "Layer 1 Tracer 1"},  // 59
    {"LAYER_1_TRACER_2", "Layer_1_Tracer_2", "layer1trace", "Layer 1 Tracer 2"},  // 60
    {"LAYER_1_TRACER_3", "Layer_1_Tracer_3", "layer1trace", "Layer 1 Tracer 3"},  // 61
    {"LAYER_1_TRACER_4", "Layer_1_Tracer_4", "layer1trace", "Layer 1 Tracer 4"},  // 62
    {"LAYER_1_TRACER_5", "Layer_1_Tracer_5", "layer1trace", "Layer 1 Tracer 5"},  // 63
    {"LAYER_2_TRACER_1", "Layer_2_Tracer_1", "layer2trace", "Layer 2 Tracer 1"},  // 64
    {"LAYER_2_TRACER_2", "Layer_2_Tracer_2", "layer2trace", "Layer 2 Tracer 2"},  // 65
    {"LAYER_2_TRACER_3", "Layer_2_Tracer_3", "layer2trace", "Layer 2 Tracer 3"},  // 66
    {"LAYER_2_TRACER_4", "Layer_2_Tracer_4", "layer2trace", "Layer 2 Tracer 4"},  // 67
    {"LAYER_2_TRACER_5", "Layer_2_Tracer_5", "layer2trace", "Layer 2 Tracer 5"},  // 68
    {"LAYER_3_TRACER_1", "Layer_3_Tracer_1", "layer3trace", "Layer 3 Tracer 1"},  // 69
    {"LAYER_3_TRACER_2", "Layer_3_Tracer_2", "layer3trace", "Layer 3 Tracer 2"},  // 70
    {"LAYER_3_TRACER_3", "Layer_3_Tracer_3", "layer3trace", "Layer 3 Tracer 3"},  // 71
    {"LAYER_3_TRACER_4", "Layer_3_Tracer_4", "layer3trace", "Layer 3 Tracer 4"},  // 72
    {"LAYER_3_TRACER_5", "Layer_3_Tracer_5", "layer3trace", "Layer 3 Tracer 5"},  // 73
    {"LAYER_4_TRACER_1", "Layer_4_Tracer_1", "layer4trace", "Layer 4 Tracer 1"},  // 74
    {"LAYER_4_TRACER_2", "Layer_4_Tracer_2", "layer4trace", "Layer 4 Tracer 2"},  // 75
    {"LAYER_4_TRACER_3", "Layer_4_Tracer_3", "layer4trace", "Layer 4 Tracer 3"},  // 76
    {"LAYER_4_TRACER_4", "Layer_4_Tracer_4", "layer4trace", "Layer 4 Tracer 4"},  // 77
    {"LAYER_4_TRACER_5", "Layer_4_Tracer_5", "layer4trace", "Layer 4 Tracer 5"},  // 78
    {"LAYER_5_TRACER_1", "Layer_5_Tracer_1", "layer5trace", "Layer 5 Tracer 1"},  // 79
    {"LAYER_5_TRACER_2", "Layer_5_Tracer_2", "layer5trace", "Layer 5 Tracer 2"},  // 80
    {"LAYER_5_TRACER_3", "Layer_5_Tracer_3", "layer5trace", "Layer 5 Tracer 3"},  // 81
    {"LAYER_5_TRACER_4", "Layer_5_Tracer_4", "layer5trace", "Layer 5 Tracer 4"},  // 82
    {"LAYER_5_TRACER_5", "Layer_5_Tracer_5", "layer5trace", "Layer 5 Tracer 5"},  // 83
}};

// Built at compile time from the table, so that the keywords lie side by side.
// OutputOptionKeywords can then return a span of them, which an array of OutputOption structs
// cannot give.
constexpr std::array<std::string_view, kOutputOptionCount> kKeywords = [] {
  std::array<std::string_view, kOutputOptionCount> k{};
  // Index n holds the keyword of code n+1, the same order as kOptions.
  for (std::size_t n = 0; n < k.size(); ++n) k[n] = kOptions[n].keyword;
  return k;
}();

}  // namespace

// `code` must be 1 to 83, because it indexes the table as code - 1. For example, code 9 reads row
// 8, "TONNESHECTARE".
OutputOption OutputOptionOf(int code) {
  // The row is taken by value, so replacing the description below leaves the table unchanged.
  OutputOption option = kOptions[static_cast<std::size_t>(code - 1)];
  // Any build-profile description with the same code replaces the table's. The loop does not stop
  // at a match, so when several entries share a code, the last one wins.
  for (const support::OptionDescription& d : support::ActiveBuildProfile().optionDescriptions)
    if (d.code == code) option.description = d.text;
  return option;
}

// Keyword matching sees only the options the build offers, which are always a leading run of
// codes.
std::span<const std::string_view> OutputOptionKeywords() {
  const auto count = static_cast<std::size_t>(support::ActiveBuildProfile().outputOptionCount);
  // A profile count above 83 is capped at the table's size. For example, a count of 53 gives YIELD
  // through LAYER_5_DETACHMENT.
  return std::span<const std::string_view>(kKeywords).first(std::min(count, kKeywords.size()));
}

}  // namespace landrix
