// LANDRIX_COMPUTE: iterations of predictor-corrector sub-steps, block reports,
// termination and the outputs at the listed times.
#include "compute.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "active_nodes.h"
#include "adaptive_step_datum.h"
#include "areas.h"
#include "build_profile.h"
#include "channel_model.h"
#include "console.h"
#include "diranal.h"
#include "elevation_update.h"
#include "erosion_model.h"
#include "finite_values.h"
#include "grid_output.h"
#include "grid_stats.h"
#include "hydrology.h"
#include "keywords.h"
#include "layers.h"
#include "message_values.h"
#include "messages.h"
#include "output_analysis.h"
#include "output_checks.h"
#include "process_hooks.h"
#include "rsu_node_state.h"
#include "run_constants.h"
#include "run_report.h"
#include "sedanal.h"
#include "soilanal.h"
#include "stage_routines.h"
#include "stage_services.h"
#include "sub_step_counts.h"
#include "termination.h"
#include "unstable_advice.h"
#include "unstable_run.h"

namespace landrix {

namespace {

constexpr double kInitialStep = double(1.0e-4f);
constexpr double kConvergence = double(0.01f);

DriverProgramState g_driver;

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

void MakeGrid(Grid<double>& a, int nx, int ny) {
  if (!a.allocate(1, nx, 1, ny)) support::AllocationError("work grid", "LANDRIX_COMPUTE");
}

// A stage-sediment holder over the window, made afresh for each run.
void MakeStageHolder(support::DoubleHolder2D& h, const Window& w, const char* name) {
  h.release();
  int status = 0;
  support::AllocateHolder(h, w.i1, w.i2, w.j1, w.j2, status);
  if (status != 0) support::AllocationError(name, "LANDRIX_COMPUTE");
  h.fill(0.0);
}

class Driver {
 public:
  Driver(RunState& s, ParameterBlock& p, const OutputPlan& o, ComponentTimers& t, int simulation)
      : s_(s), g_(s.g), w_(s.window), p_(p), out_(o), timers_(t), simulation_(simulation) {}

  void Run() {
    Entry();
    NoteContinuedAdaptiveStep();
    NoteConvergenceCriterion();
    InitialStage();
    DepositProperties();
    if (build_.flowMixingAfterStart) LayerFlowMixing(s_.holders.Sim_Erosion, g_.Direct, g_.Domain, w_);
    if (!out_.times.empty() && out_.times[0] == 0) {
      iteration_ = 0;
      next_ = 1;
      OutputBlock(out_.startTime);
    }
    Blocks();
    EndRun();
  }

 private:
  // ---- set-up -------------------------------------------------------------------------
  void Entry() {
    // A series draws its values afresh for each run: none may be NaN or infinite.
    RequireUsableParameters(p_);
    const int nx = g_.Z.extent(1), ny = g_.Z.extent(2);
    // The deposit properties are read by the layer update only: without layers they are
    // never made. The corrector advances Y itself (see Corrector).
    for (Grid<double>* a : {&copies_.ZSaved, &copies_.YSaved, &copies_.SedCorrector, &UpliftInc_, &SedWork_})
      MakeGrid(*a, nx, ny);
    // A soil depth that no stage changes needs no saved copy (the averaging then reads the
    // present depth, which is the saved one).
    if (SoilAnalysisChangesDepth(p_)) MakeGrid(copies_.SoilDepthSaved, nx, ny);
    // m1 and n1 per node only where they vary; elsewhere the solvers read the parameters.
    for (Grid<double>* a : {&g_.Erode_m1, &g_.Erode_n1}) {
      if (!ErosionExponentsPerNode(p_.i(pn::ModeErode)))
        a->release();
      else if (!a->allocated() || a->extent(1) != nx || a->extent(2) != ny)
        MakeGrid(*a, nx, ny);
    }
    // The erosion model marks every stage's directions changed before its elevation
    // update, so no update reuses an area term (the user's erosion hook may not mark them).
    FiniteModuleState().keepAreaTerm = p_.i(pn::ModeErode) < 0;
    if (ReadsRunStartElevations()) {
      MakeGrid(ZStart_, nx, ny);
      for (int j = 1; j <= std::min(w_.j2, ny); ++j)
        for (int i = 1; i <= std::min(w_.i2, nx); ++i) ZStart_(i, j) = g_.Z(i, j);
    }
    DriverProgramState& d = g_driver;
    if (out_.savePredictorSed) MakeStageHolder(d.Predictor_sed, w_, "Predictor_sed");
    if (out_.saveCorrectorSed) MakeStageHolder(d.Corrector_sed, w_, "Corrector_sed");
  }

