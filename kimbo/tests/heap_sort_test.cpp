/*
 * Checks the heapsort routines against fixed and random lists. Each routine takes a count n and
 * spans, sorts the first n keys ascending, and moves the companion entries along with their keys.
 * Equal keys do not stay in input order, so the fixed cases pin the exact order the heapsort
 * leaves: for example, keys 1, 1, 1 with companions 10, 20, 30 end as 20, 30, 10. The float form
 * with one companion and the integer form with three companions must give the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "heap_sort.h"

namespace kimbo {
namespace {

// Companions a, b, c, d stand as 10, 20, 30, 40.
struct SortCase {
  std::vector<float> keys, companions, sortedKeys, sortedCompanions;
};

TEST(HeapSort, EqualKeysEndInTheHeapsortOrder) {
  const SortCase cases[] = {
      {{2, 1}, {10, 20}, {1, 2}, {20, 10}},
      {{1, 2, 3}, {10, 20, 30}, {1, 2, 3}, {10, 20, 30}},
      {{1, 1, 1}, {10, 20, 30}, {1, 1, 1}, {20, 30, 10}},
      {{1, 1, 1, 1}, {10, 20, 30, 40}, {1, 1, 1, 1}, {20, 30, 40, 10}},
      {{3, 1, 2, 1}, {10, 20, 30, 40}, {1, 1, 2, 3}, {20, 40, 30, 10}},
      {{2.5f, 0.25f}, {10, 20}, {0.25f, 2.5f}, {20, 10}},
      {{7}, {10}, {7}, {10}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    std::vector<float> keys = c.keys, companions = c.companions;
    HeapSortReal1(static_cast<int>(keys.size()), std::span(keys), std::span(companions));
    EXPECT_EQ(keys, c.sortedKeys);
    EXPECT_EQ(companions, c.sortedCompanions);

    // The integer form with three companions takes the same steps.
    std::vector<std::int32_t> ints;
    // Scaling by 4 turns the quarter values into exact integers with the same order: 2.5 and 0.25
    // become 10 and 1.
    for (const float k : c.keys) ints.push_back(static_cast<std::int32_t>(k * 4));
    std::vector<float> a = c.companions, b = c.companions, d = c.companions;
    HeapSortInt3(static_cast<int>(ints.size()), std::span(ints), std::span(a), std::span(b), std::span(d));
    EXPECT_EQ(a, c.sortedCompanions);
    EXPECT_EQ(d, c.sortedCompanions);
  }
}

TEST(HeapSort, SortsOnlyTheFirstNEntries) {
  std::vector<float> keys = {3, 2, 1, 0};
  // Only the first three entries are sorted: {3,2,1} becomes {1,2,3} and the trailing 0 stays in
  // place.
  HeapSortReal(3, std::span(keys));
  EXPECT_EQ(keys, (std::vector<float>{1, 2, 3, 0}));
  // Counts of one and zero leave the list unchanged.
  HeapSortReal(1, std::span(keys));
  HeapSortReal(0, std::span(keys));
  EXPECT_EQ(keys, (std::vector<float>{1, 2, 3, 0}));
}

TEST(HeapSort, LongRandomListsEndAscendingWithTheirCompanions) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> value(0, 40);
  for (const int n : {2, 3, 17, 1000}) {
    std::vector<float> keys, tags;
    for (int k = 0; k < n; ++k) {
      // Keys are quarters from 0 to 10, exact in float, so many keys repeat.
      keys.push_back(static_cast<float>(value(random)) / 4.0f);
      tags.push_back(static_cast<float>(k));
    }
    const std::vector<float> original = keys;
    HeapSortReal1(n, std::span(keys), std::span(tags));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Each tag is its key's starting index, so the key now at position k must equal the original
    // key at that tag; this shows the companions moved with their keys.
    for (int k = 0; k < n; ++k) EXPECT_EQ(original[static_cast<std::size_t>(tags[k])], keys[k]);
  }
}

}  // namespace
}  // namespace kimbo
