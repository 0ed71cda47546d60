#include "monte_carlo_series.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "catchment_checks.h"
#include "first_call_flags.h"
#include "grid_checks.h"
#include "holders.h"
#include "hydrology.h"
#include "keywords.h"
#include "masked_records.h"
#include "messages.h"
#include "monte_carlo_draws.h"
#include "monte_carlo_restart_check.h"
#include "parameter_listing.h"
#include "physical_parameters.h"
#include "process_hooks.h"
#include "random.h"
#include "restart_read.h"
#include "unstable_run.h"

namespace landrix {

namespace {

// The grids a simulation has of its own; the rest of the model's grids carry over from one
// simulation to the next. Allocated zeroed at the start of a simulation.
struct SimulationGrids {
  Grid<double> Sim_Area, Sim_cDepth, Sim_CIF, Sim_S0, Sim_RanField, Sim_Y, Sim_Z, Sim_SoilDepth;
  Grid<std::int32_t> Sim_Direct;

  // f(simulation grid, model grid, name) for each of the nine.
  template <class F>
  void ForEach(ModelGrids& g, F f) {
    f(Sim_Area, g.Area, "Sim_Area");
    f(Sim_cDepth, g.cDepth, "Sim_cDepth");
    f(Sim_CIF, g.CIF, "Sim_CIF");
    f(Sim_S0, g.s0, "Sim_S0");
    f(Sim_RanField, g.RanField, "Sim_RanField");
    f(Sim_Y, g.Y, "Sim_Y");
    f(Sim_Z, g.Z, "Sim_Z");
    f(Sim_SoilDepth, g.SoilDepth, "Sim_SoilDepth");
    f(Sim_Direct, g.Direct, "Sim_Direct");
  }

  void Allocate(ModelGrids& g) {
    ForEach(g, [&](auto& own, auto&, const char* name) {
      if (!own.allocate(1, g.nx, 1, g.ny)) support::AllocationError(name, "LANDRIX_MAIN");
    });
  }

  NodeGrids RestartGrids(const ModelGrids& g) {
    return NodeGrids{Sim_S0, Sim_RanField, Sim_Y, Sim_Z, Sim_Area, Sim_Direct, Sim_cDepth, Sim_SoilDepth, g.nx, g.ny};
  }
};

// What a run advances that is kept from one simulation to the next by design: the random
// generator (random directions draw from it) and the hydrology stores. A failed simulation
// puts them back as at its run's start, so that the later simulations do not depend on how
// far it came.
struct KeptAcrossRuns {
  support::Ran2State random;
  HydrologyStores hydrology;
  void Save() {
    random = support::SavedRan2();
    hydrology = SavedHydrologyStores();
  }
  void Restore() const {
    support::RestoreRan2(random);
    RestoreHydrologyStores(hydrology);
  }
};

// Nodes 1..i2 by 1..j2 of the model grid into the simulation's.
template <class T>
void CopyLowerPart(Grid<T>& to, const Grid<T>& from, const Window& w) {
  for (int j = 1; j <= std::min(w.j2, to.extent(2)); ++j)
    for (int i = 1; i <= std::min(w.i2, to.extent(1)); ++i) to(i, j) = from(i, j);
}

// The simulation's grids take the places of the model's for the run and give them back
// afterwards.
class GridsInPlace {
 public:
  GridsInPlace(SimulationGrids& own, ModelGrids& g) : own_(own), g_(g) { Exchange(); }
  ~GridsInPlace() { Exchange(); }
  GridsInPlace(const GridsInPlace&) = delete;
  GridsInPlace& operator=(const GridsInPlace&) = delete;

