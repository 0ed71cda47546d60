// Steps 3 to 7 of the command input: which outputs, when, under which name.
#include <algorithm>
#include <cstdlib>

#include "answer_stream.h"
#include "command_steps.h"
#include "console.h"
#include "message_values.h"
#include "messages.h"
#include "run_constants.h"

namespace landrix::command {

namespace {

constexpr int kTimesReported = 50;

// Lines up to a blank one (or `count` lines); a negative first time asks for regular
// times, computed in 64 bits so that no multiple can overflow.
void ReadOutputTimes(CommandInput& in, int count) {
  support::ConsoleWrite(rio::FreeRecord().text(" Input of each time from run start").str());
  if (count < 0) count = kMaxOutputTimes;
  in.outputTimes.assign(static_cast<std::size_t>(count), 0);
  for (int k = 1; k <= count; ++k) {
    const std::string line = RequiredLine();
    if (BlankAnswer(line)) {
      count = k - 1;
      break;
    }
    in.outputTimes[static_cast<std::size_t>(k - 1)] = IntegerFrom(line);
  }
  if (count >= 1 && in.outputTimes[0] < 0) {
    count = kMaxOutputTimes;
    const std::int64_t every = std::llabs(in.outputTimes[0]);
    support::MessageI(0, " Regular output times option from t=", every, " to ", every * kMaxOutputTimes, " every ",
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

// Asked again until acceptable: a name ending ".raw" that names an existing file needs a
// "y" to replace it.
void ReadOutputName(CommandInput& in) {
  for (;;) {
    support::ConsoleWrite("");
    support::ConsoleWrite(" Enter Generic FileName (no extension) for RST2 output files");
    support::ConsoleWrite(" or a FileName with \".raw\" extension for Kartolex output : ");
    const std::string name = rio::fixed(RequiredLine(), 80);
    const std::string_view used = rio::trim_right(name);
    if (used.empty()) {
      support::Message(4, " Invalid File Name .. Try again");
      continue;
    }
    if (EndsInRaw(used) && rio::file_exists(used)) {
      support::ConsoleWrite("");
      support::ConsoleWrite("File exists. Replace (y/n) ? ");
      const std::string reply = RequiredLine();
      if (reply.empty() || (reply.front() != 'y' && reply.front() != 'Y')) continue;
    }
    in.outputName = name;
    in.outputNameLength = static_cast<int>(used.size());
    in.outputExtension = EndsInRaw(used) ? ".raw " : ".rst2";
    return;
  }
}

void ReadStartTime(CommandInput& in) {
  support::ConsoleWrite("");
  support::ConsoleWrite(" Absolute Start Time ");
  const rio::Status st = ReadAnswerValues(in.startTime);
  if (st != rio::Status::Ok) ReadFailed(st);
}

void ReportOutputRequest(const CommandInput& in) {
  support::MessageI(0, "", in.outputCount, " " + in.outputExtension.substr(1, 4) + " outputs requested");
  support::Message(0, "First 50 times");
  if (in.outputCount == 0) {
    support::Message(0, " -- No output RST2 files requested");
    return;
  }
  const int shown = std::min(in.outputCount, kTimesReported);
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
  Prompt(" No of times for RESTART output [DEFAULT => no output files]: ");
  const std::string answer = RequiredLine();
  const int count = BlankAnswer(answer) ? 0 : IntegerFrom(answer);
  if (count > kMaxOutputTimes) {
    support::MessageI(1, " -- Too many times for .RST2 output ", count, " > ", kMaxOutputTimes);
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
