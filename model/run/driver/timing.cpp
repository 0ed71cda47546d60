/*
 * Accumulates CPU seconds and call counts per component slot and prints them as a table. Start
 * records a slot's start time and Stop adds the time since that start to the slot's sum, so each
 * Stop pairs with an earlier Start of the same slot. PrintTimingTable only reads the sums and
 * shows each one as a share of the total it is given.
 */
#include "timing.h"

#include <string>

#include "cputime.h"
#include "message_values.h"
#include "messages.h"

namespace landrix {

namespace {
// Slots count from 1, as in the timer namespace, so slot 1 is index 0 and slot 10 is index 9.
std::size_t At(int slot) { return static_cast<std::size_t>(slot - 1); }
}  // namespace

void ComponentTimers::Start(int slot) { lastStart[At(slot)] = support::CPUSeconds(); }

void ComponentTimers::Stop(int slot, bool counted) {
  lastEnd[At(slot)] = support::CPUSeconds();
  // Sums build up across calls; the count rises only for counted stops, so a TimedScope marked
  // Uncounted adds time but no call.
  seconds[At(slot)] += lastEnd[At(slot)] - lastStart[At(slot)];
  if (counted) ++count[At(slot)];
}

void PrintTimingTable(const ComponentTimers& t, int threads, float total) {
  using support::Message;
  Message(0, " ");
  Message(0, threads == 1 ? "                   CPU Timing Summary Output"
                          : "        Last Thread CPU Timing Summary Output");
  Message(0, "          Component       No     Time    % Total");
  Message(0, " --------------------------------------------------");
  // A zero total (no measurable CPU time) gives 0 %, not a NaN.
  auto percent = [total](double sum) { return total != 0.0f ? static_cast<float>(sum * 100.0 / total) : 0.0f; };
  struct Row {
    const char* label;
    int slot;
  };
  static constexpr Row rows[] = {{"  diranal Timed Loop = ", timer::diranal}, {" areaanal Timed Loop = ", timer::areaanal},
                                 {"  sedanal Timed Loop = ", timer::sedanal}, {"   finite Timed Loop = ", timer::finite},
                                 {"  correct Timed Loop = ", timer::correct}, {"  channel Timed Loop = ", timer::channel},
                                 {" soilanal Timed Loop = ", timer::soilanal}};
  for (const Row& r : rows) {
    const double sum = t.seconds[At(r.slot)];
    // Each row shows the call count, the summed seconds as float and the share: 2.5 s of a 10 s
    // total prints 25 %.
    support::MessageIR(0, r.label, t.count[At(r.slot)], "  ", static_cast<float>(sum), "  ", percent(sum), "%");
  }
  Message(0, " ");
  // The total slot gets its own row after a blank line; it is not one of the seven component rows,
  // so their shares need not add up to its share.
  const double sum = t.seconds[At(timer::total)];
  support::MessageIR(0, "    Total Timed Loop = ", t.count[At(timer::total)], "  ", static_cast<float>(sum), " ",
                     percent(sum), "%");
}

}  // namespace landrix
