// CPU time of the driver's components and the timing table printed at the end.
#pragma once

#include <array>
#include <cstdint>

namespace landrix {

// Slots 1 diranal, 2 areaanal, 3 sedanal, 5 finite, 6 correct, 7 Total, 8 channel,
// 9 soilanal; 4 and 10 unused.
namespace timer {
inline constexpr int diranal = 1, areaanal = 2, sedanal = 3, finite = 5, correct = 6, total = 7, channel = 8,
                     soilanal = 9;
}

struct ComponentTimers {
  std::array<std::int32_t, 10> count{};
  std::array<double, 10> seconds{}, lastEnd{}, lastStart{};

  void Start(int slot);
  // Adds the time since the slot's start; counts one call when `counted`.
  void Stop(int slot, bool counted = true);
};

// Times a component: the scope's CPU seconds go to the slot.
class TimedScope {
 public:
  TimedScope(ComponentTimers& t, int slot) : t_(t), slot_(slot) { t_.Start(slot_); }
  ~TimedScope() { t_.Stop(slot_, counted_); }
  TimedScope(const TimedScope&) = delete;
  TimedScope& operator=(const TimedScope&) = delete;
  void Uncounted() { counted_ = false; }

 private:
  ComponentTimers& t_;
  int slot_;
  bool counted_ = true;
};

// The table of the end of the program; its heading depends on the thread count.
void PrintTimingTable(const ComponentTimers& t, int threads, float total);

}  // namespace landrix
