// Processor-time measurement and the CPU and progress lines.
#pragma once

#include <functional>
#include <string_view>

namespace support {

void StartClock();
float CPUSeconds();
float CPUSecondsNow();
void ReportCPU(std::string_view text);
void ReportCPUNow(std::string_view text);
void SetTimingOutput(bool on, int channel);
void ReportProgress();
void ReportProgress(int steps);

// Local wall-clock time with milliseconds.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
// Test hooks: replace the process-time source (seconds) and the wall clock; nullptr restores.
void SetProcessClock(std::function<double()> clock);
void SetWallClock(std::function<LocalTime()> clock);
double ProcessSeconds();
LocalTime WallClockNow();
// Start time and timing copy back to the program-start state, real clocks restored.
void ResetClock();

}  // namespace support
