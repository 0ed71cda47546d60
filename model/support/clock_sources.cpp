// Where processor time and local time come from; tests put their own clocks in.
#include <sys/resource.h>

#include <chrono>
#include <ctime>

#include "cputime.h"

namespace support {

namespace {

struct ClockSources {
  std::function<double()> process;
  std::function<LocalTime()> wall;
};

ClockSources g_sources;

// Microseconds are scaled into the seconds: tv_sec 2 and tv_usec 500000 give 2.5.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

double RealProcessSeconds() {
  rusage u{};
  // A failed getrusage reports zero seconds rather than an error.
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0.0;
  // User time plus system time of this process.
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

LocalTime RealWallClock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  // Milliseconds within the current second: the count since the epoch, modulo 1000.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // std::tm counts years from 1900 and months from 0, hence the offsets.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

}  // namespace

void SetProcessClock(std::function<double()> clock) { g_sources.process = std::move(clock); }
void SetWallClock(std::function<LocalTime()> clock) { g_sources.wall = std::move(clock); }

// An installed clock is used whenever one is set; an empty function, as passing nullptr to the
// setter leaves, falls back to the real source.
double ProcessSeconds() { return g_sources.process ? g_sources.process() : RealProcessSeconds(); }
LocalTime WallClockNow() { return g_sources.wall ? g_sources.wall() : RealWallClock(); }

}  // namespace support
