/*
 * Tests of the parameter block and its lookups. Numbers 1 to 20 are integers, 21 to 70 are reals
 * and -1 to -10 are 80-character file names; any other number is of no kind. Defaults are checked
 * value by value, and reals must equal float decimals widened to double. Labels are ten
 * characters, blank for spare numbers. The tests also check that ProgramParameters starts from the
 * defaults with unit scales, and that PackParameterRecord copies the global block without tying
 * the copy to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "model_parameters.h"

namespace landrix {
namespace {

TEST(ParameterDefaults, IntegersAndNamesAreExact) {
  const ParameterBlock p = DefaultParameters();
  const int expected[20] = {1000, 100, 40, 40, 0, 100, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(p.i(n), expected[n - 1]) << "parameter " << n;
  // File names are reached with negative numbers, -1 to -10, and each defaults to 80 blanks.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(p.name(-k), std::string(80, ' ')) << "name " << k;
}

TEST(ParameterDefaults, RealsAreSinglePrecisionDecimalsWidened) {
  const ParameterBlock p = DefaultParameters();
  // The widened values, not the nearest doubles of the decimals.
  EXPECT_EQ(p.r(pn::OneOverAt), 0.00039999998989515007);
  EXPECT_EQ(p.r(pn::m1), 1.7999999523162842);
  EXPECT_NE(p.r(pn::m1), 1.8);
  const float expected[50] = {0,   1,   0,   0,   1,   1,   0.0004f, 1,   0,    0,     // 21-30
                              0,   0,   0,   0,   0.005f, 1,   1,   1,   0.01f, 1.8f,  // 31-40
                              2.1f, 1,  -0.025f, 2.5f, 0.3f, 10, 0.4f, 0.1f, 100, 1,    // 41-50
                              0,   1,   1,   1,   0,   0,   0,   1,   0,   1.8f,        // 51-60
                              0.00001f, 1, 1, 1, 0, 0, 0, 0, 0, 0};                     // 61-70
  // Each expected value is widened from float the same way, so the comparison is exact.
  for (int n = 21; n <= 70; ++n) EXPECT_EQ(p.r(n), double(expected[n - 21])) << "parameter " << n;
}

TEST(ParameterLabels, TenCharactersWithBlankSpares) {
  struct Case {
    int number;
    const char* label;
  };
  // Spare numbers such as 18, 36 and 66 have a label of ten blanks.
  const Case cases[] = {{1, "RunTime   "},  {10, "ModeRandom"}, {17, "ModeSoil  "}, {18, "          "},
                        {20, "          "}, {27, "1/at      "}, {36, "          "}, {43, "TimeStep  "},
                        {54, "GridXY    "}, {59, "b1(2)     "}, {60, "m1(2)     "}, {65, "SoilSMWgt "},
                        {66, "          "}, {70, "          "}};
  for (const Case& c : cases) EXPECT_EQ(ParameterLabel(c.number), c.label) << c.number;
  const char* files[10] = {"Erosion   ", "Runoff    ", "Uplift    ", "Directions", "MonteCarlo",
                           "Channel   ", "Layers    ", "          ", "Control   ", "Others    "};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(FileNameLabel(k), files[k - 1]);
}

TEST(ParameterNumbers, KindFollowsTheNumberRanges) {
  struct Case {
    int number;
    ParameterKind kind;
  };
  const Case cases[] = {{1, ParameterKind::Integer},   {20, ParameterKind::Integer}, {21, ParameterKind::Real},
                        {70, ParameterKind::Real},     {-1, ParameterKind::FileName}, {-10, ParameterKind::FileName},
                        {0, ParameterKind::None},      {71, ParameterKind::None},    {73, ParameterKind::None},
                        {-11, ParameterKind::None}};
  // 0, 71, 73 and -11 lie outside the three ranges and give None.
  for (const Case& c : cases) EXPECT_EQ(KindOfParameter(c.number), c.kind) << c.number;
}

TEST(ParameterRecords, ProgramStartsWithDefaultsAndUnitScales) {
  const ProgramParameters fresh;
  EXPECT_EQ(fresh.model, DefaultParameters());
  for (double s : fresh.scale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(fresh.areaScale, 1.0);
  EXPECT_EQ(fresh.lengthScale, 1.0);
}

TEST(ParameterRecords, PackCopiesTheBlockAndLeavesItAlone) {
  Program() = ProgramParameters{};
  ModelParameters().r(36) = 7.5;
  ModelParameters().i(19) = -3;
  ModelParameters().name(-8) = std::string("spare") + std::string(75, ' ');
  ParameterBlock sim;
  PackParameterRecord(sim);
  // The copy carries the changed real, integer and name along with the defaults.
  EXPECT_EQ(sim, ModelParameters());
  EXPECT_EQ(sim.r(pn::OneOverAt), 0.00039999998989515007);
  sim.r(pn::TimeStep) = 0.5;
  // Changing the copy leaves the global TimeStep at its default -0.025f.
  EXPECT_EQ(ModelParameters().r(pn::TimeStep), double(-0.025f));
  // The global record is reset so the changes do not carry into later tests.
  Program() = ProgramParameters{};
}

}  // namespace
}  // namespace landrix