  // Z at the run start is read by the erosion model's depth mode, the user's erosion hook
  // and the RSU outputs only.
  bool ReadsRunStartElevations() const {
    const std::int32_t modeErode = p_.i(pn::ModeErode);
    return modeErode < 0 || modeErode % 20 == 1 || !out_.rsu.empty();
  }

  // The adaptive step blends each iteration's count with the one before; a restart file
  // carries no count, so a continued run starts the blend afresh from its first stage: a
  // note, not a warning.
  void NoteContinuedAdaptiveStep() const {
    if (!out_.fromRestart || out_.startTime <= 0 || p_.r(pn::TimeStep) > 0.0) return;
    support::Message(0, "Adaptive step (TimeStep <= 0) continued at time " + std::to_string(out_.startTime) +
                            ": a restart file does not carry the sub-step count, which starts afresh, so this "
                            "run does not repeat the steps of the uninterrupted run");
  }

  void InitialStage() {
    dt_ = kInitialStep;
    T_ = 0.0;
    if (build_.refuseAdaptiveWithLayers && p_.r(pn::TimeStep) <= 0.0 && LayerModeOn())
      support::Message(1, "Adaptive timestepping not currently implemented for Layering");
    FillGhostCells(g_.Z, s_.flags.UseDomain, w_);
    ChannelModel(g_, s_.flags, w_, p_);
    Directions();
    DirChanged_ = true;
    Areas();
    SeedChannelInitiation(g_, w_, s_.flags, p_);
    Sediment(true);
    double dtCopy = dt_;
    std::int32_t count = 0;
    AdaptiveStepMeasure seen;
    AdaptiveTimeStep(dtCopy, count, g_, w_, s_.flags.UseDomain, p_, &seen);
    previousCount_ = count;
    if (p_.r(pn::TimeStep) > 0.0) return;
    p_.r(pn::TimeStep) = -dt_;
    // The first iteration measures the same state over the same step: its count is this one.
    nextStep_ = {dtCopy, count, true, seen};
    YearStartMeasured(seen);
    RequireBoundedAdaptiveStep();
  }

  void DepositProperties() {
    if (!LayerModeOn()) return;
    if (!DepositB1_.allocated()) {
      MakeGrid(DepositB1_, g_.Z.extent(1), g_.Z.extent(2));
      MakeGrid(DepositFactor_, g_.Z.extent(1), g_.Z.extent(2));
    }
    DepositB1_.fill(p_.r(pn::b1));
    DepositFactor_.fill(1.0);
  }

  // ---- blocks and iterations ----------------------------------------------------------
  void Blocks() {
    const std::int64_t R = p_.i(pn::RunTime);
    const std::int64_t S = StatsInterval();
    std::int64_t start = 0;
    while (!ended_) {
      if (R >= 1 && start >= R) return;
      // A block length of 0 is one block that lasts to the end of the run.
      std::int64_t length = S;
      if (R >= 1) length = S == 0 ? R - start : std::min(S, R - start);
      blockStart_ = static_cast<int>(start);
      blockStartDue_ = true;
      for (std::int64_t k = 0; (length == 0 || k < length) && !ended_; ++k) Iteration();
      if (length == 0) return;
      start += length;
    }
  }

  // The block length of a run that is not cut short by its RunTime: |StatsTime|.
  std::int64_t StatsInterval() const { return std::llabs(static_cast<std::int64_t>(p_.i(pn::StatsTime))); }

