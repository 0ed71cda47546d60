#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameter_listing.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

class ParameterListingTest : public RunTest {};

TEST_F(ParameterListingTest, ThirtyLinesOfValuesInRecordOrder) {
  ParameterBlock p = DefaultParameters();
  p.i(19) = -3;                                  // spares are listed like the others
  p.r(70) = 0.5;
  p.name(-8) = rio::fixed("spare.txt", 80);
  ParameterListing(rio::fixed("  -- Monte-Carlo Parameters Sim=12", 80), p);
  const std::vector<std::string> lines = ConsoleLines();
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], "   -- Monte-Carlo Parameters Sim=12");
  EXPECT_EQ(lines[2], " Integer Parameters");
  EXPECT_EQ(lines[3], "  1000 , 100 , 40 , 40 , 0");
  EXPECT_EQ(lines[6], "  1 , 0 , 0 , -3 , 0");
  EXPECT_EQ(lines[7], "  Real Parameters");
  EXPECT_EQ(lines[17], "  0.00000000000000 , 0.00000000000000 , 0.00000000000000 , 0.00000000000000 , 0.500000000000000");
  EXPECT_EQ(lines[18], "  File Parameters");
  EXPECT_EQ(lines[19], " ");
  EXPECT_EQ(lines[26], " spare.txt");
  EXPECT_EQ(lines[29], "  -- Done outputting Parameters");
}

}  // namespace
}  // namespace landrix::testing
