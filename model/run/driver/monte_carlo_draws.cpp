#include "monte_carlo_draws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>

#include "holders.h"
#include "mode_summary.h"
#include "random.h"

namespace landrix {

namespace {

constexpr int kCallsPerSeed = 2000;

// Parameter numbers a draw may replace, in drawing order; 1 to 4 and 54 to 56 follow the
// simulation's grid.
bool Drawable(int k) { return (k >= 5 && k <= 53) || k >= 57; }

// Truncation toward zero; values beyond the 32-bit range stop at its ends.
std::int32_t Truncated(double w) {
  return static_cast<std::int32_t>(std::clamp(w, -2147483648.0, 2147483647.0));
}

}  // namespace

std::vector<std::int32_t> MCSeeds(int simulations, std::int32_t initialSeed) {
  std::vector<std::int32_t> seeds;
  try {
    seeds.resize(static_cast<std::size_t>(std::max(simulations, 0)));
  } catch (const std::bad_alloc&) {
    support::AllocationError("MCSeeds", "LANDRIX_MAIN");
  }
  std::int32_t seed = initialSeed;
  for (std::int32_t& s : seeds) {
    for (int k = 0; k < kCallsPerSeed; ++k) support::Ran2(seed);
    s = seed;
  }
  return seeds;
}

void SaveParameterSet(ParameterBlock& original) { original = ModelParameters(); }

int RandomSlot(int n, double r) { return std::clamp(static_cast<int>(std::floor(n * r)) + 1, 1, n); }

std::string MonteCarloPickFile(const MonteCarloSetup& setup, int simulation, std::int32_t& seed) {
  const auto& names = setup.restarts.names;
  const int n = static_cast<int>(names.size());
  int slot = 1;
  if (setup.restarts.mode == kSequential) {
    slot = (simulation - 1) % n + 1;
  } else {
    slot = RandomSlot(n, support::Ran2(seed));
  }
  return names[static_cast<std::size_t>(slot - 1)];
}

void MonteCarloDrawParameters(ParameterBlock& Sim_Parameters, const MonteCarloSetup& setup, std::int32_t& seed,
                              const ParameterBlock& original) {
  const ParameterBlock& model = ModelParameters();
  std::array<double, kMonteCarloParameters + 1> W{};   // W[k] for parameter k
  for (int k : {pn::RunTime, pn::StatsTime, pn::Domain_X, pn::Domain_Y}) W[k] = model.i(k);
  for (int k = 5; k <= kMonteCarloParameters; ++k) {
    if (!Drawable(k)) continue;
    const MonteCarloRange& r = setup.range(k);
    if (r.distribution == kUniform) {
      const double minimum = r.minimum, maximum = r.maximum;
      W[k] = minimum + (maximum - minimum) * support::Ran2(seed);
      // A drawn step runs as a typed one would: whole sub-steps of a year (the reader
      // refuses a range that could draw a step with none).
      if (k == pn::TimeStep && W[k] > 0.0) W[k] = WholeStepFraction(W[k]);
    } else {
      W[k] = k <= 20 ? static_cast<double>(original.i(k)) : original.r(k);
    }
  }
  for (int k : {pn::GridXY, pn::East, pn::North}) W[k] = model.r(k);
  for (int k = 1; k <= 20; ++k) Sim_Parameters.i(k) = Truncated(W[k]);
  for (int k = 21; k <= kMonteCarloParameters; ++k) Sim_Parameters.r(k) = W[k];
  Sim_Parameters.names = original.names;
}

std::vector<int> DrawnRealParameters(const MonteCarloSetup& setup) {
  std::vector<int> drawn;
  for (int k = 21; k <= kMonteCarloParameters; ++k)
    if (Drawable(k) && setup.range(k).distribution == kUniform) drawn.push_back(k);
  return drawn;
}

}  // namespace landrix
