/*
 * Reads one entity's group-code and value lines from the shared context. Each line is counted
 * under the reader's name, with suffix 1 for a code line and 2 for a value line. The end of the
 * file is never an error: it sets AtEndOfFile and makes the read return false. Every fatal path
 * ends in Stop, which prints to the console, logs the plain message and throws ProgramStop.
 * EntityCorners keeps three slots per corner, x, y and z in turn, so a corner's slots start at 3k.
 */
#include "entity_frame.h"

#include <cmath>
#include <string>

#include "free_items.h"

namespace cadharvest {

// Codes 10+k, 20+k and 30+k give axes 0, 1 and 2. For example, code 21 gives axis 1, corner 1 and
// slot 4. Codes under 10, codes of 40 and up, and codes naming a corner past corners all give -1.
// Code 38 gives -1 too (corner 8), but GatherEntity catches it first.
int EntityCorners::Slot(int code) const {
  const int axis = code / 10 - 1;
  const int k = code % 10;
  if (code < 10 || axis > 2 || k >= corners) return -1;
  return 3 * k + axis;
}

// Marking every z as got lets Complete accept corners whose z came only from code 38; Z then
// returns elevation for all of them.
void EntityCorners::SetElevation() {
  has_elevation = true;
  for (int k = 0; k < corners; ++k) got[static_cast<std::size_t>(3 * k + 2)] = true;
}

// Only the reads below set AtEndOfFile, so after this clearing a true value means that this reader
// met the end.
EntityFrame::EntityFrame(ReaderContext& ctx, std::string_view reader) : ctx_(ctx), reader_(reader) {
  ctx_.AtEndOfFile = false;
}

std::string EntityFrame::Message(std::string_view what) const {
  return " -- ERROR -- " + std::string(what) + " in " + std::string(reader_);
}

// The console line may carry the got-flags after the message; the log always gets only the plain
// message.
void EntityFrame::Stop(const rio::FreeRecord& console, const std::string& log) {
  ctx_.console.line(console.str());
  WriteErrorLog(ctx_.log, log);
  throw ProgramStop{kFailureStatus};
}

void EntityFrame::Fail(std::string_view what) {
  const std::string message = Message(what);
  Stop(rio::FreeRecord().text(message), message);
}

// Each got-flag is appended as a logical value, showing which coordinates the entity had read
// before the bad line.
void EntityFrame::FailCoordinates(std::span<const bool> flags) {
  const std::string message = Message("Error while reading coordinates");
  rio::FreeRecord console;
  console.text(message);
  for (bool f : flags) console.logical(f);
  Stop(console, message);
}

// The code line is counted before it is parsed, so a line that stops the program is included in
// LineCount. The parse looks only at the first 80 characters.
bool EntityFrame::NextCode(int& code) {
  const rio::Status st = ctx_.input.read_line(ctx_.line);
  if (st == rio::Status::End) {
    ctx_.AtEndOfFile = true;
    return false;
  }
  if (st == rio::Status::Error) Fail("Unexpected error in reading file");
  CountLine(ctx_, reader_, "1");
  const std::string_view buffer = std::string_view(ctx_.line).substr(0, 80);
  const auto c = FirstInteger(buffer);
  if (!c) {
    // The rejected text is shown in a 50-character field after the message.
    const std::string message = Message("Unexpected error in interpretting Group Code") + rio::fixed(buffer, 50);
    Stop(rio::FreeRecord().text(message), message);
  }
  code = *c;
  return true;
}

bool EntityFrame::ReadValueLine(std::span<const bool> flags) {
  const rio::Status st = ctx_.input.read_line(ctx_.line);
  if (st == rio::Status::End) {
    ctx_.AtEndOfFile = true;
    return false;
  }
  if (st == rio::Status::Error) FailCoordinates(flags);
  return true;
}

// The finite check rejects nan and inf before anything is stored in v. The line is counted only
// after its value has parsed.
bool EntityFrame::Value(double& v, std::span<const bool> flags) {
  if (!ReadValueLine(flags)) return false;
  const auto r = FirstReal(ctx_.line);
  if (!r || !std::isfinite(*r)) FailCoordinates(flags);
  v = *r;
  CountLine(ctx_, reader_, "2");
  return true;
}

// The value line is read and counted but never parsed, so any text passes.
bool EntityFrame::Skip(std::span<const bool> flags) {
  if (!ReadValueLine(flags)) return false;
  CountLine(ctx_, reader_, "2");
  return true;
}

// Nothing is offered unless x, y and z are all got. An exact zero in both x and y skips the corner
// when test_origin is set, whatever its z.
void DecideCorner(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e, const EntityCorners& c,
                  int k, bool test_origin) {
  if (!c.Complete(k)) return;
  if (test_origin && c.X(k) == 0.0 && c.Y(k) == 0.0) return;
  KeepPoint(ctx, w, e, c.X(k), c.Y(k), c.Z(k));
}

}  // namespace cadharvest
