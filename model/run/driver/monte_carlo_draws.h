// The random parts of a Monte-Carlo series: one seed per simulation, the restart file a
// simulation starts from, and its parameters drawn between the limits of the input file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model_parameters.h"
#include "monte_carlo_input.h"

namespace landrix {

// MCSeeds: from the initial seed, Ran2 called 2000 times per simulation; seed k is the
// running seed after the k-th round.
std::vector<std::int32_t> MCSeeds(int simulations, std::int32_t initialSeed);

// OriginalParameters := ModelParameters as it stands before the series.
void SaveParameterSet(ParameterBlock& original);

// The slot (1 to n) a RANDOM list takes for the draw r in [0, 1): floor(n r) + 1, so that
// each of the n files is equally likely.
int RandomSlot(int n, double r);

// The restart file of simulation s (1-based), 80 characters: the list in order, starting
// again after its end (SEQUENTIAL), or drawn with the simulation's seed (RANDOM).
std::string MonteCarloPickFile(const MonteCarloSetup& setup, int simulation, std::int32_t& seed);

// A simulation's parameters: RunTime, StatsTime, Domain_X, Domain_Y, GridXY, East and North
// from ModelParameters (as the simulation's restart file left it), the drawn ones in
// increasing number, every other one from `original`.
void MonteCarloDrawParameters(ParameterBlock& Sim_Parameters, const MonteCarloSetup& setup, std::int32_t& seed,
                              const ParameterBlock& original);

// The numbers of the real parameters (21 to 70) that every simulation draws.
std::vector<int> DrawnRealParameters(const MonteCarloSetup& setup);

}  // namespace landrix
