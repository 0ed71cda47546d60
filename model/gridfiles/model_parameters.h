// The model's parameter block: 20 integers (numbers 1-20), 50 reals (21-70) and ten model
// file names (-1 to -10), with their labels and defaults. ModelParameters is the
// program-wide block; Sim_Parameters is the per-run working copy of the same layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace landrix {

// Parameter numbers by label.
namespace pn {
inline constexpr int RunTime = 1, StatsTime = 2, Domain_X = 3, Domain_Y = 4, ModeIC = 5, TimeUplift = 6,
                     ModeSolver = 7, ModeDir = 8, ModeUplift = 9, ModeRandom = 10, ModeErode = 11,
                     ModeRunoff = 12, ModeChanel = 13, ModeDP = 14, ModeMCarlo = 15, DirReg = 16,
                     ModeSoil = 17;
inline constexpr int dZ = 21, dZn = 22, dZTHold = 23, QsTHold = 24, FactMax = 25, FRanMin = 26, OneOverAt = 27,
                     YFix = 28, FRanCV = 29, b3SDs = 30, b3SDl = 31, UpAmp = 32, UpPeriod = 33, UpPhase = 34,
                     FRanZ = 35, m3 = 37, b3 = 38, b1 = 39, m1 = 40, n1 = 41, BulkDen = 42, TimeStep = 43,
                     b5 = 44, n5 = 45, SInit = 46, m5 = 47, YHold = 48, Notch = 49, Cover = 50, s0max = 51,
                     DTime = 52, OTime = 53, GridXY = 54, East = 55, North = 56, b6 = 57, m6 = 58, b1_2 = 59,
                     m1_2 = 60, SoilRate = 61, SoilExp1 = 62, SoilExp2 = 63, SMTHold = 64, SoilSMWgt = 65;
inline constexpr int Erosion = -1, Runoff = -2, Uplift = -3, Directions = -4, MonteCarlo = -5, Channel = -6,
                     Layers = -7, Control = -9, Others = -10;
}  // namespace pn

struct ParameterBlock {
  std::array<std::int32_t, 20> ints{};
  std::array<double, 50> reals{};
  std::array<std::string, 10> names{};   // each exactly 80 characters, blank-padded

  // Access by parameter number: 1..20 integers, 21..70 reals, -1..-10 file names.
  std::int32_t& i(int number) { return ints[static_cast<std::size_t>(number - 1)]; }
  std::int32_t i(int number) const { return ints[static_cast<std::size_t>(number - 1)]; }
  double& r(int number) { return reals[static_cast<std::size_t>(number - 21)]; }
  double r(int number) const { return reals[static_cast<std::size_t>(number - 21)]; }
  std::string& name(int number) { return names[static_cast<std::size_t>(-number - 1)]; }
  const std::string& name(int number) const { return names[static_cast<std::size_t>(-number - 1)]; }

  friend bool operator==(const ParameterBlock&, const ParameterBlock&) = default;
};

// What a parameter number names: 1..20 an integer, 21..70 a real, -1..-10 a file name.
enum class ParameterKind { None, Integer, Real, FileName };
ParameterKind KindOfParameter(int number);

// The built-in defaults (reals are single-precision values widened to double).
ParameterBlock DefaultParameters();
// 10-character labels: number 1..70, and file name k = 1..10.
std::string_view ParameterLabel(int number);
std::string_view FileNameLabel(int k);

// Program-wide records: the parameter block, the per-parameter scale factors and the
// area and length scales of the physical-coordinate mode.
struct ProgramParameters {
  ParameterBlock model = DefaultParameters();
  std::array<double, 50> scale = [] { std::array<double, 50> s{}; s.fill(1.0); return s; }();
  double areaScale = 1.0;
  double lengthScale = 1.0;
};
ProgramParameters& Program();            // the one instance
inline ParameterBlock& ModelParameters() { return Program().model; }

// Whether the directions are D-infinity's, with second receivers and their weights.
inline bool DinfinityDirections(std::int32_t ModeDir) { return ModeDir == 7 || ModeDir == 8; }

// Copies ModelParameters into a per-run record.
void PackParameterRecord(ParameterBlock& sim);

}  // namespace landrix
