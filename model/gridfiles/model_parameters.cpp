/*
 * Holds the label tables, the built-in defaults and the one program-wide ProgramParameters
 * instance. A parameter number maps to its table position by subtracting 1. DefaultParameters sets
 * only the defaults that are not zero; every other entry keeps the zero of the block's
 * value-initialised arrays. PackParameterRecord copies the whole program block, file names
 * included, over a per-run record.
 */
#include "model_parameters.h"

namespace landrix {
namespace {

// The same 80 characters that each file name in a block is padded to.
constexpr std::size_t kNameLength = 80;

// Labels of parameters 1..70, blank-padded to 10 characters; blank marks a spare item.
constexpr std::array<std::string_view, 70> kParameterLabels = {
    "RunTime   ", "StatsTime ", "Domain_X  ", "Domain_Y  ", "ModeIC    ",   // 1-5
    "TimeUplift", "ModeSolver", "ModeDir   ", "ModeUplift", "ModeRandom",   // 6-10
    "ModeErode ", "ModeRunoff", "ModeChanel", "ModeDP    ", "ModeMCarlo",   // 11-15
    "DirReg    ", "ModeSoil  ", "          ", "          ", "          ",   // 16-20
    "dZ        ", "dZn       ", "dZTHold   ", "QsTHold   ", "FactMax   ",   // 21-25
    "FRanMin   ", "1/at      ", "YFix      ", "FRanCV    ", "b3SDs     ",   // 26-30
    "b3SDl     ", "UpAmp     ", "UpPeriod  ", "UpPhase   ", "FRanZ     ",   // 31-35
    "          ", "m3        ", "b3        ", "b1        ", "m1        ",   // 36-40
    "n1        ", "BulkDen   ", "TimeStep  ", "b5        ", "n5        ",   // 41-45
    "SInit     ", "m5        ", "YHold     ", "Notch     ", "Cover     ",   // 46-50
    "s0max     ", "DTime     ", "OTime     ", "GridXY    ", "East      ",   // 51-55
    "North     ", "b6        ", "m6        ", "b1(2)     ", "m1(2)     ",   // 56-60
    "SoilRate  ", "SoilExp1  ", "SoilExp2  ", "SMTHold   ", "SoilSMWgt ",   // 61-65
    "          ", "          ", "          ", "          ", "          ",   // 66-70
};

// Label k belongs to file-name parameter -k; for example, k = 3 gives "Uplift" for pn::Uplift,
// which is -3.
constexpr std::array<std::string_view, 10> kFileNameLabels = {
    "Erosion   ", "Runoff    ", "Uplift    ", "Directions", "MonteCarlo",
    "Channel   ", "Layers    ", "          ", "Control   ", "Others    ",
};

// Returned for out-of-range numbers, so every label has the same 10-character width.
constexpr std::string_view kBlankLabel = "          ";

// Built with DefaultParameters through ProgramParameters' member initialiser.
ProgramParameters program_parameters;

}  // namespace

// Entries set nowhere here, such as ModeIC or dZ, stay 0.
ParameterBlock DefaultParameters() {
  ParameterBlock p;
  p.i(pn::RunTime) = 1000;
  p.i(pn::StatsTime) = 100;
  p.i(pn::Domain_X) = 40;
  p.i(pn::Domain_Y) = 40;
  p.i(pn::TimeUplift) = 100;
  p.i(pn::ModeSolver) = 4;
  p.i(pn::DirReg) = 1;

  // The model holds these in single precision; they start as the widened values.
  p.r(pn::dZn) = double(1.0f);
  p.r(pn::FactMax) = double(1.0f);
  p.r(pn::FRanMin) = double(1.0f);
  p.r(pn::OneOverAt) = double(0.0004f);
  p.r(pn::YFix) = double(1.0f);
  p.r(pn::FRanZ) = double(0.005f);
  // Parameter 36 has no pn name and a blank label, so it is set by its number.
  p.r(36) = double(1.0f);
  p.r(pn::m3) = double(1.0f);
  p.r(pn::b3) = double(1.0f);
  p.r(pn::b1) = double(0.01f);
  p.r(pn::m1) = double(1.8f);
  p.r(pn::n1) = double(2.1f);
  p.r(pn::BulkDen) = double(1.0f);
  p.r(pn::TimeStep) = double(-0.025f);
  p.r(pn::b5) = double(2.5f);
  p.r(pn::n5) = double(0.3f);
  p.r(pn::SInit) = double(10.0f);
  p.r(pn::m5) = double(0.4f);
  p.r(pn::YHold) = double(0.1f);
  p.r(pn::Notch) = double(100.0f);
  p.r(pn::Cover) = double(1.0f);
  p.r(pn::DTime) = double(1.0f);
  p.r(pn::OTime) = double(1.0f);
  p.r(pn::GridXY) = double(1.0f);
  p.r(pn::m6) = double(1.0f);
  p.r(pn::m1_2) = double(1.8f);
  p.r(pn::SoilRate) = double(0.00001f);
  p.r(pn::SoilExp1) = double(1.0f);
  p.r(pn::SoilExp2) = double(1.0f);
  p.r(pn::SMTHold) = double(1.0f);

  // Each name becomes 80 blanks; the value-initialised strings would otherwise be empty.
  for (std::string& name : p.names) name.assign(kNameLength, ' ');
  return p;
}

// Numbers 0, 19 and 20 fall into their ranges as shown: 0 gives None, and 19 and 20 count as
// integers even though their labels are blank.
ParameterKind KindOfParameter(int number) {
  if (number >= 1 && number <= 20) return ParameterKind::Integer;
  if (number >= 21 && number <= 70) return ParameterKind::Real;
  if (number >= -10 && number <= -1) return ParameterKind::FileName;
  return ParameterKind::None;
}

std::string_view ParameterLabel(int number) {
  if (number < 1 || number > 70) return kBlankLabel;
  // Example: number 1 gives index 0, "RunTime   ".
  return kParameterLabels[static_cast<std::size_t>(number - 1)];
}

std::string_view FileNameLabel(int k) {
  if (k < 1 || k > 10) return kBlankLabel;
  return kFileNameLabels[static_cast<std::size_t>(k - 1)];
}

ProgramParameters& Program() { return program_parameters; }

void PackParameterRecord(ParameterBlock& sim) { sim = ModelParameters(); }

}  // namespace landrix
