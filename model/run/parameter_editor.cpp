#include "parameter_editor.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <string>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "build_profile.h"
#include "console.h"
#include "edits_end.h"
#include "message_values.h"
#include "messages.h"
#include "output_checks.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr int kExitNumber = 73;

[[noreturn]] void PrematureEnd() {
  support::Message(1, "Premature END TO the Command Input Stream in SET_PARAMETERS");
  support::StopRun(1);
}

// Ends the program at once: no closing lines and no pause, but the logs are closed.
[[noreturn]] void ExitAtOnce() {
  support::CloseLogs();
  rio::flush_console();
  throw support::ProgramExit{0};
}

constexpr std::string_view kNumberQuestion = "New PARAMETER #";

// The next parameter number (0 when the editing ends), asked until it can be read. A
// stream that cannot be read any further counts as the end of the editing.
int ReadParameterNumber() {
  for (;;) {
    support::ConsoleWrite(" New PARAMETER # ");
    std::string line;
    if (ReadAnswerLine(line, 40) != rio::Status::Ok) return 0;
    if (BlankAnswer(line)) {
      RequireAnswersEndAfterBlankLine();
      return 0;
    }
    int n = 0;
    const rio::Status st = rio::read_from_line(line, n);
    if (st == rio::Status::End) PrematureEnd();
    if (TakesReadAnswer(kNumberQuestion, st, line, kNotWholeNumber)) {
      RefuseFurtherItems(kNumberQuestion, line);
      return n;
    }
  }
}

// Asks with `prompt` until one value of type T can be read from the answers; a line holding
// more than the value ends the program (`name` names the answer).
template <class T, class Prompt>
T ReadValue(Prompt prompt, std::string_view name) {
  for (;;) {
    prompt();
    T value{};
    const rio::Status st = ReadAnswerValues(value);
    if (st == rio::Status::End) PrematureEnd();
    if (TakesReadAnswer(name, st, LastAnswerLine().text, std::is_integral_v<T> ? kNotWholeNumber : kNotNumber)) {
      RefuseFurtherItems(name, 1);
      return value;
    }
  }
}

std::string OldText(int n) { return std::string(ParameterLabel(n)) + " Old ="; }

std::string Label(int n) { return EditedParameterName(n); }

std::string NewText(int n) { return Label(n) + " New =?"; }

bool PhysicalCoordinates(const ParameterBlock& p) { return p.i(pn::ModeErode) >= 20 || p.i(pn::ModeRunoff) >= 20; }

// Every integer is written to a restart header field that must keep a blank before it.
void EditInteger(ParameterBlock& p, int n) {
  for (;;) {
    const std::int32_t v =
        ReadValue<std::int32_t>([&] { support::MessageI(0, OldText(n), p.i(n), "  New =?  "); }, NewText(n));
    if (FitsHeaderField(v)) {
      p.i(n) = v;
      return;
    }
    RefuseAnswer(NewText(n), Label(n) + " must be from " + std::to_string(kSmallestHeaderInteger) + " to " +
                                 std::to_string(kLargestHeaderInteger));
  }
}

void EditReal(ParameterBlock& p, int n, double scale) {
  for (;;) {
    const double entered =
        ReadValue<double>([&] { support::MessageD(0, OldText(n), p.r(n) * scale, "  New =?  "); }, NewText(n));
    const double stored = entered / scale;
    if (!std::isfinite(entered) || !std::isfinite(stored)) {
      RefuseAnswer(NewText(n), Label(n) + " must be a finite number");
      continue;
    }
    if (n == pn::GridXY && !(stored > 0.0) && PhysicalCoordinates(p)) {
      RefuseAnswer(NewText(n), "GridXY must be above 0 in physical coordinates");
      continue;
    }
    p.r(n) = stored;
    return;
  }
}

void EditFileName(ParameterBlock& p, int n) {
  const int k = -n;
  support::MessageI(0, " Modify Model FileName #", k, " " + std::string(FileNameLabel(k)));
  support::Message(0, rio::trim_right(p.name(n)));
  const std::string question = "Modify Model FileName #" + std::to_string(k) + " " +
                               std::string(rio::trim_right(FileNameLabel(k)));
  for (;;) {
    // A whole line fails only when the stream itself can no longer be read.
    std::string line;
    if (ReadAnswerLine(line) != rio::Status::Ok) PrematureEnd();
    if (TakesFileName(question, line)) {
      p.name(n) = rio::fixed(line, 80);
      return;
    }
  }
}

void EndChecks(ParameterBlock& p) {
  if (p.i(pn::StatsTime) == 0) p.i(pn::StatsTime) = p.i(pn::RunTime);
  if (p.i(pn::ModeMCarlo) == 1) {
    support::Message(4, "ModeMC=1 no longer supported... resetting to ModeMC=0");
    p.i(pn::ModeMCarlo) = 0;
  }
  if (!support::ActiveBuildProfile().physicalCoordinateChecks) return;
  if (p.r(pn::FactMax) < 1.0) {
    support::MessageD(4, "FactMx ", p.r(pn::FactMax), " is < 1.0 ... resetting FactMx=1.0");
    p.r(pn::FactMax) = 1.0;
  }
  std::int32_t& erode = p.i(pn::ModeErode);
  std::int32_t& runoff = p.i(pn::ModeRunoff);
  if (erode >= 20 || runoff >= 20) {
    erode = erode % 20 + 20;
    runoff = runoff % 20 + 20;
    // What is in effect, as the modes select it: a note, which leaves a clean run clean.
    support::MessageI(0, "Setting Physical Coordinates: modeErode=", erode, ", modeRunoff=", runoff);
  }
}

// Values that came from elsewhere than the prompts (a restart header, an order of edits
// that set GridXY before the physical modes) are held to the same rules.
void RefuseUnusableValues(const ParameterBlock& p) {
  RequireUsableParameters(p, true);   // the grid size is checked with the file it came from
  if (PhysicalCoordinates(p) && !(p.r(pn::GridXY) > 0.0))
    support::MessageD(1, "GridXY must be above 0 in physical coordinates (ModeErode or ModeRunoff 20 or more): GridXY = ",
                      p.r(pn::GridXY));
}

}  // namespace

void SET_PARAMETERS() {
  ParameterBlock& p = ModelParameters();
  const auto& scale = Program().scale;
  for (;;) {
    const int n = ReadParameterNumber();
    if (n == 0) break;
    const ParameterKind kind = KindOfParameter(n);
    if (kind == ParameterKind::Integer) {
      EditInteger(p, n);
    } else if (kind == ParameterKind::Real) {
      EditReal(p, n, scale[static_cast<std::size_t>(n - 21)]);
    } else if (kind == ParameterKind::FileName) {
      EditFileName(p, n);
    } else if (n == kExitNumber) {
      ExitAtOnce();
    } else {
      // A mistyped number must not start the run with the rest of the edits unread.
      RefuseAnswer(kNumberQuestion, "No parameter number " + std::to_string(n) +
                                        ": give 1 to 70, -1 to -10, 0 or a blank line to end, 73 to stop");
    }
  }
  PrintParameterBlock(p, scale);
  EndChecks(p);
  RefuseUnusableValues(p);
}

}  // namespace landrix