  void Iteration() {
    // What the last iteration printed (its outputs) is out before this one works.
    support::ConsoleFlush();
    t_ = 0.0;
    ++iteration_;
    // RunTime -1 tests the curve of a block's start before the iteration's step is chosen
    // (its integral reads only Z, which nothing before the block start changes): its output
    // then shows the state the last iteration left, its step included, as an output listed
    // at that iteration does. An iteration without sub-steps starts no block.
    if (blockStartDue_ && p_.i(pn::RunTime) == -1 && HasSubSteps()) {
      const double h = MaskedGridStats(g_.Z, w_, s_.flags.UseDomain, g_.Domain);
      support::MessageD(0, "Hypsometric Integral = ", h);
      if (CurveConverged(h)) {
        EndConverged();
        return;
      }
      previousIntegral_ = h;
      integralSet_ = true;
    }
    AdaptiveStepMeasure seen;
    const std::int32_t count = ChooseStep(seen);
    if (p_.r(pn::TimeStep) <= 0.0) NoteAdaptiveCount(seen, count);
    for (std::int32_t k = 0; k < count && !ended_; ++k) SubStep();
    if (ended_) return;
    if (count > 0) RequireFiniteState();

    const bool terminate = p_.i(pn::RunTime) <= -3 &&
                           TerminationTest(p_, iteration_, g_.Z, w_, g_.Domain, s_.flags.UseDomain);
    // The next iteration's step is measured before this one's outputs, so that a surface
    // the adaptive step cannot follow ends the run before any of them is written.
    const std::int32_t runTime = p_.i(pn::RunTime);
    if (p_.r(pn::TimeStep) <= 0.0 && !terminate && !(runTime >= 1 && iteration_ >= runTime)) {
      nextStep_.dt = dt_;
      AdaptiveTimeStep(nextStep_.dt, nextStep_.stable, g_, w_, s_.flags.UseDomain, p_, &nextStep_.seen);
      nextStep_.measured = true;
      RequireBoundedAdaptiveStep();
    }
    const bool listed = next_ < out_.times.size() && out_.times[next_] == iteration_;
    if (!out_.times.empty() && (listed || terminate)) {
      ++next_;
      OutputBlock(iteration_ + out_.startTime);
    }
    if (terminate) ended_ = true;
  }

  // The iteration's sub-step count and step dt_: the fixed step's, or the adaptive step
  // blended with the year before (`seen` its measurement).
  std::int32_t ChooseStep(AdaptiveStepMeasure& seen) {
    if (p_.r(pn::TimeStep) > 0.0) {
      const std::int32_t count = FixedSubStepCount(p_.r(pn::TimeStep));
      std::int32_t unused = 0;
      AdaptiveTimeStep(dt_, unused, g_, w_, s_.flags.UseDomain, p_);
      if (count > 0) dt_ = 1.0 / count;
      return count;
    }
    std::int32_t stable = 0;
    if (nextStep_.measured) {
      dt_ = nextStep_.dt;
      stable = nextStep_.stable;
      seen = nextStep_.seen;
      nextStep_.measured = false;
    } else {
      AdaptiveTimeStep(dt_, stable, g_, w_, s_.flags.UseDomain, p_, &seen);
    }
    p_.r(pn::TimeStep) = -dt_;
    const std::int32_t count = BlendedSubStepCount(previousCount_, stable);
    dt_ = 1.0 / count;
    previousCount_ = count;
    YearStartMeasured(seen);
    return count;
  }

  void SubStep() {
    TimedScope total(timers_, timer::total);
    SaveState();
    T_ = (iteration_ - 1) + t_;
    ++totalSubSteps_;
    RunHolders& h = s_.holders;

    StageAnalyses();
    if (blockStartDue_) {
      blockStartDue_ = false;
      // With RunTime -1 a block starts with a report only when the curve has converged
      // (EndConverged).
      if (p_.i(pn::RunTime) != -1) Report(blockStart_);
    }
    {
      TimedScope tm(timers_, timer::sedanal);
      Sediment(true);
      KeepStageSediment(g_driver.Predictor_sed, g_.Sed);
    }
    {
      TimedScope tm(timers_, timer::soilanal);
      LANDRIX_SOILANAL(g_, g_.Sed, s_.SoilZ, s_.flags.UseDomain, dt_, w_, p_, h.Sim_Erosion, s_.fixed, h.Sim_SM,
                       h.bedrock);
    }
    {
      TimedScope tm(timers_, timer::finite);
      LANDRIX_Finite(DirChanged_, kChannelStateCoefficient, dt_, g_, g_.Y, g_.Sed, w_, s_.flags, p_);
    }

    if (p_.i(pn::ModeSolver) == 6) {
      ShiftLayers();
      DepositProperties();
      LayerUpdateForElevationChange(T_, g_.Z, h.Sim_Erosion, g_.Domain, g_.Direct, w_, DepositB1_, &DepositFactor_);
    } else {
      Corrector();
    }
    t_ += dt_;
  }

