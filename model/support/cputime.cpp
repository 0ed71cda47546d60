// Processor time since the start of the computation, and the CPU and progress lines.
#include "cputime.h"

#include "console.h"
#include "logs.h"
#include "message_values.h"
#include "recordio.h"

namespace support {

namespace {

struct ClockState {
  // Process seconds at StartClock; it is 0 before any StartClock, so readings then count from the
  // start of the process.
  float start = 0.0f;
  bool copy = false;
  int channel = 0;
};

ClockState g_clock;

// CPUSeconds and CPUSecondsNow both compute this same difference, converted to float.
float Elapsed() { return static_cast<float>(ProcessSeconds()) - g_clock.start; }

void CPULine(std::string_view text, float t) {
  const std::string record = rio::FreeRecord().text(rio::trim_right(text)).text(" : CPU = ").r(t).str();
  ConsoleWrite(record);
  // The record is copied only when SetTimingOutput turned copying on and UnitFile finds a file for
  // the channel.
  if (!g_clock.copy) return;
  if (rio::RecordAppender* f = UnitFile(g_clock.channel)) f->line(record);
}

}  // namespace

void StartClock() { g_clock.start = static_cast<float>(ProcessSeconds()); }
float CPUSeconds() { return Elapsed(); }
float CPUSecondsNow() { return Elapsed(); }
void ReportCPU(std::string_view text) { CPULine(text, CPUSeconds()); }
void ReportCPUNow(std::string_view text) { CPULine(text, CPUSecondsNow()); }

void SetTimingOutput(bool on, int channel) {
  g_clock.copy = on;
  // Turning the copy off keeps the last channel for the next time it is turned on.
  if (on) g_clock.channel = channel;
}

void ReportProgress() { MessageR(0, " .... working ... CPU=", CPUSecondsNow()); }

void ReportProgress(int steps) {
  MessageR(0, " .... working ... CPU=", CPUSecondsNow(), ": Time Steps = ", static_cast<float>(steps));
}

void ResetClock() {
  // The test clocks are removed too, so later readings come from getrusage and the system clock.
  g_clock = ClockState{};
  SetProcessClock(nullptr);
  SetWallClock(nullptr);
}

}  // namespace support
