// Which restart reader runs: the kind from the name, the RST2 header test, the RST3
// header records; then the version line and the version adjustments.
#include "inout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "kept_input.h"
#include "parameters.h"
#include "restart_bodies.h"
#include "rst3_header.h"

namespace bankraster {

namespace {

enum class Kind { Text, Binary, Unsupported };

// The kind comes from the last five characters of the name's first word, in all-lower or all-upper
// case. In "  run.RST3 old" the word ends at column 10, which gives ".RST3" and the binary reader.
// A word ending before column 5 is unsupported.
Kind KindOf(std::string_view name) {
  const int end = TokenEnd(name);
  if (end < 5) return Kind::Unsupported;
  const std::string_view ending = name.substr(static_cast<std::size_t>(end - 5), 5);
  if (ending == ".rst2" || ending == ".RST2") return Kind::Text;
  if (ending == ".rst3" || ending == ".RST3") return Kind::Binary;
  return Kind::Unsupported;
}

// VORNIC or LANDRIX at column 1 or 2 of the first record.
bool HasHeaderWord(std::string_view first) {
  // Columns 1 and 2 are both tried, so the word may follow one leading blank.
  for (int c : {1, 2})
    if (rio::column(first, c, 6) == "VORNIC" || rio::column(first, c, 7) == "LANDRIX") return true;
  return false;
}

[[noreturn]] void OpenFailure(Console& con) { con.fail(" -- Unable TO OPEN the RESTART input file"); }

void ReadText(Console& con, const std::string& path, RestartState& state) {
  // Opened again from its start when it has no header word: a pipe's bytes are kept for that.
  rio::KeptInput input;
  std::unique_ptr<rio::LineSource> src = input.open(path);
  if (!src) OpenFailure(con);
  std::string first;
  const rio::Status st = src->read_line(first);
  if (st != rio::Status::Ok) RestartReadFailure(con, RestartFormat::Text, st);
  // Only the first 30 columns are kept, and the version is read as a real from columns 9 to 30.
  first = rio::column(first, 1, 30);
  if (HasHeaderWord(first)) {
    float version = 0.0f;
    const rio::Status vs = rio::read_from_line(rio::column(first, 9, 22), version);
    if (vs != rio::Status::Ok) RestartReadFailure(con, RestartFormat::Text, rio::Status::Error);
    state.version = double(version);
  } else {
    // No header word: the first record already belongs to a version-6 body.
    src = input.open(path);
    if (!src) OpenFailure(con);
    state.version = kVersionHeaderless;
  }
  rio::ListReader in(*src);
  // Text and binary bodies are chosen by the same test: a version at or above kVersion7 takes the
  // version-7 reader.
  if (state.version >= kVersion7)
    ReadRst2V7(con, in, state);
  else
    ReadRst2V6(con, in, state);
}

void ReadBinary(Console& con, const std::string& path, RestartState& state) {
  rio::BinaryRecordReader in;
  if (!in.open(path)) OpenFailure(con);
  const landrix::RST3Header header = landrix::ParseRST3Header(in);
  if (header.status != rio::Status::Ok) RestartReadFailure(con, RestartFormat::Binary, header.status);
  state.version = header.version;
  if (state.version >= kVersion7)
    ReadRst3V7(con, in, state);
  else
    ReadRst3V6(con, in, state);
}

}  // namespace

// Skips leading blanks, then the word, within the first length characters: "  ab.rst2 x" gives 9,
// the word lying in columns 3 to 9.
int TokenEnd(std::string_view name, int length) {
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(length));
  std::size_t k = 0;
  while (k < n && name[k] == ' ') ++k;
  while (k < n && name[k] != ' ') ++k;
  return static_cast<int>(k);   // 0-based one past the word is the 1-based column of its end
}

// A 31-column fixed text, then the version as F10.2: 7.04 adds six blanks and "7.04".
std::string VersionLine(double version) {
  std::string line = rio::fixed("  -- LANDRIX InputFile Version ", 31);
  rio::put_F(line, version, 10, 2);
  return line;
}

// The name is judged before any file is opened, and trailing blanks are trimmed before it is
// resolved. The version line is printed after either reader. FixRestartVersion runs only below
// kVersion7, while FixRestartVersion7 runs after every read.
void ReadRestart(Console& con, std::string_view name, RestartState& state) {
  const Kind kind = KindOf(name);
  if (kind == Kind::Unsupported)
    con.fail(rio::FreeRecord().text("FATAL ERROR ").text(rio::fixed(name, 40)).text(" is not a supported restart file"));
  const std::string path = rio::resolve_path(rio::trim_right(name));
  if (kind == Kind::Text)
    ReadText(con, path, state);
  else
    ReadBinary(con, path, state);
  con.line(VersionLine(state.version));
  if (state.version < kVersion7) FixRestartVersion(state.version, state.params);
  FixRestartVersion7(state.version, state.params);
}

// End gives the premature-end message. Any other status, Ok included, gives the read-error
// message, which is reached only because fail does not return.
void RestartReadFailure(Console& con, RestartFormat format, rio::Status status) {
  const bool text = format == RestartFormat::Text;
  if (status == rio::Status::End) con.fail(text ? " -- Premature END TO RST2 file" : " -- Premature END TO RST3 file");
  con.fail(text ? " -- Error reading RST2 file" : " -- Error reading RST3 file");
}

// Both counts are checked against 1 to kMaxGridNodes before allocate, so no grid is sized from a
// bad count: a 501 by 10 grid is refused.
void AcceptGrid(Console& con, RestartState& state) {
  const int nx = state.nx(), ny = state.ny();
  if (nx < 1 || ny < 1 || nx > kMaxGridNodes || ny > kMaxGridNodes)
    con.fail(rio::FreeRecord()
                 .text(" -- Grid of the RESTART file")
                 .i(nx)
                 .text("x")
                 .i(ny)
                 .text("nodes: from 1 to")
                 .i(kMaxGridNodes)
                 .text("each way"));
  state.allocate();
}

void RefuseNonFinite(Console& con, const std::optional<std::string>& refusal) {
  if (refusal) con.fail(*refusal);
}

// A negative count is reported as a read error; zero passes.
void AcceptPointCount(Console& con, RestartFormat format, long long count) {
  if (count < 0) RestartReadFailure(con, format, rio::Status::Error);
}

}  // namespace bankraster