  void Corrector() {
    RunHolders& h = s_.holders;
    // The corrector's channel state starts from the predicted Y and only the elevation
    // update at the end of the stage advances it, just before the averaging replaces Y:
    // it is advanced in Y itself, which no step in between writes.
    ChannelStage();
    {
      TimedScope tm(timers_, timer::diranal);
      Directions();
    }
    TimedAreas();
    {
      TimedScope tm(timers_, timer::sedanal);
      Sediment(false);
      KeepStageSediment(g_driver.Corrector_sed, copies_.SedCorrector);
    }
    {
      TimedScope tm(timers_, timer::soilanal);
      LANDRIX_SOILANAL(g_, copies_.SedCorrector, s_.SoilZ, s_.flags.UseDomain, dt_, w_, p_, h.Sim_ErosionC, s_.fixed,
                       h.Sim_SM, h.bedrock);
      sedimentRate_ = (predictor_.OutletYield + corrector_.OutletYield) * 0.5 / dt_;
    }
    {
      TimedScope tm(timers_, timer::finite);
      LANDRIX_Finite(DirChanged_, kChannelStateCoefficient, dt_, g_, g_.Y, copies_.SedCorrector, w_, s_.flags, p_);
    }
    TimedScope tm(timers_, timer::correct);
    StageTotals first{predictor_.OutletYield, predictor_.NetChange, predictor_.UpliftTotal};
    const StageTotals second{corrector_.OutletYield, corrector_.NetChange, corrector_.UpliftTotal};
    PredictorCorrectorAverage(g_, s_.SoilZ, copies_, h.Sim_Erosion, h.Sim_ErosionC, first, second, averages_, w_,
                              s_.flags);
    predictor_.OutletYield = first.First;
    predictor_.NetChange = first.Second;
    ShiftLayers();
    LayerUpdateForElevationChange(T_, g_.Z, h.Sim_Erosion, g_.Domain, g_.Direct, w_, DepositB1_, &DepositFactor_);
  }

  // ---- stage pieces -------------------------------------------------------------------
  // What a predictor stage knows before its sediment transport: the channels, directions
  // and areas of the present surface, and the user's hook. A block's report shows them.
  void StageAnalyses() {
    ChannelStage();
    {
      TimedScope tm(timers_, timer::diranal);
      Directions();
    }
    TimedAreas();
    UserHookStub(g_, static_cast<double>(iteration_), t_, s_.flags, w_, p_);
  }

  void ChannelStage() {
    TimedScope tm(timers_, timer::channel);
    FillGhostCells(g_.Z, s_.flags.UseDomain, w_);
    ChannelModel(g_, s_.flags, w_, p_);
  }

  void Directions() {
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g_, w_, s_.flags.UseDomain, s_.fixed, p_, DirChanged_, pits);
  }

  void Areas() {
    std::int32_t status = 0;
    AreaAnalysis(g_, status, s_.flags.UseDomain, w_, s_.inflow, p_);
  }

  // Only recomputed after a change of directions; the time is charged in any case.
  void TimedAreas() {
    TimedScope tm(timers_, timer::areaanal);
    if (DirChanged_)
      Areas();
    else
      tm.Uncounted();
  }

  void Sediment(bool predictorStage) {
    RunHolders& h = s_.holders;
    // The predictor-only solver adds its change to what Sed holds: each stage starts from
    // zero, else every earlier sub-step's change is applied again.
    if (predictorStage && p_.i(pn::ModeSolver) == 6)
      for (int j = w_.j1; j <= w_.j2; ++j)
        for (int i = w_.i1; i <= w_.i2; ++i) g_.Sed(i, j) = 0.0;
    SedimentStage stage{predictorStage ? g_.Sed : copies_.SedCorrector,
                        ZStart_,
                        SedWork_,
                        UpliftInc_,  // the stage's uplift, which also lifts the layer bases
                        predictorStage ? h.Sim_Erosion : h.Sim_ErosionC,
                        predictorStage ? h.Sim_PotErosion : h.Sim_PotErosionC,
                        T_,
                        dt_,
                        UpliftCounter(),
                        out_.startTime + T_,
                        iteration_ > 0};  // the initial stage comes before iteration 1
    LANDRIX_SEDANAL(stage, predictorStage ? predictor_ : corrector_, g_, DirChanged_, s_.fixed, s_.regions,
                    s_.inflow, s_.flags, w_, p_);
  }

