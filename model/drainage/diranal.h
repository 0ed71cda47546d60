// Flow-direction analysis: the dispatcher that prepares the work elevations, runs the
// method ModeDir selects and applies the fixed-node rule, the records every direction
// method works on, and the direction module's state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "direction_tables.h"
#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Single-precision constants of the direction methods, used in 64-bit arithmetic.
inline constexpr double kSteepestDiagonal = double(0.707f);
inline constexpr double kChannelThreshold = double(0.85f);
inline constexpr double kInitialBestDrop = -1.0;

// What a direction method reads. WorkZ is the elevation the method sees (the dispatcher's
// work copy, or a caller's holder); Y and cDepth are read only by the channel-aware
// methods and the user hook, and may be null for the others.
struct DirectionInput {
  bool UseDomain = true;
  const Grid<std::int32_t>* Domain = nullptr;
  const Grid<double>* WorkZ = nullptr;
  const Grid<double>* Y = nullptr;
  const Grid<double>* cDepth = nullptr;
  Window window;
  int nx = 0, ny = 0;

  // With UseDomain only nodes whose Domain flag is set take part.
  bool active(int i, int j) const { return !UseDomain || Active((*Domain)(i, j)); }
};

// What a direction method writes. PitCount is set by the method; DirChanged is false on
// entry to the dispatcher and only ever raised by a method.
struct DirectionOutput {
  Grid<std::int32_t>* Direct = nullptr;
  Grid<double>* s0 = nullptr;
  std::int32_t PitCount = 0;
  bool DirChanged = false;

  // Stores a code only when it differs, and reports the change.
  void store(int i, int j, DirectionCode code) {
    std::int32_t& d = (*Direct)(i, j);
    if (d != code) {
      d = code;
      DirChanged = true;
    }
  }
};

// Allowed-direction flags of the restricted method over nodes 1..kx by 1..ky: one byte
// per node, bit k-1 set when the node may drain to its ring neighbour k.
struct AllowDirFlags {
  int kx = 0, ky = 0;
  std::vector<std::uint8_t> flags;

  bool allocate(int kxIn, int kyIn);
  bool allowed(int k, int i, int j) const { return ((flags[index(i, j)] >> (k - 1)) & 1u) != 0; }
  void set(int k, int i, int j, bool on) {
    const auto bit = static_cast<std::uint8_t>(1u << (k - 1));
    std::uint8_t& node = flags[index(i, j)];
    node = static_cast<std::uint8_t>(on ? node | bit : node & ~bit);
  }
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(kx) * static_cast<std::size_t>(j - 1);
  }
};

// The direction module's state: one instance per program, reset at every run start.
struct DirectionModuleState {
  Grid<double> WorkZ;               // channel-lowered work elevations (ModeChanel 1, 2), kept between calls
  // Restricted directions (ModeDir 2): the file is read on the first call of each run.
  bool restrictedFirstCall = true;
  AllowDirFlags AllowDir;
  // Held directions (ModeDir 3): DirChanged is raised on the first call of each run only.
  bool heldFirstCall = true;
  // Regional slopes (ModeDir 6): DirReg is checked on the first call of each run.
  bool regionalFirstCall = true;
  // Random directions (ModeDir 5): the seed word of Ran2 and the candidate drops.
  std::int32_t randomSeed = 1;
  std::array<double, 9> randomDrops{};

  // Start of a run: first-call flags set, seed word 1; work arrays are kept for reuse.
  void ResetFirstCall();
};

DirectionModuleState& DirectionState();

// Whether the analysis sees channel-lowered work elevations (ModeChanel 1 and 2). They are
// kept in the module's WorkZ between calls, and each call rewrites them whole before it
// reads them: between calls nothing reads them.
inline bool LowersChannels(std::int32_t ModeChanel) { return ModeChanel == 1 || ModeChanel == 2; }

// Sets the direction module's first-call flags and seed for the next run.
void ResetDirectionFirstCallFlags();

// The direction analysis of one stage over the window. Reads Z, Y, cDepth and Domain of
// the grids; writes Direct and s0, and DirectDinf and DirWeights for ModeDir 7 and 8.
// Reads ModeDir and ModeChanel; rewrites ModeDir 1 to 0 for the rest of the run (the
// methods may rewrite DirReg). Fixed nodes end with code 5 and slope 0.
void LANDRIX_DIRANAL(ModelGrids& grids, const Window& window, bool UseDomain, const FixedPoints& fixed,
                     ParameterBlock& Sim_Parameters, bool& DirChanged, std::int32_t& PitCount);

// Steepest descent (ModeDir 0, 1): D8 with the 0.707 diagonal factor; PitCount counts
// the nodes whose best drop is negative.
void DirAnalSteepest(const DirectionInput& in, DirectionOutput& out);
// The same method carrying the neighbour values along the row (ModeDir 4); gives exactly
// the codes and slopes of DirAnalSteepest.
void DirAnalMode4(const DirectionInput& in, DirectionOutput& out);
// Steepest descent on holders with bounds of their own (the bedrock surface); PitCount
// counts the nodes given code 5 strictly inside the window.
void SteepestDescentD8(const DirectionInput& in, DirectionOutput& out);

}  // namespace landrix
