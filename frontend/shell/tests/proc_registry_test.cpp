/*
 * Tests ProcRegistry, a table of procedure slots numbered 1 to 99. Register gives the lowest free
 * slot, or 0 when the table is full. Call and Release ignore slots that are out of range or empty,
 * and a table becomes ready on its first use of any kind. The global counter calls records which
 * procedures ran.
 */
#include "proc_registry.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

int calls = 0;
void Count() { ++calls; }
void Other() { calls += 100; }

// Lets ReplaceSelf reach the table that is calling it; it must be set before that Call.
ProcRegistry* running = nullptr;
// Releases its own slot and puts another procedure there while it runs.
void ReplaceSelf() {
  ++calls;
  running->Release(1);
  running->Register(Other);
}

TEST(ProcRegistry, HandsOutTheLowestFreeSlotUpTo99) {
  ProcRegistry r;
  EXPECT_FALSE(r.ready());
  EXPECT_EQ(r.Register(Count), 1);
  EXPECT_TRUE(r.ready());
  for (int slot = 2; slot <= 99; ++slot) ASSERT_EQ(r.Register(Count), slot);
  // With all 99 slots taken, Register answers 0 instead of a slot.
  EXPECT_EQ(r.Register(Count), 0);
  r.Release(42);
  EXPECT_EQ(r.Register(Other), 42);
  EXPECT_EQ(r.held(42), &Other);
}

TEST(ProcRegistry, SlotsOutOfRangeAndEmptySlotsAreIgnored) {
  ProcRegistry r;
  r.Register(Count);
  calls = 0;
  for (int slot : {0, -1, 100, 2}) {
    r.Call(slot);
    r.Release(slot);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.held(1), &Count);
  r.Call(1);
  EXPECT_EQ(calls, 1);
  // Registering null also answers 0, so a null never occupies a slot.
  EXPECT_EQ(r.Register(nullptr), 0) << "a null procedure must not make a slot look taken";
}

TEST(ProcRegistry, CallAndReleaseOnATableNotReadyOnlyMakeItReady) {
  ProcRegistry a, b;
  calls = 0;
  a.Call(1);
  b.Release(1);
  EXPECT_TRUE(a.ready());
  EXPECT_TRUE(b.ready());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(a.Register(Count), 1);
}

TEST(ProcRegistry, AProcedureMayReplaceItsOwnSlotWhileRunning) {
  ProcRegistry r;
  running = &r;
  calls = 0;
  ASSERT_EQ(r.Register(ReplaceSelf), 1);
  r.Call(1);
  EXPECT_EQ(calls, 1);
  // The replacement took slot 1, which was freed mid-call, and that same Call did not run it,
  // since calls is still 1 and not 101.
  EXPECT_EQ(r.held(1), &Other);
}

}  // namespace
}  // namespace shell