  // The uplift counter: the iteration counted from the run's absolute start time (the start
  // time itself in the initial stage).
  std::int32_t UpliftCounter() const {
    const long long counter = static_cast<long long>(out_.startTime) + iteration_;
    return static_cast<std::int32_t>(std::clamp<long long>(counter, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
  }

  // The layer bases move with the stage's uplift where it raises the surface: not at
  // masked nodes, whose surface no stage changes, nor at the held outlets, nor at the nodes
  // of regions whose change the solver takes away (region sinks). The uplift grid itself
  // is left as the stage made it.
  void ShiftLayers() {
    if (!LayerModeOn()) return;
    RequireLayeredRange();
    if (!layerShift_.allocated()) MakeGrid(layerShift_, g_.Z.extent(1), g_.Z.extent(2));
    const RegionSinks sinks(s_.regions, p_.i(pn::ModeSolver));
    for (int j = w_.j1; j <= w_.j2; ++j)
      for (int i = w_.i1; i <= w_.i2; ++i) {
        const bool masked = s_.flags.UseDomain && !Active(g_.Domain(i, j));
        layerShift_(i, j) = masked || sinks.holds(g_.Region(i, j)) ? 0.0 : UpliftInc_(i, j);
      }
    const FixedPoints& f = s_.fixed;
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(f.NFixed, 0)), f.FixedI.size(), f.FixedJ.size()});
    for (std::size_t k = 0; k < n; ++k) {
      const int i = std::abs(f.FixedI[k]), j = std::abs(f.FixedJ[k]);
      if (layerShift_.contains(i, j)) layerShift_(i, j) = 0.0;
    }
    LayerShiftElevations(layerShift_, w_);
  }

  void KeepStageSediment(support::DoubleHolder2D& keep, const Grid<double>& sed) {
    if (!keep.allocated()) return;
    for (int j = w_.j1; j <= w_.j2; ++j)
      for (int i = w_.i1; i <= w_.i2; ++i)
        if (!s_.flags.UseDomain || Active(g_.Domain(i, j))) keep(i, j) = sed(i, j);
  }

  // The window and its ghost ring (inside the arrays); active nodes only when asked.
  template <class F>
  void ForExtendedWindow(F f, bool activeOnly) {
    const int j0 = std::max(w_.j1 - 1, 1), jn = std::min(w_.j2 + 1, g_.Z.extent(2));
    const int i0 = std::max(w_.i1 - 1, 1), in = std::min(w_.i2 + 1, g_.Z.extent(1));
    for (int j = j0; j <= jn; ++j)
      for (int i = i0; i <= in; ++i)
        if (!activeOnly || Active(g_.Domain(i, j))) f(i, j);
  }

  void SaveState() {
    const bool saveSoil = copies_.SoilDepthSaved.allocated();
    ForExtendedWindow(
        [&](int i, int j) {
          copies_.ZSaved(i, j) = g_.Z(i, j);
          copies_.YSaved(i, j) = g_.Y(i, j);
          if (saveSoil) copies_.SoilDepthSaved(i, j) = g_.SoilDepth(i, j);
        },
        s_.flags.UseDomain);
  }

  // An unstable step turns elevations into NaN or infinity within a few sub-steps, passing
  // on the way elevations no restart can carry; the run ends at the first iteration that
  // leaves either, before any output can carry it (nor the channel state and soil depth
  // that a restart carries with them).
  void RequireFiniteState() {
    const bool corrector = p_.i(pn::ModeSolver) != 6;
    if (WindowWithin(g_.Z, w_, kLargestRestartElevation) && WindowFinite(g_.Sed, w_) &&
        (!corrector || WindowFinite(copies_.SedCorrector, w_)) && WindowFinite(g_.Y, w_) &&
        WindowFinite(g_.SoilDepth, w_))
      return;
    const Grid<std::int32_t>* mask = s_.flags.UseDomain ? &g_.Domain : nullptr;
    const std::pair<const char*, const Grid<double>*> grids[] = {
        {"elevation", &g_.Z},         {"sediment flux", &g_.Sed}, {"sediment flux", &copies_.SedCorrector},
        {"channel state", &g_.Y},     {"soil depth", &g_.SoilDepth}};
    for (const auto& [what, grid] : grids) {
      if (grid == &copies_.SedCorrector && !corrector) continue;
      const NodeAt at = FirstNonFiniteNode(*grid, w_, mask);
      if (at.found()) Unstable("Non-finite " + std::string(what) + " (NaN or Infinity)", at);
    }
    const NodeAt at = FirstNodeBeyond(g_.Z, w_, mask, kLargestRestartElevation);
    if (at.found())
      Unstable("Elevation " + rio::free_real64_exact(g_.Z(at.i, at.j)) + " beyond what a restart file carries (" +
                   rio::free_real64_exact(kLargestRestartElevation) + ")",
               at);
  }

