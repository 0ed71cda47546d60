#include <gtest/gtest.h>

#include <string>

#include "cmdtext.h"

namespace {

TEST(CmdTextIntegerFormat, PrefixThenZeroPaddedNumber) {
  struct Case {
    std::string out, prefix;
    int plen, value, width;
    std::string expected;
  };
  const Case cases[] = {
      {"", "run", 3, 7, 4, "run0007"},
      {"", "", 0, 0, 3, "000"},
      {"xxxxxxxxxx", "run", 3, 7, 4, "run0007   "},      // the rest of the field blank
      {"", "runs", 3, 7, 4, "run0007"},                 // only plen characters of the prefix
      {"", "ab", 4, 1, 2, "ab  01"},                    // a prefix shorter than plen: blanks
      {"", "run", 3, 12345, 3, "run12345"},             // more digits than width: all of them
      {"xxxxxx", "run", 3, 12345, 3, "run12345"},
      {"", "run", 3, -7, 4, "run-007"},                 // the sign first, as %0*d
      {"", "run", 3, -12345, 3, "run-12345"},
      {"", "", 0, 5, 12, "000000000005"},               // more than 10 leading zeros
      {"", "n", 1, 0, 0, "n0"},
      {"", "", 0, -2147483647 - 1, 1, "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " width " + std::to_string(c.width));
    std::string out = c.out;
    cmdtext::IntegerFormat(out, c.prefix, c.plen, c.value, c.width);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
