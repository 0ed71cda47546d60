/*
 * Tests the bounded array holders and index lists. AllocateHolder takes a lower and upper bound
 * for each dimension and sets a status; DeallocateHolder releases and reports through its status
 * whether there was anything to release. A second allocation reshapes a holder, while an
 * impossible size fails and leaves the old array in place. The error reporters print fixed
 * wordings, and the levels that end the run are checked by exit status and the first console line.
 */
#include <cstdint>
#include <limits>

#include "holders.h"
#include "index_lists.h"
#include "logs.h"
#include "message_values.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::AllocateHolder;
using support::DeallocateHolder;

class HoldersTest : public SupportTest {};

TEST_F(HoldersTest, AllocationTakesAnyBounds) {
  support::DoubleHolder2D h;
  int status = -1;
  // Bounds are inclusive: 0..41 gives 42 places per dimension, 42 x 42 = 1764 elements.
  AllocateHolder(h, 0, 41, 0, 41, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(h.size(), 42u * 42u);
  EXPECT_EQ(h.bounds(), (std::array<int, 4>{0, 41, 0, 41}));
  h(0, 0) = 1.5;
  h(41, 41) = 2.5;
  EXPECT_EQ(h(0, 0), 1.5);

  support::IntHolder3D empty;
  // Lower 3 above upper 2 makes the first dimension empty, so the holder counts as allocated with
  // size 0 and keeps the bounds as given.
  AllocateHolder(empty, 3, 2, 1, 4, -1, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(empty.allocated());
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.upper(1), 2);
}

TEST_F(HoldersTest, ReallocationGivesTheNewShape) {
  support::LogicalHolder2D h;
  int status = -1;
  AllocateHolder(h, 1, 3, 1, 3, status);
  h(3, 3) = true;
  // Reallocating replaces the shape: 3 x 2 = 6 elements, and an element of the new shape reads
  // false.
  AllocateHolder(h, -1, 1, 5, 6, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(h.bounds(), (std::array<int, 4>{-1, 1, 5, 6}));
  EXPECT_EQ(h.size(), 6u);
  EXPECT_FALSE(h(1, 6));
}

TEST_F(HoldersTest, ReleaseWithStatus) {
  support::RealHolder1D h;
  int status = 0;
  // Releasing a holder that was never allocated gives a nonzero status.
  DeallocateHolder(h, &status);
  EXPECT_NE(status, 0);
  AllocateHolder(h, -5, 5, status);
  DeallocateHolder(h, &status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(h.allocated());
  // After release the bounds read 0, not the old -5 and 5.
  EXPECT_EQ(h.lower(1), 0);
  EXPECT_EQ(h.upper(1), 0);
}

TEST_F(HoldersTest, ImpossibleSizeFailsAndKeepsTheOldArray) {
  support::DoubleHolder3D h;
  int status = -1;
  AllocateHolder(h, 1, 2, 1, 2, 1, 2, status);
  const int big = std::numeric_limits<int>::max();
  // The product of three int maxima cannot be allocated; the status is nonzero and the 2 x 2 x 2 =
  // 8 array stays.
  AllocateHolder(h, 1, big, 1, big, 1, big, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(h.upper(3), 2);
  EXPECT_EQ(h.size(), 8u);
}

TEST_F(HoldersTest, AllocationErrorEndsTheRun) {
  const std::string errors = Path("LandrixErrors.txt");
  support::ErrorFileControl(0, errors);
  // The name loses its trailing blanks in the text, the run ends with status 1, and the same line
  // goes to the console and the error log.
  EXPECT_EQ(ExitStatus([] { support::AllocationError("BedRockZ  ", "LANDRIX_SOILANAL"); }), 1);
  const std::string line = "  --- ERROR --- Out of Memory: Allocation of BedRockZ in LANDRIX_SOILANAL\n";
  EXPECT_EQ(console.substr(0, line.size()), line);
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + line);
}

TEST_F(HoldersTest, FurtherMessageWordings) {
  struct Case {
    std::function<void()> call;
    std::string line;
  };
  // The Code form puts ": Error Number =" before the number, DeallocationError has no blank before
  // its "=", and RoutineError pads its number with leading blanks.
  const Case cases[] = {
      {[] { support::AllocationErrorCode("A", "R"); }, "  --- ERROR --- Out of Memory: Allocation of A in R"},
      {[] { support::AllocationErrorCode("A ", "R ", 12); },
       "  --- ERROR --- Out of Memory: Allocation of A in R: Error Number =12"},
      {[] { support::DeallocationError("A", "R"); }, "  --- ERROR --- Deallocation of A in R"},
      {[] { support::DeallocationError("A", "R", -3); }, "  --- ERROR --- Deallocation of A in R: Error Number=-3"},
      {[] { support::RoutineError(1, "Sub ", "went wrong", 42); },
       "  --- ERROR --- Routine=Sub : went wrong: Error Number =       42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared so that each case reads only its own first line.
    console.clear();
    EXPECT_EQ(ExitStatus(c.call), 1);
    EXPECT_EQ(console.substr(0, console.find('\n')), c.line);
  }
  console.clear();
  // Level 4 prints a warning and the run goes on.
  support::RoutineError(4, "Sub", "careful");
  EXPECT_EQ(console, "  --- WARNING --- Routine=Sub: careful\n");
  // The number of the allocation form is a MessageI value.
  support::MESSAGESETI(1, 1);
  console.clear();
  EXPECT_EQ(ExitStatus([] { support::AllocationErrorCode("A", "R", 12); }), 1);
  // With integer width 1 the number 12 no longer fits and prints as one asterisk.
  EXPECT_EQ(console.substr(0, console.find('\n')), "  --- ERROR --- Out of Memory: Allocation of A in R: Error Number =*");
}

TEST_F(HoldersTest, IndexListsAllocateAndRelease) {
  support::IndexList2<double> two;
  int status = -1;
  // A count of 0 still allocates both arrays, each empty.
  support::AllocateIndexList(two, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(two.count, 0);
  EXPECT_EQ(two.items[0].size(), 0u);
  EXPECT_EQ(two.items[1].size(), 0u);

  support::IndexList3<std::int32_t> three;
  support::AllocateIndexList(three, 4, status);
  EXPECT_EQ(status, 0);
  three(3, 4) = 9;
  three.count = 1;
  // Releasing sets count back to 0 and frees each array.
  support::DeallocateIndexList(three, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(three.count, 0);
  EXPECT_FALSE(three.items[2].allocated());

  support::IndexList1<float> never;
  never.count = 5;
  // A list that was never allocated reports a nonzero status and keeps its count.
  support::DeallocateIndexList(never, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(never.count, 5);
}

}  // namespace
}  // namespace support_test