  // A layered run checks every sub-step before its layers follow the surface: the layer
  // store reaches down to its floor only, so a diverging surface that sinks below it (or
  // turns non-finite) ends the run here, as an unstable run without layers ends.
  void RequireLayeredRange() {
    for (int j = w_.j1; j <= w_.j2; ++j)
      for (int i = w_.i1; i <= w_.i2; ++i) {
        const double z = g_.Z(i, j);
        if ((z > kNoBase && std::isfinite(z)) || (s_.flags.UseDomain && !Active(g_.Domain(i, j)))) continue;
        if (!std::isfinite(z)) Unstable("Non-finite elevation (NaN or Infinity)", {i, j});
        Unstable("Elevation " + rio::free_real64_exact(z) + " below the layers' floor (" + rio::free_real64_exact(kNoBase) + ")",
                 {i, j});
      }
  }

  // The node with the largest elevation change of the last sub-step, where the mean change
  // that sets the adaptive step is largest.
  NodeAt LargestChangeNode() const {
    NodeAt at;
    double largest = -1.0;
    ForEachActiveNode(w_, s_.flags.UseDomain, g_.Domain, [&](int i, int j) {
      if (std::fabs(g_.Sed(i, j)) > largest) {
        largest = std::fabs(g_.Sed(i, j));
        at = {i, j};
      }
    });
    return at;
  }

  // A count beyond the bound ends the run before the year it was measured for (before any
  // year, at the start): the advice judges the surface that year started with.
  void RequireBoundedAdaptiveStep() {
    if (nextStep_.stable <= kMostAdaptiveSubSteps) return;
    NodeAt at = LargestChangeNode();
    if (!at.found()) at = {w_.i1, w_.j1};
    Unstable("Adaptive step of " + std::to_string(nextStep_.stable) + " sub-steps a year, above its bound of " +
                 std::to_string(kMostAdaptiveSubSteps) + " (largest elevation change " +
                 rio::free_real64_exact(g_.Sed(at.i, at.j)) + ")",
             at, true);
  }

  // What the adaptive step measured on the surface a year starts with (the run's start
  // before the first), and that surface's span: the datum is judged from it.
  void YearStartMeasured(const AdaptiveStepMeasure& seen) {
    yearSeen_ = seen;
    yearSpan_ = MeasureSpan(seen, g_, w_, s_.flags.UseDomain);
  }

  // Said once a run: the first year's count when the datum sets it, and the first year of
  // more than kManyAdaptiveSubSteps sub-steps.
  void NoteAdaptiveCount(const AdaptiveStepMeasure& seen, std::int32_t count) {
    const bool first = iteration_ == 1, many = count > kManyAdaptiveSubSteps && !manyNoted_;
    if (!first && !many) return;
    const DatumView datum = DatumOf(seen, yearSpan_);
    const bool followsDatum = CountFollowsDatum(datum, count);
    if (!many && !followsDatum) return;
    manyNoted_ = manyNoted_ || many;
    const long long time = static_cast<long long>(iteration_) + out_.startTime;
    std::string note = "Adaptive step (TimeStep <= 0) of " + std::to_string(count) + " sub-steps a year at time " +
                       std::to_string(time);
    if (many) note += ", more than " + std::to_string(kManyAdaptiveSubSteps) + " (said once a run)";
    if (followsDatum)
      // The ladder's first rung, as the run is told should its count pass the bound: the
      // step measured without the datum can be far smaller than what the surface needs.
      note += ": " + DatumCause(seen, datum) + "; a fixed TimeStep does not depend on the datum, nor does the "
              "surface lifted above it: for example " + FixedStepAdvice(FirstRungCount(0)) +
              ", should it diverge, a step ten times smaller again";
    support::Message(4, note);
  }

