/*
 * Tests ParsePickAnswer, which reads a reply naming files by their 1-based numbers in a list of
 * the given length. Numbers and ranges, separated by spaces, tabs or commas, come back in the
 * order given with repeats kept. A number outside the list or a range running backwards makes the
 * answer Bad, with a message and no picks. Any other text is NotNumbers, which the caller may
 * treat as a folder name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pick_answer.h"

namespace {

using filechooser::ParsePickAnswer;
using Kind = filechooser::PickAnswer::Kind;

TEST(PickAnswer, NumbersAndRangesInTheOrderGiven) {
  struct Case {
    const char* answer;
    std::vector<std::size_t> picks;
  };
  // Repeats survive, so 2 followed by 1-2 gives 2, 1, 2.
  const Case cases[] = {
      {"3 1 5-7", {3, 1, 5, 6, 7}}, {"2,1", {2, 1}}, {"  4  ", {4}}, {"1-1", {1}}, {"2\t1-2", {2, 1, 2}},
  };
  for (const Case& c : cases) {
    const auto a = ParsePickAnswer(c.answer, 7);
    EXPECT_EQ(a.kind, Kind::Picks) << c.answer;
    EXPECT_EQ(a.picks, c.picks) << c.answer;
  }
}

TEST(PickAnswer, NumbersOutsideTheListAreBad) {
  struct Case {
    const char* answer;
    const char* problem;
  };
  // A number too large for any integer type is still quoted in the message exactly as typed.
  const Case cases[] = {
      {"0", "No file numbered 0: the files are numbered 1 to 7"},
      {"1 8", "No file numbered 8: the files are numbered 1 to 7"},
      {"5-9", "No file numbered 9: the files are numbered 1 to 7"},
      {"99999999999999999999999", "No file numbered 99999999999999999999999: the files are numbered 1 to 7"},
      {"7-5", "The range 7-5 runs backwards"},
  };
  for (const Case& c : cases) {
    const auto a = ParsePickAnswer(c.answer, 7);
    EXPECT_EQ(a.kind, Kind::Bad) << c.answer;
    EXPECT_EQ(a.problem, c.problem);
    EXPECT_TRUE(a.picks.empty());
  }
  // With an empty list there is no range to quote, so the message stops after the number.
  EXPECT_EQ(ParsePickAnswer("1", 0).problem, "No file numbered 1");
}

TEST(PickAnswer, AnythingElseMayNameAFolder) {
  // A malformed range, mixed text or an empty answer is NotNumbers, never Bad.
  for (const char* answer : {"sub", "1 sub", "1-", "-3", "1-2-3", "2019a", "..", "./3", ""})
    EXPECT_EQ(ParsePickAnswer(answer, 7).kind, Kind::NotNumbers) << answer;
}

}  // namespace