 private:
  void Exchange() {
    own_.ForEach(g_, [](auto& a, auto& b, const char*) { std::swap(a, b); });
  }
  SimulationGrids& own_;
  ModelGrids& g_;
};

// The simulation's starting state from its restart file, with the window, the active
// nodes and the outlets made as at the program's start. Returns the count of masked records
// that joined the domain for want of a boundary file.
long ReadSimulationRestart(ModelProgram& m, SimulationGrids& own, const std::string& name) {
  NodeGrids grids = own.RestartGrids(m.grids);
  Grid<std::uint8_t> rawRecords;
  if (!m.command.boundaryGiven) MarkRawGridRecords(grids, rawRecords);
  ReadRestart(grids, rio::trim_right(name), m.fixed, false, false, m.window);
  // The file's header sets the grid size the simulation works on: held to the same check
  // as the program's first file.
  CheckGridDimensions(ModelParameters().i(pn::Domain_X), ModelParameters().i(pn::Domain_Y), name);
  m.window.i1 = std::max(m.window.i1, 2);
  m.window.j1 = std::max(m.window.j1, 2);
  const int fileX = ModelParameters().i(pn::Domain_X), fileY = ModelParameters().i(pn::Domain_Y);
  // Without a boundary file the active nodes follow the file's grid (the run's, as the
  // series checked before its first simulation; the file may have changed since).
  SetActiveNodes(m);
  long joined = 0;
  if (m.command.boundaryGiven)
    RequireBoundaryOfRestartSize(m.command.boundaryName, ModelParameters().i(pn::Domain_X),
                                 ModelParameters().i(pn::Domain_Y), name, fileX, fileY);
  else
    joined = WarnMaskedNodesWithoutBoundary(grids, m.window, name);
  CopyLowerPart(own.Sim_CIF, m.grids.CIF, m.window);
  return joined;
}

// What sets the grid of the run, which every listed restart file must have.
std::string GridSource(const CommandInput& c) {
  if (c.boundaryGiven) return "boundary file " + std::string(rio::trim_right(c.boundaryName));
  if (c.restartGiven) return "restart file " + std::string(rio::trim_right(c.restartName));
  return "the run (Domain_X and Domain_Y of the answers)";
}

OutputPlan SimulationOutputPlan(const ModelProgram& m, int simulation) {
  OutputPlan plan = MakeOutputPlan(m);
  const std::string stem = m.command.outputName.substr(
      0, static_cast<std::size_t>(std::clamp<int>(m.command.outputNameLength, 0,
                                                  static_cast<int>(m.command.outputName.size()))));
  support::AppendInteger(plan.baseName, stem + "-mc", simulation);
  plan.baseLength = static_cast<int>(plan.baseName.size());
  return plan;
}

void RunSimulation(ModelProgram& m, const MonteCarloSetup& setup, const ParameterBlock& original, int simulation,
                   std::int32_t& seed, KeptAcrossRuns& atRunStart) {
  UserInitialise(simulation);
  ResetFirstCallFlags(m.requests);
  // Every run starts with no stage change pending, as the program's first run does (a
  // solver that adds to Sed would otherwise carry the last simulation's into this one).
  m.grids.Sed.fill(0.0);
  SimulationGrids own;
  own.Allocate(m.grids);
  const bool listed = setup.restarts.listed();
  std::string file;
  long joined = m.joinedMasked;
  if (listed) {
    file = MonteCarloPickFile(setup, simulation, seed);
    joined = ReadSimulationRestart(m, own, file);
  } else {
    own.ForEach(m.grids, [&](auto& a, const auto& b, const char*) { CopyLowerPart(a, b, m.window); });
  }

  auto sim = std::make_unique<ParameterBlock>();
  MonteCarloDrawParameters(*sim, setup, seed, original);
  std::string title;
  support::AppendInteger(title, "  -- Monte-Carlo Parameters Sim=", simulation);
  ParameterListing(title, *sim, DrawnRealParameters(setup));
  OutputPlan plan = SimulationOutputPlan(m, simulation);
  plan.fromRestart = plan.fromRestart || listed;
  plan.joinedMasked = joined;

  GridsInPlace inPlace(own, m.grids);
  PHYSICALPARAMETERS1(m.grids.s0, m.grids.Area, *sim);
  atRunStart.Save();
  // A simulation from a listed restart runs for the RunTime of that file's header.
  RunModel(m, *sim, plan, simulation, sim->r(pn::b1), listed ? std::string_view(file) : std::string_view());
}

}  // namespace

SeriesOutcome MonteCarloSeries(ModelProgram& m) {
  std::int32_t simulations = 1, initialSeed = 1;
  auto setup = std::make_unique<MonteCarloSetup>();
  MonteCarloInputReader(simulations, initialSeed, *setup);
  if (setup->restarts.listed())
    CheckListedRestarts(setup->restarts, m.grids.nx - 1, m.grids.ny - 1, GridSource(m.command));
  std::vector<std::int32_t> seeds = MCSeeds(simulations, initialSeed);
  auto original = std::make_unique<ParameterBlock>();
  SaveParameterSet(*original);
  SeriesOutcome outcome;
  outcome.simulations = simulations;
  for (int s = 1; s <= simulations; ++s) {
    KeptAcrossRuns atRunStart;
    try {
      RunSimulation(m, *setup, *original, s, seeds[static_cast<std::size_t>(s - 1)], atRunStart);
    } catch (const UnstableSimulation&) {
      atRunStart.Restore();
      outcome.failed.push_back({s, SimulationOutputPlan(m, s).baseName});
    }
  }
  return outcome;
}

void ReportFailedSimulations(const SeriesOutcome& outcome) {
  if (outcome.failed.empty()) return;
  support::Message(2, "Monte-Carlo series: " + std::to_string(outcome.failed.size()) + " of " +
                          std::to_string(outcome.simulations) + " simulations failed:");
  for (const FailedSimulation& f : outcome.failed)
    support::Message(2, "  " + SimulationNamed(f.simulation, f.outputName));
}

}  // namespace landrix
