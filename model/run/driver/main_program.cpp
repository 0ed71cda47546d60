#include "main_program.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "boundary_files.h"
#include "build_profile.h"
#include "catchment_checks.h"
#include "console.h"
#include "cputime.h"
#include "edits_end.h"
#include "first_call_flags.h"
#include "grid_checks.h"
#include "grid_output.h"
#include "layers.h"
#include "logs.h"
#include "masked_records.h"
#include "message_values.h"
#include "messages.h"
#include "mode_summary.h"
#include "monte_carlo_series.h"
#include "parameter_editor.h"
#include "physical_parameters.h"
#include "process_hooks.h"
#include "raw_output.h"
#include "restart_into.h"
#include "restart_read.h"
#include "rsu_output.h"
#include "run_constants.h"
#include "runoff_model.h"
#include "stage_routines.h"
#include "starting_surface.h"
#include "termination.h"

namespace landrix {

namespace {

void Banner(const ModelProgram& m) {
  support::MESSAGESETI(4, 2);
  support::Message(0, "");
  if (m.setup.debug) {
    support::Message(0, "### WARNING ###      DEBUG VERSION        ### WARNING ###");
    support::Message(0, "### WARNING ### USING LANDRIX.DEBUG.SETUP ### WARNING ###");
    support::Message(0, "");
  }
  support::MessageR(0, " Scalar LANDRIX  V", support::ActiveBuildProfile().programVersion);
  support::Message(0, " ---------------------");
  support::Message(0, "");
  support::MESSAGESETI(4, 0);
}

void ReadHeaders(ModelProgram& m) {
  const CommandInput& c = m.command;
  m.fixed = c.outlets;
  if (c.restartGiven) {
    double version = 0.0;
    std::int32_t outlets = 0;
    if (!ReadRST2Header(rio::trim_right(c.restartName), version, outlets, &m.restartInput))
      support::Message(1, "Unable to read header of RST file");
    m.fixed.NFixed = outlets;
  }
  if (!c.boundaryGiven) return;
  ParameterBlock& p = ModelParameters();
  if (c.restartGiven) {
    // The restart's grid stands: a boundary file of another size is refused, and nothing
    // else is said of it.
    const BoundarySize size = ReadBoundarySize(rio::trim_right(c.boundaryName), &m.boundaryInput);
    RequireBoundaryOfRestartSize(c.boundaryName, size.nx, size.ny, c.restartName, p.i(pn::Domain_X),
                                 p.i(pn::Domain_Y));
  } else {
    ReadBoundaryHeader(rio::trim_right(c.boundaryName), p.i(pn::Domain_X), p.i(pn::Domain_Y), &m.boundaryInput);
  }
}

// True when the answer starts the run: end of input, a blank answer or 1; 0 asks for new
// parameters. Any other answer is refused: read as a start, a number meant for the edits
// would start the run with the rest of them unread.
bool StartAnswer() {
  constexpr std::string_view question = "? 0=New Parameters, 1=Start";
  for (;;) {
    support::ConsoleWrite(rio::FreeRecord().text(" ? 0=New Parameters, 1=Start [DEFAULT => Start]").str());
    std::string line;
    const rio::Status st = ReadAnswerLine(line);
    if (st == rio::Status::End) return true;
    if (BlankAnswer(line)) {
      RequireAnswersEndAfterStartAnswer();
      return true;
    }
    if (st == rio::Status::Error)
      support::Message(1, "Error while Reading the Input data or Command File in LANDRIX_MAIN");
    int answer = 0;
    const rio::Status value = rio::read_from_line(line, answer);
    if (value == rio::Status::End) support::Message(1, "Premature end to the Command File in LANDRIX_MAIN");
    const bool given = value == rio::Status::Ok && !NoValueIn(line);
    if (given) RefuseFurtherItems(question, line);
    if (given && answer == 0) return false;
    if (given && answer == 1) {
      RequireAnswersEndAfterStartAnswer();
      return true;
    }
    RefuseAnswer(question, "Give 0 for new parameters, 1 or a blank line to start");
  }
}

void ParameterLoop(ModelProgram& m) {
  do {
    SET_PARAMETERS();
    ModeSummary(ModelParameters(), m.flags);
    m.xrange = {0.0, static_cast<double>(ModelParameters().i(pn::Domain_X))};
    m.yrange = {0.0, static_cast<double>(ModelParameters().i(pn::Domain_Y))};
    ReadControlFile(false);
  } while (!StartAnswer());
  // The step as the run will take it: from the answers, the editor or the restart header.
  RequireWholeSubSteps(ModelParameters());
}

void SetUpGrids(ModelProgram& m) {
  if (CommandFileInUse()) CloseCommandFile();
  ParameterBlock& p = ModelParameters();
  // The size came from the boundary file when one was read, else from the restart header.
  const CommandInput& c = m.command;
  CheckGridDimensions(p.i(pn::Domain_X), p.i(pn::Domain_Y),
                      c.boundaryGiven ? c.boundaryName : c.restartGiven ? c.restartName : std::string());
  const int nx = p.i(pn::Domain_X) + 1, ny = p.i(pn::Domain_Y) + 1;
  support::MessageI(0, " -- Setting computational gridsize =(", nx, "x", ny, ")");
  AllocateMaskGrids(m.grids, nx, ny);
  SetActiveNodes(m);
  m.flags.UseDomain = true;
  ReadControlFile(true);
  AllocateModelGrids(m.grids, nx, ny, p.i(pn::ModeDir));
  // Only the soil analysis has a use for the soil base; the averaging skips it when absent.
  if (SoilAnalysisChangesDepth(p) && !m.SoilZ.allocate(1, nx, 1, ny))
    support::AllocationError("SoilZ", "LANDRIX_MAIN");
}

void StartingState(ModelProgram& m) {
  if (m.command.restartGiven) {
    NodeGrids grids = RestartGridsOf(m.grids);
    Grid<std::uint8_t> rawRecords;
    if (!m.command.boundaryGiven) MarkRawGridRecords(grids, rawRecords);
    ReadRestartInto(grids, rio::trim_right(m.command.restartName), m.fixed, false, false, m.window,
                    m.command.boundaryGiven, &m.restartInput);
    m.window.i1 = std::max(m.window.i1, 2);
    m.window.j1 = std::max(m.window.j1, 2);
    if (!m.command.boundaryGiven)
      m.joinedMasked = WarnMaskedNodesWithoutBoundary(grids, m.window, m.command.restartName);
  } else {
    CheckOutletPositions(m.fixed, ModelParameters().i(pn::Domain_X), ModelParameters().i(pn::Domain_Y));
    m.surfaceRandom = support::SavedRan2();
    GenerateStartingSurface(m.grids, m.window, ModelParameters(), m.command.randomNumber, m.fixed);
  }
  if (m.command.boundaryGiven)
    NoteHeldRegionNodes(m.grids.Region, m.window, m.regions, ModelParameters(), m.command.boundaryName);
  support::StartClock();
  support::ReportCPU(" START");
}

// The regular-times option lists as many multiples of its step as the build holds; those
// beyond RunTime are the option's own reach, not a mistake of the list.
bool RegularTimes(const std::vector<std::int64_t>& times) {
  if (times.size() != static_cast<std::size_t>(support::ActiveBuildProfile().outputTimesCapacity)) return false;
  for (std::size_t k = 0; k < times.size(); ++k)
    if (times[k] != static_cast<std::int64_t>(k + 1) * times[0]) return false;
  return true;
}

// The listed times that the run never meets, said at its start; regular times when the run
// meets none of them.
void ReportUnreachedOutputs(const OutputPlan& plan, std::int32_t runTime, std::string_view runTimeSource) {
  const std::vector<std::int64_t>& t = plan.times;
  const UnreachedOutput unreached = FirstUnreachedOutput(t, runTime);
  const std::size_t first = unreached.first;
  if (first >= t.size()) return;
  const bool regular = RegularTimes(t);
  std::string reason;
  if (unreached.beyondRunTime) {
    // Regular times past RunTime are the option's own reach once the run has met one of them.
    if (regular && first > 0) return;
    reason = "RunTime = " + std::to_string(runTime);
    if (!runTimeSource.empty()) reason += " taken from " + std::string(rio::trim_right(runTimeSource));
  } else {
    reason = std::to_string(t[first]) + " is not larger than " + std::to_string(first == 0 ? 0 : t[first - 1]) +
             " before it";
  }
  constexpr std::size_t kShown = 10;
  std::string times;
  if (regular && first == 0) {
    times = " " + std::to_string(t[0]) + " and every " + std::to_string(t[0]) + " after it";
  } else {
    for (std::size_t k = first; k < std::min(t.size(), first + kShown); ++k) times += " " + std::to_string(t[k]);
    if (t.size() - first > kShown) times += " and " + std::to_string(t.size() - first - kShown) + " more";
  }
  support::Message(4, "Output times" + times + " not reached: " + reason);
}

// The bedrock quantities exist once a sub-step's soil analysis has made the bedrock surface
// (ModeSoil 2 or 3): a request of nothing else writes no ".rsu" before that, which the run
// says at its start.
void ReportBedrockOnlyOutputs(const OutputPlan& plan, const ParameterBlock& p) {
  if (plan.rsu.empty() || plan.times.empty()) return;
  for (const RsuRequest& r : plan.rsu)
    if (!BedrockQuantity(r.option)) return;
  const std::int32_t modeSoil = p.i(pn::ModeSoil);
  std::string what;
  if (modeSoil != 2 && modeSoil != 3)
    what = "in this run (ModeSoil = " + std::to_string(modeSoil) + ")";
  else if (plan.times[0] == 0)
    what = "at time 0";
  else
    return;
  support::Message(4, "RSU outputs of bedrock quantities only: no .rsu file " + what +
                          ", as the bedrock surface is made by a sub-step's soil analysis under ModeSoil 2 or 3");
}

void AllocateRunHolder(support::DoubleHolder2D& h, const Window& w, const char* name, double value = 0.0) {
  int status = 0;
  support::AllocateHolder(h, w.i1, w.i2, w.j1, w.j2, status);
  if (status != 0) support::AllocationError(name, "LANDRIX_MAIN");
  h.fill(value);
}

void SingleRun(ModelProgram& m) {
  UserInitialise(1);
  ResetFirstCallFlags(m.requests);
  auto sim = std::make_unique<ParameterBlock>();
  PackParameterRecord(*sim);
  PHYSICALPARAMETERS1(m.grids.s0, m.grids.Area, *sim);
  RunModel(m, *sim, MakeOutputPlan(m), 0, ModelParameters().r(pn::b1));
}

// A series with failed simulations lists them last and ends with status 1.
[[noreturn]] void EndOfProgram(ModelProgram& m, const SeriesOutcome& series = {}) {
  support::SetTimingOutput(false, 6);
  support::ReportCPUNow(" END");
  const float total = support::CPUSecondsNow();
  support::MESSAGESETI(1, 10);
  support::MESSAGESETI(4, 5);
  PrintTimingTable(m.timers, m.threads, total);
  support::Message(0, " ");
  ReportFailedSimulations(series);
  support::Message(0, "-- END of LANDRIX run");
  support::StopRun(series.failed.empty() ? 0 : 1);
}

}  // namespace

OutputPlan MakeOutputPlan(const ModelProgram& m) {
  OutputPlan plan;
  plan.baseName = m.command.outputName;
  plan.baseLength = m.command.outputNameLength;
  plan.extension = m.command.outputExtension;
  plan.startTime = m.command.startTime;
  plan.times.assign(m.command.outputTimes.begin(),
                    m.command.outputTimes.begin() + std::max(0, std::min<int>(m.command.outputCount,
                                                                              static_cast<int>(m.command.outputTimes.size()))));
  plan.xrange = m.xrange;
  plan.yrange = m.yrange;
  plan.xyz = m.setup.xyzFile;
  plan.rstOverwrite = m.setup.rstOverwrite;
  for (int k = 0; k < std::min(m.requests.RSUCount, kMaxRSUOutputs); ++k)
    plan.rsu.push_back({m.requests.RSUOption[static_cast<std::size_t>(k)],
                        m.requests.RSUMode[static_cast<std::size_t>(k)]});
  plan.rsuTexts.header = [](int code) { return OutputOptionOf(code).header; };
  plan.rsuTexts.shortName = [](int code) { return OutputOptionOf(code).shortName; };
  plan.savePredictorSed = m.requests.SavePredictorSed;
  plan.saveCorrectorSed = m.requests.SaveCorrectorSed;
  plan.fromRestart = m.command.restartGiven;
  plan.joinedMasked = m.joinedMasked;
  return plan;
}

void SetActiveNodes(ModelProgram& m) {
  ParameterBlock& p = ModelParameters();
  if (m.command.boundaryGiven) {
    InputBoundaries(rio::trim_right(m.command.boundaryName), m.grids.Domain, p.i(pn::Domain_X), p.i(pn::Domain_Y),
                    m.fixed, m.regions, kRegionListCapacity, m.grids.Region, m.window, &m.boundaryInput);
    KeepOffLowerBoundaries(m.grids, p.i(pn::Domain_X), p.i(pn::Domain_Y), m.window);
    CheckLowerBoundaryOutlets(m.fixed, "boundary file " + m.command.boundaryName);
  } else {
    DomainWithoutBoundaryFile(m.grids, p.i(pn::Domain_X), p.i(pn::Domain_Y), m.window);
    if (m.fixed.NFixed < 1) support::Message(1, "This RST2 file must be used with a boundary file");
  }
}

void RunModel(ModelProgram& m, ParameterBlock& Sim_Parameters, const OutputPlan& plan, int simulation,
              double flowB1, std::string_view runTimeSource) {
  ReportUnreachedOutputs(plan, Sim_Parameters.i(pn::RunTime), runTimeSource);
  ReportBedrockOnlyOutputs(plan, Sim_Parameters);
  WarnRunoffModeWithoutPhysicalCoordinates(Sim_Parameters);
  WarnWhatTheRunWillNotDo(Sim_Parameters, plan.startTime, m.startWarnings);
  int status = 0;
  // Each run builds its layer stacks afresh (a series reads the LAYER file once per run).
  LayerStartRun();
  LayerSetMode(2, m.flags.SedimentTracking, status);
  if (m.flags.SedimentTracking) LayerModelFileReader(Sim_Parameters, m.grids.Z, m.window);

  // Each run (each simulation of a series) accounts for its own regions' sediment.
  std::fill(m.regions.RegionSediment.begin(), m.regions.RegionSediment.end(), 0.0);
  // Each run reads its inflow points at its first runoff call, after the first stage's
  // areas and channel initiation: a simulation must not start with the last one's list.
  m.inflow.InflowCount = 0;
  RunHolders holders;
  AllocateRunHolder(holders.Sim_Erosion, m.window, "Sim_Erosion");
  AllocateRunHolder(holders.Sim_ErosionC, m.window, "Sim_ErosionC");
  AllocateRunHolder(holders.Sim_SM, m.window, "Sim_SM");
  if (m.flags.SedimentTracking) {
    AllocateRunHolder(holders.Sim_FlowB1, m.window, "Sim_FlowB1", flowB1);
    AllocateRunHolder(holders.Sim_FlowAge, m.window, "Sim_FlowAge");
    AllocateRunHolder(holders.Sim_PotErosion, m.window, "Sim_PotErosion");
    AllocateRunHolder(holders.Sim_PotErosionC, m.window, "Sim_PotErosionC");
  }
  RunState state{m.grids, m.SoilZ, m.window, m.flags, m.fixed, m.regions, m.inflow, holders};
  LANDRIX_COMPUTE(state, Sim_Parameters, plan, m.timers, simulation);
}

void LANDRIX_MAIN() {
  auto program = std::make_unique<ModelProgram>();
  ModelProgram& m = *program;
  m.folder = ReadDefaultDirectory();
  m.processors = 1;
  m.threads = 1;
  int status = 0;
  LAYER_INIT(status);
  ResetFirstCallFlags(m.requests);
  support::InitMessages(1, " ", 0, "LandrixErrors.txt");
  m.timers = ComponentTimers{};
  SetupFileReader(m.folder, m.setup, m.requests);
  m.threads = m.setup.threads;
  Banner(m);
  ReadCommandFile(m.command);
  ReadHeaders(m);
  ParameterLoop(m);
  SetUpGrids(m);
  StartingState(m);

  const int modeMCarlo = ModelParameters().i(pn::ModeMCarlo);
  SeriesOutcome series;
  if (modeMCarlo == 0)
    SingleRun(m);
  else if (modeMCarlo == 2)
    series = MonteCarloSeries(m);
  else
    support::MessageI(1, "Invalid Monte-Carlo Mode: ModeMC = ", modeMCarlo);
  EndOfProgram(m, series);
}

}  // namespace landrix
