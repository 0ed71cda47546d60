#include "starting_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boundary_outlets.h"
#include "front_end_state.h"
#include "grid_frame_parameters.h"
#include "gridded_xyz_nodes.h"
#include "model_answer_file.h"
#include "model_parameters.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "prep_console.h"
#include "raw_grid_nodes.h"
#include "recordio.h"
#include "restart_masked_nodes.h"
#include "run_prep_state.h"
#include "starting_boundary_file.h"
#include "starting_file_names.h"
#include "starting_grid_frame.h"
#include "starting_restart_head.h"

namespace prep {

namespace {

namespace pn = landrix::pn;

// A file that could not be written or read: what failed, then which file and where.
void ReportWriteError(std::string_view what, const std::string& path) {
  ConsoleRecord(rio::FreeRecord().text(what).i(AnswerFileUnit));
  shell::WriteConsoleLine("Error writing " + path);
  shell::NoteFailedWrite();
}

void ReportReadError(const std::string& detail) {
  shell::WriteConsoleLine(" --- Error reading input file while writing rst2 file");
  shell::WriteConsoleLine(detail);
}

std::string Trimmed(std::string_view name) { return std::string(rio::trim_right(name)); }

// The chosen input's file name.
std::string InputName(const RunPrepState& s) {
  return Trimmed(s.InputKind == "grd1" ? s.GriddedXyzName : s.InputKind == "raw " ? s.RawGridName : s.StartRestartName);
}

// The frame a preparation uses: the input's, but for the spacing and corner values the user
// typed on the pages (a typed spacing of 0 or less is none); with what those change.
struct FrameChoice {
  StartingGridFrame used;
  std::array<bool, 3> fromInput{true, true, true};   // GridXY, East, North
  std::vector<std::string> changes;
};

FrameChoice ChooseFrame(const RunPrepState& st, const shell::ParameterSet& params) {
  const StartingGridFrame input = FrameOfInput(st, st.InputKind);
  FrameChoice c{input, {true, true, true}, {}};
  const struct {
    int number;
    const char* name;
    double StartingGridFrame::*value;
  } items[] = {{pn::GridXY, "Grid resolution", &StartingGridFrame::gridXY},
               {pn::East, "East", &StartingGridFrame::east},
               {pn::North, "North", &StartingGridFrame::north}};
  for (std::size_t k = 0; k < 3; ++k) {
    const double page = params.Real(items[k].number), own = input.*items[k].value;
    if (!shell::ParameterTyped(items[k].number) || (k == 0 && !(page > 0.0))) continue;
    // Within a millionth of a spacing it is the input's own value, typed with fewer digits.
    if (std::fabs(page - own) <= 1e-6 * std::fabs(input.gridXY)) continue;
    c.used.*items[k].value = page;
    c.fromInput[k] = false;
    c.changes.push_back(std::string(items[k].name) + " " + rio::free_real64_exact(page) + " on the pages, " +
                        rio::free_real64_exact(own) + " in " + InputName(st));
  }
  return c;
}

// The pages show what the input gives; what the user typed stays typed.
void ShowFrame(const FrameChoice& frame) {
  for (int number : {pn::Domain_X, pn::Domain_Y}) shell::LoadParameterField(number);
  for (std::size_t k = 0; k < 3; ++k)
    if (frame.fromInput[k]) shell::LoadParameterField(std::array{pn::GridXY, pn::East, pn::North}[k]);
}

// "<changes>: <ending>", the ending's "value" plural when more than one changed.
std::string JoinedChanges(const std::vector<std::string>& changes, std::string_view one, std::string_view many) {
  if (changes.empty()) return {};
  std::string text;
  for (const std::string& c : changes) text += (text.empty() ? "" : "; ") + c;
  return text + ": " + std::string(changes.size() == 1 ? one : many);
}

// What one preparation writes.
struct StartingJob {
  const RunPrepState& state;
  const shell::ParameterSet& params;
  std::string restartPath;
  int X = 0, Y = 0;
  std::vector<std::string>& boundary;
};

bool CloseRestart(rio::TextWriter& out, std::string_view what) {
  if (out.close()) return true;
  ReportWriteError(what, out.name());
  return false;
}

bool WriteFromGriddedXyz(const StartingJob& job) {
  const RunPrepState& st = job.state;
  const XyzSampling sampling{st.InputNx - 1,    st.InputNy - 1,    std::max(st.SubsampleStep, 1),
                             st.XRunsFirst,     st.XFalls,         st.YFalls,
                             st.InputCorner[0], st.InputCorner[1], st.InputGridSpacing,
                             job.X,             job.Y};
  // The points are read before the restart file is touched, so a broken file leaves it.
  std::vector<double> z;
  std::string error;
  if (!ReadSampledElevations(Trimmed(st.GriddedXyzName), sampling, z, error)) {
    ReportReadError(error);
    return false;
  }
  rio::TextWriter out;
  out.open_whole(job.restartPath);
  WriteStartingHead(out, StartRestartVersion(), job.params);
  WriteXyzNodeRecords(out, sampling, z, job.boundary);
  return CloseRestart(out, " --- Error writing rst2 file while processing GRID.XYZ file");
}

bool WriteFromRaw(const StartingJob& job) {
  const std::string name = Trimmed(job.state.RawGridName);
  const std::unique_ptr<rio::LineSource> raw = rio::LineSource::open_file(rio::resolve_path(name));
  if (!raw) {
    ReportReadError("Unable to open " + name);
    return false;
  }
  std::string record, error;
  if (!FindFirstGridRecord(*raw, record, error)) {
    ReportReadError(error);
    return false;
  }
  rio::TextWriter out;
  out.open_whole(job.restartPath);
  WriteStartingHead(out, StartRestartVersion(), job.params);
  RawNodeCounters at;
  if (!WriteRawNodeRecords(*raw, record, job.state.RawColumnMap, job.X, job.Y, out, job.boundary, at, error)) {
    ReportReadError(error);   // the unfinished restart is dropped: an earlier one stays
    return false;
  }
  ConsoleRecord(rio::FreeRecord().text("gridx, gridy").i(at.i).i(at.j));
  return CloseRestart(out, " --- Error writing rst2 file while processing input file");
}

}  // namespace

float StartRestartVersion() { return 8.04f; }

bool CreateRst2() {
  shell::WriteConsoleLine(" --- CreateRst2 File ");
  RunPrepState& st = RunPrep();
  shell::ParameterSet& params = shell::CurrentParameters();
  // A file that cannot be read or written leaves everything as it was.
  const RunPrepState entryState = st;
  const shell::ParameterSet entryParams = params;

  const bool xyz = st.InputKind == "grd1";
  if (!xyz && st.InputKind != "raw ") return false;
  const FrameChoice frame = ChooseFrame(st, params);
  const int X = frame.used.X, Y = frame.used.Y;
  // The model sizes its grids from these: a raw grid gives its own size too. The spacing and
  // corner are the input's unless typed on the pages, so that every output and the banks
  // burnt into the restart share the survey's frame.
  shell::SetFrameParameters(params, frame.used);
  if (X > kBoundaryGridSize || Y > kBoundaryGridSize) {
    shell::WriteConsoleLine(" Data set too big for code limitations");
    const int most = kBoundaryGridSize;
    ConsoleRecord(rio::FreeRecord().text("(").i(X).text("x").i(Y).text(") > (").i(most).text("x").i(most).text(")"));
    return false;
  }
  if (X < 1 || Y < 1) return false;
  // The user saw it in a box before this preparation (NoteBeforeWriting); the console keeps it.
  if (!frame.changes.empty())
    shell::WriteConsoleLine(" --- " + JoinedChanges(frame.changes, "the pages' value is used", "the pages' values are used"));

  st.BoundaryGrid.assign(static_cast<std::size_t>(Y), std::string(static_cast<std::size_t>(X), '.'));
  const StartingFileNames names = StartingNames(st.StartRestartName, shell::OutputDetails().outputName);
  st.StartRestartName = names.restart;
  st.BoundaryFileName = names.boundary;
  // Names no page shows are not the user's to set: they go to the model blank.
  for (int k = 1; k <= 10; ++k)
    if (shell::PageOfParameter(-k) < 1) params.File(-k).clear();

  const StartingJob job{st, params, Trimmed(names.restart), X, Y, st.BoundaryGrid};
  bool written = xyz ? WriteFromGriddedXyz(job) : WriteFromRaw(job);
  if (written) {
    MarkOutlets(st.BoundaryGrid);
    if (!WriteStartingBoundary(Trimmed(names.boundary), xyz ? st.GriddedXyzName : st.RawGridName, st.BoundaryGrid)) {
      ReportWriteError(" --- Error writing bnd file while processing input file", Trimmed(names.boundary));
      written = false;
    }
  }
  if (!written) {
    st = entryState;
    params = entryParams;
    return false;
  }
  ShowFrame(frame);
  return true;
}

void ShowInputFrame() {
  const FrameChoice frame = ChooseFrame(RunPrep(), shell::CurrentParameters());
  shell::SetFrameParameters(shell::CurrentParameters(), frame.used);
  ShowFrame(frame);
}

std::string NoteBeforeWriting() {
  RunPrepState& st = RunPrep();
  const FrameChoice frame = ChooseFrame(st, shell::CurrentParameters());
  std::string note = JoinedChanges(frame.changes, "Prepare again to use the pages' value",
                                   "Prepare again to use the pages' values");
  if (const std::string masked = MaskedNodesNote(st); !masked.empty()) note += (note.empty() ? "" : "; ") + masked;
  // Said at the last Prepare: this one goes ahead, and the next preparation is told again.
  if (note.empty() || note == st.SaidNote) {
    st.SaidNote.clear();
    return {};
  }
  st.SaidNote = note;
  return note;
}

}  // namespace prep
