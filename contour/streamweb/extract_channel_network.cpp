/*
 * Runs the streamweb program from a sequence of answers. It asks for three file names and checks
 * that no output names an input or another output. It then reads the PAVIN raw header up to its
 * newgrid record to get the grid limits and size, and fills the elevation grid from the RASTER
 * file. The raw header's records are copied to the channel network output. RunChannelPipeline
 * works on the grids while the done callback writes a scratch file after each step, and
 * WriteChannelRows then writes the network rows and init.dir. Failures go through Console::fail,
 * and ExtractChannelNetwork returns the status of any ProgramExit that reaches it, else 0.
 */
#include "extract_channel_network.h"

#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "channel_output.h"
#include "channel_pipeline.h"
#include "file_identity.h"
#include "file_names.h"
#include "messages.h"
#include "pipeline_limits.h"
#include "raster_file.h"
#include "raw_header.h"
#include "scratch_files.h"
#include "streamweb_console.h"

namespace streamweb {

namespace {

// A fixed name in the current folder; it is checked against the inputs like the other outputs.
constexpr const char* kInitDirName = "init.dir";

struct Answers {
  std::string raster, raw, network;
};

struct RawHeader {
  std::vector<std::string> records;   // as the channel network file gets them
  std::array<double, 4> limits{};      // x0, x1, y0, y1
  int nx = 0, ny = 0;
};

// An empty answer (the answers may have run out) is refused by what it names.
std::string AskName(Console& con, std::string_view prompt, std::string_view what) {
  std::string name = contour::AskName(
      con, prompt, [](const std::string& name) { return " -- File name longer than 80 characters: " + name; });
  // A name of only blanks counts as no name.
  if (rio::trim_left(name).empty()) con.fail(" -- No name given for the " + std::string(what));
  return name;
}

// No output may replace an input or another output.
void CheckOutputNames(Console& con, const Answers& a) {
  // Each output is compared with the inputs and with every output before it, then added to that
  // list, so two outputs naming one file also fail.
  std::vector<std::string> outputs = {a.network, kInitDirName};
  for (ScratchFile f : {ScratchFile::Fil, ScratchFile::Dir, ScratchFile::Mas, ScratchFile::Cou})
    outputs.emplace_back(ScratchFileName(f));
  std::vector<std::string> files = {rio::resolve_path(a.raster), rio::resolve_path(a.raw)};
  for (const std::string& name : outputs) {
    for (const std::string& taken : files)
      if (rio::same_file(name, taken))
        con.fail(" -- Output file " + name + " names an input or another output file");
    files.push_back(name);
  }
}

std::unique_ptr<rio::LineSource> OpenInput(Console& con, const std::string& name, std::string_view what) {
  auto source = rio::LineSource::open_file(rio::resolve_path(name));
  if (!source) con.fail(" -- Unable to open the " + std::string(what) + " file " + name);
  return source;
}

// A record shorter than the word gives back only itself from substr, so it never matches.
bool Begins(std::string_view record, std::string_view word) { return record.substr(0, word.size()) == word; }

// The records up to "newgrid": "par" gives the limits (its four texts shown in 20 columns),
// "line" the grid size.
RawHeader ReadRawHeader(Console& con, rio::LineSource& raw) {
  RawHeader h;
  bool par = false, sizes = false;
  std::string text;
  // Built only when a failure message needs it.
  const auto where = [&] { return " at line " + rio::free_int(raw.line_number()) + " of " + raw.name(); };
  for (;;) {
    const rio::Status st = raw.read_line(text);
    if (st == rio::Status::Error) con.fail(" -- Error reading " + raw.name());
    if (st == rio::Status::End) con.fail(" -- No newgrid record in " + raw.name());
    // Only the first kRawRecordLength characters of a record are tested or passed on.
    const std::string_view record = std::string_view(text).substr(0, kRawRecordLength);
    // The par record is rewritten rather than copied and is not tested as a line or newgrid
    // record.
    if (Begins(record, "par")) {
      const auto numbers = ParseParRecord(record);
      if (!numbers) con.fail(" -- No x0, x1, y0, y1 in the par record" + where());
      h.records.push_back(RewrittenParRecord(record, *numbers));
      for (const std::string& t : numbers->texts) con.line(rio::A(t, 20));
      h.limits = numbers->values;
      par = true;
      continue;
    }
    h.records.push_back(CopiedRecord(record));
    // A later line record replaces the sizes of an earlier one.
    if (Begins(record, "line")) {
      const auto nxy = ReadLineSizes(record);
      if (!nxy || nxy->first < 2 || nxy->second < 2)
        con.fail(" -- No nx and ny of at least 2 in the line record" + where());
      h.nx = nxy->first;
      h.ny = nxy->second;
      sizes = true;
    }
    // The newgrid record has already been added to records, so the network file gets it too.
    if (Begins(record, "newgrid")) break;
  }
  // par and line may come in either order, but both must come before newgrid.
  if (!par) con.fail(" -- No par record before newgrid in " + raw.name());
  if (!sizes) con.fail(" -- No line record before newgrid in " + raw.name());
  return h;
}

// Both outputs are written whole beside their final names and take them together at the
// end, so that a failed run leaves every earlier file as it was.
void OpenOutput(Console& con, rio::TextWriter& out, const std::string& name, rio::Whole how = rio::Whole::Replace) {
  if (!out.open_whole(name, how)) con.fail(" -- Unable to open the output file " + name);
}

void FinishOutput(Console& con, rio::TextWriter& out) {
  if (!out.finish()) con.fail(" -- Error writing the output file " + out.name());
}

void CommitOutput(Console& con, rio::TextWriter& out) {
  if (!out.commit()) con.fail(" -- Error writing the output file " + out.name());
}

void Run(Console& con) {
  Answers a;
  a.raster = AskName(con, "Input RASTER Elevation  file? (filename): ", "RASTER file");
  a.raw = AskName(con, "Input PAVIN RAW  file? (filename): ", "PAVIN RAW file");
  a.network = AskName(con, "Output PAVIN (.raw) CHANNEL NETWORK file?: ", "CHANNEL NETWORK file");
  CheckOutputNames(con, a);
  const auto raw = OpenInput(con, a.raw, "PAVIN RAW");
  const auto raster = OpenInput(con, a.raster, "RASTER");

  const RawHeader header = ReadRawHeader(con, *raw);
  for (double v : header.limits) con.line(rio::FreeRecord().d(v).str());
  const auto& [x0, x1, y0, y1] = header.limits;
  const Spacing spacing = MakeSpacing(x0, x1, y0, y1, header.nx, header.ny);
  con.line(rio::FreeRecord().r(spacing.dx).r(spacing.dy).str());
  // A spacing of 0 or below would turn slopes round or make them infinite.
  if (!(spacing.dx > 0.0f && spacing.dy > 0.0f && std::isfinite(spacing.diagonal)))
    con.fail(" -- The par record of " + a.raw + " gives no positive cell spacing");

  // The length is checked before the grids are allocated, so a short file fails before memory is
  // spent.
  if (!RasterCanFillGrid(rio::resolve_path(a.raster), header.nx, header.ny))
    con.fail(" -- RASTER file " + a.raster + " is too short for the " + rio::free_int(header.nx) + " by " +
             rio::free_int(header.ny) + " grid of " + a.raw);
  ChannelGrids g;
  if (!g.allocate(header.nx, header.ny)) con.fail(" -- Out of memory for the grids of the RASTER file");
  if (const auto problem = ReadRaster(*raster, g))
    con.fail((problem->ended ? " -- RASTER file " : " -- No integer from -32768 to 32767 in the RASTER file ") +
             a.raster + (problem->ended ? " ends before row " : " at row ") + rio::free_int(problem->row) +
             ", column " + rio::free_int(problem->column));

  rio::TextWriter network, initDir;
  OpenOutput(con, network, a.network);
  // The header records go out before any grid work, ahead of the rows written at the end.
  for (const std::string& record : header.records) network.line(record);
  OpenOutput(con, initDir, kInitDirName, rio::Whole::FixedName);

  PipelineWork work;
  // Called by the pipeline after each step with the scratch file that step produces.
  const StepDone done = [&](ScratchFile f) {
    if (!WriteScratchFile(ScratchFileName(f), f, g))
      con.fail(std::string(" -- Error writing the scratch file ") + ScratchFileName(f));
  };
  try {
    RunChannelPipeline(g, spacing, work, done);
  } catch (const LimitReached& limit) {
    // A limit ends the run unfinished: the outputs do not replace earlier files.
    con.line(limit.message);
    con.returnCode(limit.returnCode);
  }
  WriteChannelRows(network, initDir, g);
  // Both outputs are finished before either is committed, so a write error in either is found
  // before any final name is taken.
  FinishOutput(con, network);
  FinishOutput(con, initDir);
  CommitOutput(con, network);
  CommitOutput(con, initDir);
  con.line(" ENDOF STREAMWEB");
  con.stop(0);
}

}  // namespace

int ExtractChannelNetwork(rio::LineSource& answers, std::FILE* console) {
  Console con(answers, console);
  // The inner handler turns memory exhaustion into an ordinary failure through con.fail; the outer
  // one returns the status carried by ProgramExit.
  try {
    try {
      Run(con);
    } catch (const std::bad_alloc&) {
      con.fail(" -- Out of memory");
    }
  } catch (const support::ProgramExit& end) {
    return end.status;
  }
  return 0;
}

}  // namespace streamweb