  // The run ends with what happened, where and when, and the advice (unstable_advice.h).
  [[noreturn]] void Unstable(const std::string& what, NodeAt at, bool beyondBound = false) {
    const long long time = static_cast<long long>(iteration_) + out_.startTime;
    DivergedRun run;
    run.adaptive = p_.r(pn::TimeStep) <= 0.0;
    run.beyondBound = beyondBound;
    // A fixed step's count as it is, not capped at what a year's counter holds.
    if (iteration_ > 0)
      run.failingCount = run.adaptive ? previousCount_ : WholeCount(std::floor(1.0 / p_.r(pn::TimeStep)));
    run.yearStart = yearSeen_;
    run.yearStartSpan = yearSpan_;
    run.joinedMasked = out_.joinedMasked;
    const DivergenceAdvice advice = AdviseDivergedRun(run);
    EndUnstableRun(what + advice.cause + " at node (" + std::to_string(at.i) + "," + std::to_string(at.j) +
                       ") by time " + std::to_string(time) + " (t=" + std::to_string(iteration_) +
                       " from run start) with ModeSolver " + std::to_string(p_.i(pn::ModeSolver)) + advice.advice,
                   simulation_, out_.baseName);
  }

  bool HasSubSteps() const { return p_.r(pn::TimeStep) <= 0.0 || FixedSubStepCount(p_.r(pn::TimeStep)) > 0; }

  // ---- reports and outputs ------------------------------------------------------------
  // RunTime -1 ends on a test whose interval is the block length: the run's length follows
  // StatsTime, which the run says at its start.
  void NoteConvergenceCriterion() const {
    if (p_.i(pn::RunTime) != -1) return;
    support::Message(0, "-- RunTime -1: the run ends when the hypsometric integral changes by less than 1 % "
                        "between two block starts " + std::to_string(StatsInterval()) +
                        " years apart (StatsTime), so StatsTime sets the run's length");
  }

  // RunTime -1: whether the hypsometric integral h of this block's start has converged. The
  // first block has nothing to compare with; a flat surface compares equal only with an
  // equal integral.
  bool CurveConverged(double h) const {
    if (!integralSet_) return false;
    const double change = h - previousIntegral_;
    return change == 0.0 || (h != 0.0 && std::fabs(change / h) < kConvergence);
  }

  // The run's end at a converged block start: its output (unless the last iteration's
  // output was that one), then the block's report of the surface the last iteration left,
  // as any block start shows it: in the iteration's first sub-step, which it counts, with
  // the iteration's step chosen. No stage of that sub-step changes the surface.
  void EndConverged() {
    support::Message(0, "-- Hypsometric curve converged");
    const int number = (iteration_ - 1) + out_.startTime;
    if (!out_.times.empty() && !(lastOutputWritten_ && lastOutput_ == number)) OutputBlock(number);
    AdaptiveStepMeasure seen;
    ChooseStep(seen);
    T_ = iteration_ - 1;
    ++totalSubSteps_;
    StageAnalyses();
    blockStartDue_ = false;
    Report(blockStart_);
    ended_ = true;
  }

  void Report(int blockStart) {
    ReportNumbers n;
    n.blockStart = blockStart;
    n.totalSubSteps = totalSubSteps_;
    n.sedimentRate = sedimentRate_;
    n.thirdTotal = predictor_.UpliftTotal;
    n.dt = dt_;
    n.simulation = simulation_;
    RunReportPanels(g_, SedWork_, w_, s_.flags, s_.fixed, s_.regions, p_, n);
  }

  // An output writes from an analysis of its own, in grids lent by the work grids that lie
  // idle between sub-steps (the sub-step's saved state, the flux derivative and the
  // corrector's change, which every stage rewrites before reading): the run goes on from
  // what its own last stage left (the adaptive step its slopes and areas, the channel depth
  // its areas), and the random directions with the same sequence. Every output is made
  // between iterations, the one at convergence before its block's first step is chosen.
  void OutputBlock(int number) {
    Grid<double>* const idle[] = {&copies_.ZSaved, &copies_.YSaved, &g_.Dsed, &copies_.SoilDepthSaved,
                                  &s_.holders.Sim_ErosionC};
    WithOutputAnalysis(g_, idle, {s_.flags, w_, s_.fixed, s_.inflow, p_}, [&] { WriteOutputFiles(number); });
  }

