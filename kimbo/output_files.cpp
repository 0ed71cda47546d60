/*
 * Opens, refuses and closes the output files of the analyses, and reports failures. Each refusal
 * or failed open, finish or commit prints a console line and increments s.FailedWrites. A group of
 * outputs is closed in two passes, finishing every file before any is committed.
 */
#include "output_files.h"

#include "cmdtext.h"
#include "command_text.h"
#include "flow_paths.h"
#include "kimbo_limits.h"
#include "kimbo_state.h"
#include "scripts.h"

namespace kimbo {

// Clobber selects Replace; otherwise the file is opened only as a new one.
bool OpenOutputFile(rio::TextWriter& out, const std::string& name, bool clobber) {
  return out.open_whole(name, clobber ? rio::Whole::Replace : rio::Whole::NewOnly);
}

bool OpenOutputFile(KimboState& s, rio::TextWriter& out, const std::string& name, std::string_view before,
                    std::string_view after) {
  if (RefuseFileInUse(s, name)) return false;
  if (OpenOutputFile(out, name, s.Clobber)) return true;
  s.console.line(rio::FreeRecord().text(before).text(name).text(after).str());
  ++s.FailedWrites;
  return false;
}

bool RefuseNothingToHold(KimboState& s, std::span<const std::string> names, Needs needs) {
  const Dataset& d = s.current;
  // With a dataset read and only kDataset needed, nothing more is checked. Otherwise a single node
  // not coded outside is enough to pass. With no nodes the loop is empty and the line says "No
  // dataset".
  if (d.NodeCount > 0 && needs == Needs::kDataset) return false;
  for (int n = 1; n <= d.NodeCount; ++n)
    if (AbsCode(d.Direct(n)) != kCodeOutside) return false;
  ReportNotWritten(s, d.NodeCount == 0 ? "  -- No dataset: " : "  -- No catchment: ", names);
  return true;
}

bool RefuseNoDataset(KimboState& s, std::string_view analysis) {
  if (s.current.NodeCount > 0) return false;
  s.console.line(rio::FreeRecord().text("  -- No dataset: ").text(analysis).text(" not run").str());
  ++s.FailedWrites;
  return true;
}

void ReportNotWritten(KimboState& s, std::string_view why, std::span<const std::string> names) {
  rio::FreeRecord r;
  r.text(why);
  const char* separator = "";
  for (const std::string& name : names) {
    // The first name gets an empty separator and the rest get ", ", so names a and b give "a, b
    // not written".
    r.text(separator).text(name);
    separator = ", ";
  }
  s.console.line(r.text(" not written").str());
  ++s.FailedWrites;
}

namespace {
void WriteError(KimboState& s, const std::string& name) {
  s.console.line(WriteErrorRecord(name));
  ++s.FailedWrites;
}
}  // namespace

// Every output is finished first. Commits happen only when all finishes succeeded, and they stop
// at the first failed commit. A committed file with a non-empty name is passed to NoteEntryOutput.
bool CloseOutputFiles(KimboState& s, std::span<rio::TextWriter> outs) {
  bool ok = true;
  for (rio::TextWriter& out : outs) {
    if (out.finish()) continue;
    WriteError(s, out.name());
    ok = false;
  }
  for (rio::TextWriter& out : outs) {
    if (!ok) break;
    if (out.commit()) {
      if (!out.name().empty()) NoteEntryOutput(s, out.name());
      continue;
    }
    WriteError(s, out.name());
    ok = false;
  }
  return ok;
}

void CloseLogFile(KimboState& s) { s.out.close_log(); }

// A single output is closed as a group of one.
bool CloseOutputFile(KimboState& s, rio::TextWriter& out) { return CloseOutputFiles(s, std::span(&out, 1)); }

}  // namespace kimbo
