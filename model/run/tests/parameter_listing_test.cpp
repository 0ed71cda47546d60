/*
 * Checks how ParameterListing writes a parameter block to the console in thirty lines: a blank
 * line, the title, then a heading and rows of five values for the integers and for the reals, the
 * file names one per line, and a closing line. Integers 1 to 20 fill four rows and reals 21 to 70
 * fill ten, so a parameter's row and column follow from its number.
 */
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
  // The title is padded to 80 characters, yet lines[1] shows it with only a leading blank, so its
  // trailing blanks are not printed.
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

TEST_F(ParameterListingTest, DrawnRealsReadBackExactly) {
  ParameterBlock p = DefaultParameters();
  const double drawn = 0.001 + 0.003 * 0.123456789012345678;   // more than 15 digits
  p.r(39) = drawn;
  p.r(40) = drawn;
  const int exact[] = {39};
  ParameterListing("  -- Monte-Carlo Parameters Sim=1", p, exact);
  const std::vector<std::string> lines = ConsoleLines();
  ASSERT_EQ(lines.size(), 30u);
  // Parameters 36 to 40: only the drawn b1 in the shortest exact form.
  std::vector<std::string> values;
  // Appending the separator lets the loop cut off every value, the last one included, at the " , "
  // that follows it.
  std::string row = lines[11] + " , ";
  for (std::size_t at; (at = row.find(" , ")) != std::string::npos; row.erase(0, at + 3)) values.push_back(row.substr(0, at));
  ASSERT_EQ(values.size(), 5u) << lines[11];
  EXPECT_EQ(std::stod(values[3]), drawn) << lines[11];
  EXPECT_EQ(values[4], rio::trim_left(rio::free_real64(drawn))) << lines[11];
  // Parameter 40 is not in the exact list, so its fifteen-digit form drops the draw's later digits
  // and reads back as a different number.
  EXPECT_NE(std::stod(values[4]), drawn) << lines[11];
}

}  // namespace
}  // namespace landrix::testing
