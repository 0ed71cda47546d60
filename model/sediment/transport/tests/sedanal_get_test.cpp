/*
 * Tests SEDANALGET, which answers inquiries from the sediment module's shared state. Flux options
 * 101 and 102 read PotentialQs and ActualQs at a node. Status 0 means success, 11 a node outside
 * the grids or window, 12 that neither exists yet, and 1 an unknown option or a scalar overload
 * without options. Option 1 with a string returns the status text, padded or cut to the string's
 * length, and resets the status. Because that state is shared, the fixture releases the grids and
 * clears the window before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "sedanal_get.h"
#include "transport_state.h"

namespace landrix {
namespace {

// The module's flux grids not made yet, before and after each test.
struct GetterTest : ::testing::Test {
  static void Forget() {
    SedimentModuleState& s = SedimentState();
    s.PotentialQs.release();
    s.ActualQs.release();
    s.fluxWindow = {};
    s.SedAnalysisStatus = 0;
  }
  GetterTest() { Forget(); }
  ~GetterTest() override { Forget(); }
};

TEST_F(GetterTest, NodeInquiryStatuses) {
  double v = 9.0;
  int status = -9;
  SEDANALGET(kSedFluxPotential, 3, 3, v, status);
  // With neither grids nor a window, the status is 12 and the value is still zeroed.
  EXPECT_EQ(status, 12) << "before the grids are made";
  EXPECT_EQ(v, 0.0);

  SedimentModuleState& s = SedimentState();
  // The grids span i 2..4 and j 2..3, so (5,3) and (3,1) below fall outside and give 11.
  s.PotentialQs.allocate(2, 4, 2, 3);
  s.ActualQs.allocate(2, 4, 2, 3);
  s.PotentialQs(3, 3) = 0.1;
  s.ActualQs(3, 3) = 0.05;
  struct Case {
    int option, x, y;
    double value;
    int status;
  };
  const Case cases[] = {{101, 3, 3, 0.1, 0}, {102, 3, 3, 0.05, 0}, {101, 5, 3, 0.0, 11},
                        {102, 3, 1, 0.0, 11}, {103, 3, 3, 0.0, 1},  {1, 3, 3, 0.0, 1}};
  for (const Case& c : cases) {
    v = 9.0;
    SEDANALGET(c.option, c.x, c.y, v, status);
    EXPECT_EQ(v, c.value) << c.option << " " << c.x << " " << c.y;
    EXPECT_EQ(status, c.status) << c.option << " " << c.x << " " << c.y;
    // Each inquiry also leaves its status in the module state.
    EXPECT_EQ(s.SedAnalysisStatus, c.status);
  }
  float f = 0.0f;
  // The float overload reads the same node, narrowed to float.
  SEDANALGET(101, 3, 3, f, status);
  EXPECT_EQ(f, 0.1f);
  double direct = 0.0;
  SedAnalysisInquiry(102, 3, 3, direct, status);
  EXPECT_EQ(direct, 0.05);
}

// A run whose solver does not write the flux grids does not make them: inquiries answer
// as if they held zeros over the run's window.
TEST_F(GetterTest, FluxGridsNotMadeAnswerZeroOverTheWindow) {
  // Only the window is set here, so answers come from it and not from any grid.
  SedimentState().fluxWindow = {true, 2, 4, 2, 3};
  const int where[][3] = {{3, 3, 0}, {2, 2, 0}, {4, 3, 0}, {5, 3, 11}, {3, 1, 11}};
  for (const auto& c : where)
    for (const int option : {101, 102}) {
      double v = 9.0;
      int status = -9;
      SEDANALGET(option, c[0], c[1], v, status);
      EXPECT_EQ(v, 0.0);
      EXPECT_EQ(status, c[2]) << option << " " << c[0] << " " << c[1];
    }
  double v = 9.0;
  int status = -9;
  SEDANALGET(103, 3, 3, v, status);
  EXPECT_EQ(status, 1);
}

TEST_F(GetterTest, MembersWithoutOptions) {
  int status = -1;
  std::int32_t iv = 7;
  // Integer and position-free overloads have no valid option: they return 0 with status 1.
  SEDANALGET(101, 3, 3, iv, status);
  EXPECT_EQ(iv, 0);
  EXPECT_EQ(status, 1);
  double d = 7.0;
  SEDANALGET(101, d, status);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(status, 1);
  float f = 7.0f;
  SEDANALGET(0, f, status);
  EXPECT_EQ(f, 0.0f);
  iv = 7;
  SedimentState().SedAnalysisStatus = 0;
  SEDANALGET(1, iv, status);
  EXPECT_EQ(iv, 0);
  EXPECT_EQ(SedimentState().SedAnalysisStatus, 1);
}

TEST_F(GetterTest, TextMember) {
  int status = -1;
  double v = 0.0;
  // This leaves status 1, so the text below reports the invalid option.
  SEDANALGET(103, 2, 2, v, status);
  std::string text(60, 'x');
  SEDANALGET(1, text, status);
  EXPECT_EQ(status, 0);
  // The text fills all 60 characters, with blanks after the message.
  EXPECT_EQ(text, "MODULE SedAnalysis: Invalid inquiry option        " + std::string(10, ' '));
  SEDANALGET(1, text, status);
  EXPECT_EQ(text, "MODULE SedAnalysis: No error" + std::string(32, ' ')) << "the text resets the status";

  std::string shortText(25, 'x');
  // Option 2 blanks the string and sets status 1, which the next call then reports cut to 25
  // characters.
  SEDANALGET(2, shortText, status);
  EXPECT_EQ(shortText, std::string(25, ' '));
  EXPECT_EQ(status, 1);
  SEDANALGET(1, shortText, status);
  EXPECT_EQ(shortText, "MODULE SedAnalysis: Inval");
}

}  // namespace
}  // namespace landrix
