// Steps 3 to 7 of the command input: which outputs, when, under which name.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "build_profile.h"
#include "command_steps.h"
#include "console.h"
#include "message_values.h"
#include "messages.h"

namespace landrix::command {

namespace {

constexpr int kTimesReported = 50;

// Lines up to a blank one (or `count` lines). A negative time asks for regular times:
// the first entry in the current build; in the early build any entry, which ends the list.
// Regular times are computed in 64 bits so that no multiple can overflow.
void ReadOutputTimes(CommandInput& in, int count) {
  const support::BuildProfile& build = support::ActiveBuildProfile();
  const int capacity = build.outputTimesCapacity;
  support::ConsoleWrite(rio::FreeRecord().text(" Input of each time from run start").str());
  if (count < 0) count = capacity;
  in.outputTimes.assign(static_cast<std::size_t>(count), 0);
  std::int64_t every = 0;
  for (int k = 1; k <= count; ++k) {
    const std::string line = RequiredLine();
    if (BlankAnswer(line)) {
      count = k - 1;
      break;
    }
    const std::optional<std::int32_t> time = IntegerFrom("Input of each time from run start", line);
    if (!time) {
      --k;
      continue;
    }
    in.outputTimes[static_cast<std::size_t>(k - 1)] = *time;
    if (build.regularTimesEndList && *time < 0) {
      every = -*time;
      break;
    }
  }
  if (!build.regularTimesEndList && count >= 1 && in.outputTimes[0] < 0) every = -in.outputTimes[0];
  if (every > 0) {
    count = capacity;
    support::MessageI(0, " Regular output times option from t=", every, " to ", every * capacity, " every ",
                      every, " timesteps");
    in.outputTimes.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) in.outputTimes[static_cast<std::size_t>(i - 1)] = i * every;
  }
  in.outputTimes.resize(static_cast<std::size_t>(count));
  in.outputCount = count;
  support::ConsoleWrite(rio::FreeRecord().text(" END of ").i(count).text(" times input").str());
  support::ConsoleWrite("");
}

bool EndsInRaw(std::string_view name) { return name.size() >= 5 && name.substr(name.size() - 4) == ".raw"; }

// Output file names are 80-character records: the name, "-", the time (seven digits at
// least) and the longest extension written under that name (".layers") must fit.
constexpr std::size_t kNameRecord = 80;
constexpr std::string_view kLongestExtension = ".layers";

std::size_t TimeWidth(std::int64_t number) {
  const std::size_t digits = std::to_string(number < 0 ? -number : number).size();
  return number < 0 ? std::max<std::size_t>(digits, 6) + 1 : std::max<std::size_t>(digits, 7);
}

// The longest name length a base of `length` characters gives with the listed times from
// `start`.
std::size_t LongestOutputName(std::size_t length, const CommandInput& in, std::int64_t start) {
  std::size_t width = TimeWidth(start);
  for (const std::int64_t t : in.outputTimes) width = std::max(width, TimeWidth(start + t));
  return length + 1 + width + kLongestExtension.size();
}

std::size_t LongestBase(const CommandInput& in, std::int64_t start) {
  const std::size_t fixed = LongestOutputName(0, in, start);
  return fixed < kNameRecord ? kNameRecord - fixed : 0;
}

// Why an output name cannot be taken; empty when it can. A name too long for the output
// names it makes is never cut.
std::string OutputNameRefusal(std::string_view used, const CommandInput& in) {
  if (used.empty()) return "Invalid File Name";
  if (std::string refusal = FileNameRefusal(used); !refusal.empty()) return refusal;
  if (LongestOutputName(used.size(), in, 0) > kNameRecord)
    return "Output name too long: " + std::to_string(used.size()) + " characters, at most " +
           std::to_string(LongestBase(in, 0)) + " so that its output names (name-0000000.layers) fit 80";
  return {};
}

// Whether an existing ".raw" file is to be replaced. Typed, any reply but "y" asks for another
// name; in a file only a reply that begins with y or n is taken, as the next line could be
// meant for the next question.
std::optional<bool> ReplaceReply() {
  constexpr std::string_view question = "File exists. Replace (y/n) ?";
  support::ConsoleWrite("");
  support::ConsoleWrite("File exists. Replace (y/n) ? ");
  const std::string reply = RequiredLine();
  const char first = reply.empty() ? ' ' : reply.front();
  if (first == 'y' || first == 'Y') return true;
  if (AnswersTyped() || first == 'n' || first == 'N') return false;
  RefuseAnswer(question, "Give y to replace the file or n for another name");
  return std::nullopt;
}

// Asked again until acceptable: a name ending ".raw" that names an existing file needs a
// "y" to replace it.
void ReadOutputName(CommandInput& in) {
  constexpr std::string_view question = "Enter Generic FileName (no extension) for RST2 output files";
  for (;;) {
    support::ConsoleWrite("");
    support::ConsoleWrite(" Enter Generic FileName (no extension) for RST2 output files");
    support::ConsoleWrite(" or a FileName with \".raw\" extension for Kartolex output : ");
    std::string answer;
    const rio::Status st = ReadAnswerLine(answer, std::string::npos);
    if (st != rio::Status::Ok) ReadFailed(st);
    const std::string_view used = rio::trim_right(answer);
    if (const std::string refusal = OutputNameRefusal(used, in); !refusal.empty()) {
      RefuseAnswer(question, refusal);
      continue;
    }
    const std::string name = rio::fixed(answer, 80);
    if (EndsInRaw(used) && rio::file_exists(used) && !UntilTaken(ReplaceReply)) continue;
    in.outputName = name;
    in.outputNameLength = static_cast<int>(used.size());
    in.outputExtension = EndsInRaw(used) ? ".raw " : ".rst2";
    return;
  }
}

void ReadStartTime(CommandInput& in) {
  for (;;) {
    support::ConsoleWrite("");
    support::ConsoleWrite(" Absolute Start Time ");
    const rio::Status st = ReadAnswerValues(in.startTime);
    if (st == rio::Status::End) ReadFailed(st);
    if (TakesReadAnswer("Absolute Start Time", st, LastAnswerLine().text, kNotWholeNumber)) break;
  }
  RefuseFurtherItems("Absolute Start Time", 1);
  // Times of eight digits or more lengthen every output name.
  const std::size_t length = static_cast<std::size_t>(in.outputNameLength);
  if (LongestOutputName(length, in, in.startTime) > kNameRecord) {
    support::Message(1, "Output name too long for the start time " + std::to_string(in.startTime) + ": " +
                            std::to_string(length) + " characters, at most " +
                            std::to_string(LongestBase(in, in.startTime)) + " so that its output names fit 80");
    support::StopRun(1);
  }
}

void ReportOutputRequest(const CommandInput& in) {
  support::MessageI(0, "", in.outputCount, " " + in.outputExtension.substr(1, 4) + " outputs requested");
  const bool all = support::ActiveBuildProfile().regularTimesEndList;
  if (!all) support::Message(0, "First 50 times");
  if (in.outputCount == 0) {
    support::Message(0, " -- No output RST2 files requested");
    return;
  }
  const int shown = all ? in.outputCount : std::min(in.outputCount, kTimesReported);
  for (int k = 0; k < shown; ++k) support::MessageI(0, " -- ", in.outputTimes[static_cast<std::size_t>(k)]);
  const std::string name(rio::trim_right(in.outputName));
  if (in.outputExtension == ".rst2")
    support::Message(0, " -- Output RST2 Generic FileName = " + name);
  else
    support::Message(0, " -- Output file name = " + name);
  support::MessageI(0, " -- Absolute start time = ", in.startTime);
}

}  // namespace

void ReadOutputRequest(CommandInput& in) {
  const int count = UntilTaken([] {
    Prompt(" No of times for RESTART output [DEFAULT => no output files]: ");
    const std::string answer = RequiredLine();
    return BlankAnswer(answer) ? 0 : IntegerFrom("No of times for RESTART output", answer);
  });
  const int capacity = support::ActiveBuildProfile().outputTimesCapacity;
  if (count > capacity) {
    support::MessageI(1, " -- Too many times for .RST2 output ", count, " > ", capacity);
    support::StopRun(1);
  }
  in.outputCount = 0;
  in.outputTimes.clear();
  if (count != 0) {
    ReadOutputTimes(in, count);
    ReadOutputName(in);
    ReadStartTime(in);
  }
  ReportOutputRequest(in);
}

}  // namespace landrix::command
