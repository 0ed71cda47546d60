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
#include "gridded_xyz_nodes.h"
#include "model_answer_file.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "prep_console.h"
#include "raw_grid_nodes.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"
#include "starting_boundary_file.h"
#include "starting_file_names.h"
#include "starting_grid_frame.h"
#include "starting_restart_head.h"

namespace prep {

namespace {

constexpr int kDomainX = 3;
constexpr int kDomainY = 4;
constexpr int kGridXY = 54;
constexpr int kEast = 55;
constexpr int kNorth = 56;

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

// The pages' spacing stands, but a raw grid placed at another spacing than its own is said.
std::string SpacingNote(double page, double file, std::string_view name) {
  if (std::fabs(page - file) <= 1e-6 * std::fabs(file)) return {};
  return "Grid resolution " + rio::free_real64_exact(page) + " on the pages, " + rio::free_real64_exact(file) +
         " in " + Trimmed(name) + ": the pages' value is used";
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
  const StartingGridFrame frame = FrameOfInput(st, st.InputKind);
  const int X = frame.X, Y = frame.Y;
  // The model sizes its grids from these: a raw grid gives its own size too.
  params.Integer(kDomainX) = X;
  params.Integer(kDomainY) = Y;
  // A raw grid keeps the pages' spacing unless it was left at 0 or taken from an input;
  // one that differs from the file's is said before the files are written.
  const double pageSpacing = params.Real(kGridXY);
  std::string spacingNote;
  if (xyz || pageSpacing == 0.0 || pageSpacing == st.TakenSpacing) {
    params.Real(kGridXY) = frame.gridXY;
    st.TakenSpacing = frame.gridXY;
  } else {
    spacingNote = SpacingNote(pageSpacing, frame.gridXY, st.RawGridName);
  }
  // A corner left at 0 on the pages is the survey's own, so that every output and the banks
  // burnt into the restart share its frame.
  const std::array<double, 2> corner{params.Real(kEast), params.Real(kNorth)};
  if (corner == std::array{0.0, 0.0} || corner == st.TakenCorner) {
    params.Real(kEast) = frame.east;
    params.Real(kNorth) = frame.north;
    st.TakenCorner = std::array{frame.east, frame.north};
  }
  if (X > kBoundaryGridSize || Y > kBoundaryGridSize) {
    shell::WriteConsoleLine(" Data set too big for code limitations");
    const int most = kBoundaryGridSize;
    ConsoleRecord(rio::FreeRecord().text("(").i(X).text("x").i(Y).text(") > (").i(most).text("x").i(most).text(")"));
    return false;
  }
  if (X < 1 || Y < 1) return false;
  // Said before anything is written; the box waits for the outcome, since one box shows at a
  // time and a failure must not be hidden behind this note.
  if (!spacingNote.empty()) shell::WriteConsoleLine(" --- " + spacingNote);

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
  } else if (!spacingNote.empty()) {
    shell::WarningBox(spacingNote);
  }
  return written;
}

}  // namespace prep