  void WriteOutputFiles(int number) {
    DriverProgramState& d = g_driver;
    RequireWholeOutputNames(number);
    const bool raw = rio::trim_right(out_.extension) == ".raw";
    // Every raw frame goes to the file named at the command input; the RSU and layer names
    // below reuse the same text.
    if (raw) d.OutputFileName = rio::fixed(out_.baseName, 80);
    MakeOutputName(d.OutputFileName, out_.baseName, out_.baseLength, number, out_.extension);
    const std::string name = Trimmed(d.OutputFileName);
    if (!raw && !out_.rstOverwrite && support::FileExists(true, name))
      support::Message(1, "RST output file already exists = " + name);
    // The run writes: the hydrology log it has kept so far replaces an earlier one.
    KeepHydrologyLog();
    GridOutputOptions options;
    options.number = number;
    options.mask = s_.flags.UseDomain;
    options.deterministic = s_.flags.DeterministicChannels;
    options.version = build_.programVersion;
    options.ext = out_.extension;
    options.xyzFlag = out_.xyz ? 1 : 0;
    WriteGridOutput(g_, name, s_.fixed, g_.Sed, p_, options, d.raw);

    MakeOutputName(d.OutputFileName, out_.baseName, out_.baseLength, number, ".rsu ");
    const BedrockHolders& b = s_.holders.bedrock;
    const RsuHolders holders{s_.holders.Sim_Erosion, s_.holders.Sim_SM, b.BedRockZ,      b.BedRockArea,
                             b.BedRockSlope,         b.BedRockDirections, d.Predictor_sed, d.Corrector_sed};
    const RsuInput in{g_, ZStart_, w_, s_.flags.UseDomain, s_.inflow, dt_, p_, holders, ModelNodeState()};
    RSUOut(d.OutputFileName, out_.rsu, out_.rsuTexts, in, d.rsu);

    MakeOutputName(d.OutputFileName, out_.baseName, out_.baseLength, number, "");
    std::string layersName = d.OutputFileName;
    LayerOutputFile(layersName, g_.Z, w_, p_);
    lastOutput_ = number;
    lastOutputWritten_ = true;
  }

  // Every name of an output is made before its first file is written: one that would not
  // fit its 80 characters ends the run with nothing of that output written.
  void RequireWholeOutputNames(int number) const {
    std::string name;
    MakeOutputName(name, out_.baseName, out_.baseLength, number, ".rsu ");
    MakeOutputName(name, out_.baseName, out_.baseLength, number, "");
    const std::string layers = Trimmed(name) + ".layers";   // the layer table's own suffix
    if (LayerModeOn() && layers.size() > 80) support::Message(1, "Output name longer than 80 characters: " + layers);
  }

  void EndRun() {
    KeepHydrologyLog();
    p_.i(pn::RunTime) = 0;
    Report(iteration_);
  }

  RunState& s_;
  ModelGrids& g_;
  const Window& w_;
  ParameterBlock& p_;
  const OutputPlan& out_;
  ComponentTimers& timers_;
  const int simulation_;
  const support::BuildProfile& build_ = support::ActiveBuildProfile();

  Grid<double> ZStart_, UpliftInc_, DepositB1_, DepositFactor_, SedWork_;
  Grid<double> layerShift_;   // the uplift that lifts each node's layers (layered runs only)
  SubStepCopies copies_;
  SedimentTotals predictor_, corrector_;
  StageAverages averages_;
  bool DirChanged_ = false;

  int iteration_ = 0;
  int blockStart_ = 0;
  bool blockStartDue_ = false;
  std::int32_t previousCount_ = 1;
  // Adaptive step: its measurement of the surface the present year started with, and that
  // surface's span.
  AdaptiveStepMeasure yearSeen_;
  SurfaceSpan yearSpan_;
  // The adaptive step measured for the next iteration at the end of this one.
  struct NextStep {
    double dt = 0.0;
    std::int32_t stable = 0;
    bool measured = false;
    AdaptiveStepMeasure seen;
  } nextStep_;
  int totalSubSteps_ = 0;
  double dt_ = 0.0, t_ = 0.0, T_ = 0.0;
  double sedimentRate_ = 0.0;
  double previousIntegral_ = 0.0;
  bool integralSet_ = false;
  bool manyNoted_ = false;   // a year of more than kManyAdaptiveSubSteps said
  std::size_t next_ = 0;   // index into the listed times of the next output
  bool ended_ = false;
  int lastOutput_ = 0;
  bool lastOutputWritten_ = false;
};

}  // namespace

DriverProgramState& DriverState() { return g_driver; }

void LANDRIX_COMPUTE(RunState& state, ParameterBlock& Sim_Parameters, const OutputPlan& outputs,
                     ComponentTimers& timers, int simulation) {
  Driver(state, Sim_Parameters, outputs, timers, simulation).Run();
}

}  // namespace landrix
