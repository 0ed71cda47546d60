/*
 * Runs each user-defined placeholder hook under one chosen mode value and checks what it does. At
 * -1 it prints a not-implemented line and returns. The listed other negative values print an
 * internal-error line and end the run with status 1. The DP hook at 0 or -4 stays silent.
 * Parameters and console are reset before every case, so each call sees only its own mode setting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "process_fixture.h"
#include "process_hooks.h"

namespace landrix::testing {
namespace {

class ProcessHooksTest : public ProcessTest {};

TEST_F(ProcessHooksTest, PlaceholdersReportOrStop) {
  double total = 0.0;
  bool dirChanged = false;
  // Each case sets one mode parameter to one value, makes one call, and names the single console
  // line expected (empty for silence) and whether the call ends the run.
  struct Case {
    int mode;          // parameter number of the mode
    int value;
    std::function<void()> call;
    std::string line;  // console line, empty for none
    bool stops;
  };
  // Shared by the runoff, erosion and DP placeholders at -1; the uplift placeholder has its own
  // wording.
  const std::string none = "  -- User defined mode not implemented";
  const Case cases[] = {
      {pn::ModeUplift, -1, [&] { UserUplift(0.0, 0.5, 0, g, b1, total, w, p); },
       "  -- User uplift MODULE option not implemented", false},
      {pn::ModeUplift, -3, [&] { UserUplift(0.0, 0.5, 0, g, b1, total, w, p); },
       "  -- Internal error in user defined uplift MODULE -3", true},
      {pn::ModeRunoff, -1, [&] { UserHookStub(b1, 0.0, 1.0, g, flags, dirChanged, w, p); }, none, false},
      {pn::ModeRunoff, -2, [&] { UserHookStub(b1, 0.0, 1.0, g, flags, dirChanged, w, p); },
       "  -- Internal error in user defined runoff MODULE", true},
      {pn::ModeErode, -1, [&] { UserHookStub(b1, g.Erode_m1, g.Erode_n1, g, g.Z, flags, dirChanged, w, 0.0, p); },
       none, false},
      {pn::ModeErode, -5, [&] { UserHookStub(b1, g.Erode_m1, g.Erode_n1, g, g.Z, flags, dirChanged, w, 0.0, p); },
       "  -- Internal error in user defined erosion MODULE", true},
      {pn::ModeDP, -1, [&] { UserHookStub(g, 1.0, 2.0, flags, w, p); }, none, false},
      {pn::ModeDP, 0, [&] { UserHookStub(g, 1.0, 2.0, flags, w, p); }, "", false},
      {pn::ModeDP, -4, [&] { UserHookStub(g, 1.0, 2.0, flags, w, p); }, "", false},
  };
  for (const Case& c : cases) {
    p = DefaultParameters();
    p.i(c.mode) = c.value;
    console.clear();
    // ExitOf holds a value only when the call ended the run, so has_value() tells a stop from a
    // return.
    const std::optional<int> exit = ExitOf(c.call);
    EXPECT_EQ(exit.has_value(), c.stops) << c.line;
    if (c.stops) {
      EXPECT_EQ(*exit, 1) << c.line;
    }
    if (c.line.empty()) {
      EXPECT_EQ(console, "") << c.mode;
    } else {
      // A plain stop: the one line and nothing of the closing sequence.
      EXPECT_EQ(ConsoleLines(), std::vector<std::string>{c.line});
    }
  }
  // No placeholder, reporting or stopping, adds to the uplift total or sets the direction-changed
  // flag.
  EXPECT_EQ(total, 0.0);
  EXPECT_FALSE(dirChanged);
}

}  // namespace
}  // namespace landrix::testing
