/*
 * Reads the first command answers in a fixed order: the restart file, the boundary file, the
 * output request, then the random number and the outlets. The restart question also takes "@name",
 * which switches every later answer to a command file and asks again, and "####", which prints the
 * implementation limits. Every answer comes through RequiredLine or ReadAnswerValues, where an end
 * of the answers is fatal. A refused answer at a terminal is asked again through a loop or
 * UntilTaken, while a refusal from a file ends the run. Every other failure ends the run through
 * Fatal with a level-1 message.
 */
#include "command_input.h"

#include <filesystem>
#include <system_error>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "command_steps.h"
#include "console.h"
#include "grid_checks.h"
#include "keywords.h"
#include "message_values.h"
#include "messages.h"
#include "run_constants.h"

namespace landrix {

namespace command {

void ReadFailed(rio::Status status) {
  // An End status gives the premature-end message; every other status gives the reading-error
  // message.
  support::Message(1, status == rio::Status::End ? "Premature END TO the Command File in LANDRIX_MAIN"
                                                 : "Error while Reading the Command File in LANDRIX_MAIN");
  support::StopRun(1);
}

void Prompt(std::string_view text) {
  support::ConsoleWrite("");
  support::ConsoleWrite(text);
}

std::string RequiredLine() {
  std::string line;
  const rio::Status st = ReadAnswerLine(line);
  if (st != rio::Status::Ok) ReadFailed(st);
  return line;
}

std::optional<std::int32_t> IntegerFrom(std::string_view prompt, std::string_view line) {
  // An End status is fatal here because TakesReadAnswer leaves it to the caller.
  // RefuseFurtherItems then re-reads the line as one whole number and ends the run if any item
  // follows it.
  std::int32_t value = 0;
  const rio::Status st = rio::read_from_line(line, value);
  if (st == rio::Status::End) ReadFailed(st);
  if (!TakesReadAnswer(prompt, st, line, kNotWholeNumber)) return std::nullopt;
  RefuseFurtherItems(prompt, line);
  return value;
}

}  // namespace command

namespace {

using command::Prompt;
using command::RequiredLine;

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

[[noreturn]] void Fatal(const std::string& text) {
  support::Message(1, text);
  support::StopRun(1);
}

// Switches the answers to the command file named after the "@".
void OpenCommandFile(const std::string& answer) {
  const std::string whole = Trimmed(answer);
  // The first character is the "@" that the caller checked for. An answer of "@" alone leaves an
  // empty name, which is then reported as a missing command file.
  const std::string name(rio::trim_left(std::string_view(whole).substr(1)));
  const std::string path = rio::resolve_path(name);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file is left to the existence check that follows; any other error from the status
  // query is fatal.
  if (ec && ec != std::errc::no_such_file_or_directory) Fatal("Error on INQUIRE on Command File " + whole);
  if (name.empty() || !std::filesystem::is_regular_file(status)) Fatal("Requested Command File does not exist" + whole);
  // A command file that leads back to itself would never end.
  if (CommandFileOpenedBefore(path)) Fatal("Command File input loops back to " + whole);
  if (!SwitchToCommandFile(path)) Fatal("Cannot OPEN Command File ... is it already OPEN in another application? " + whole);
  support::Message(0, " -- Command file input = " + whole);
}

constexpr std::string_view kRestartQuestion = "Initial RST file ?";
constexpr std::string_view kRestartPrompt = " Initial RST file ? [DEFAULT => no RST2 file]  : ";

void ReadRestartAnswer(CommandInput& in) {
  Prompt(kRestartPrompt);
  // This flag is set only once an "@" answer has switched the answers to a file. After the switch
  // the loop reads the restart answer from that file without showing the prompt again.
  in.commandFileInUse = false;
  for (;;) {
    const std::string answer = RequiredLine();
    // BlankAnswer is true for an empty line, so the front() call below never sees an empty string.
    if (BlankAnswer(answer)) {
      support::Message(0, " -- No input RST file");
      return;
    }
    if (answer.starts_with("####")) ImplementationLimits();
    if (answer.front() == '@') {
      OpenCommandFile(answer);
      in.commandFileInUse = true;
      continue;
    }
    // A refused name at a terminal shows the prompt again. From a file, RefuseAnswer does not
    // return.
    if (!TakesFileName(kRestartQuestion, answer)) {
      Prompt(kRestartPrompt);
      continue;
    }
    in.restartName = rio::fixed(answer, 80);
    // The name is padded or cut to 80 characters, and restartLength holds its length without
    // trailing blanks.
    in.restartLength = static_cast<int>(rio::trim_right(in.restartName).size());
    in.restartGiven = true;
    support::Message(0, " -- Input RST file = " + Trimmed(in.restartName));
    // A missing restart file only warns here. The run ends after the boundary question, once both
    // existence flags are known.
    in.restartExists = support::FileExists(true, in.restartName);
    if (!in.restartExists) support::Message(4, " Requested RST file does not exist");
    return;
  }
}

std::string BoundaryAnswer() {
  return UntilTaken([]() -> std::optional<std::string> {
    Prompt(" Initial BOUNDARIES file ?  [DEFAULT => no BND file]  : ");
    std::string answer = RequiredLine();
    // A blank answer means no boundary file and skips the file-name check.
    if (BlankAnswer(answer) || TakesFileName("Initial BOUNDARIES file ?", answer)) return answer;
    return std::nullopt;
  });
}

void ReadBoundaryAnswer(CommandInput& in) {
  const std::string answer = BoundaryAnswer();
  if (BlankAnswer(answer)) {
    in.boundaryGiven = false;
    support::Message(0, " -- No input boundary file ");
  } else {
    in.boundaryName = rio::fixed(answer, 80);
    in.boundaryGiven = true;
    support::Message(0, " -- Input boundary file = " + Trimmed(in.boundaryName));
    in.boundaryExists = support::FileExists(true, in.boundaryName);
    if (!in.boundaryExists) support::Message(4, " Requested BND file does not exist");
  }
  // Both flags start true, so only a named file that does not exist ends the run.
  if (!in.restartExists || !in.boundaryExists) Fatal(" One of the required input files does not exist ");
}

void ReadRandomNumber(CommandInput& in) {
  in.randomNumber = UntilTaken([] {
    Prompt(" INPUT the random number [DEFAULT => 1]   : ");
    const std::string answer = RequiredLine();
    // A blank answer takes 1. A refused line gives an empty optional, so UntilTaken asks again.
    return BlankAnswer(answer) ? 1 : command::IntegerFrom("INPUT the random number", answer);
  });
  support::MessageI(0, " -- Input random number = ", in.randomNumber);
}

std::int32_t OutletCount() {
  return UntilTaken([]() -> std::optional<std::int32_t> {
    constexpr std::string_view question = "INPUT no of outlet nodes";
    support::ConsoleWrite(" INPUT no of outlet nodes [DEFAULT => outlet at (2,2)]: ");
    const std::string answer = RequiredLine();
    // A blank answer gives 0, which ReadOutlets turns into the single default outlet at (2,2).
    const std::optional<std::int32_t> count = BlankAnswer(answer) ? 0 : command::IntegerFrom(question, answer);
    // Counts above kMaxOutlets are refused, so ReadOutlets never asks for more positions than
    // that.
    if (count && *count > kMaxOutlets) {
      RefuseAnswer(question, "Too many outlet nodes. Maximum Allowed = " + std::to_string(kMaxOutlets));
      return std::nullopt;
    }
    return count;
  });
}

void ReadOutletPosition(std::int32_t& i, std::int32_t& j) {
  constexpr std::string_view question = "INPUT the position of the outlet node";
  for (;;) {
    support::ConsoleWrite(" INPUT the position of the outlet node : ");
    // The i and j values are read free-form from the stream itself, so blank lines are skipped.
    const rio::Status st = ReadAnswerValues(i, j);
    if (st == rio::Status::End) command::ReadFailed(st);
    if (!TakesReadAnswer(question, st, LastAnswerLine().text, "The outlet's i and j are whole numbers")) continue;
    // A line holding more than the two values ends the run.
    RefuseFurtherItems(question, 2);
    // Known before the grid's size: the first row and column lie outside every window, so
    // such an outlet would hold no node and the catchment would have no exit.
    if (!InFirstRowOrColumn(i, j)) return;
    RefuseAnswer(question, "Outlet node in the first row or column at " + rio::node_text(i, j) +
                               ", outside the window the model computes: it would hold no node");
  }
}

void ReadOutlets(FixedPoints& outlets) {
  const std::int32_t count = OutletCount();
  // Any count below 1, negative counts included, gives the default outlet.
  if (count < 1) {
    outlets.NFixed = 1;
    outlets.FixedI[0] = 2;
    outlets.FixedJ[0] = 2;
    return;
  }
  outlets.NFixed = count;
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
    ReadOutletPosition(outlets.FixedI[k], outlets.FixedJ[k]);
}

}  // namespace

// The order is fixed. A restart file skips both the random number and the outlets, and a boundary
// file skips the outlets alone.
void ReadCommandFile(CommandInput& in) {
  ReadRestartAnswer(in);
  ReadBoundaryAnswer(in);
  command::ReadOutputRequest(in);
  if (in.restartGiven) return;
  ReadRandomNumber(in);
  if (in.boundaryGiven) return;
  ReadOutlets(in.outlets);
}

}  // namespace landrix
