// Every name a Monte-Carlo series draws, in both builds: a series that draws one value runs
// as the single run with that value typed, the modes the value selects included (a draw that
// crosses 0 switches them as a typed value does), and its console says the modes it runs.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "landrix_run.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::NodeRecords;

struct DrawCase {
  const char* name;       // the test's
  const char* drawn;      // the Monte-Carlo name
  int number;             // the parameter it draws
  const char* value;      // drawn as a range of this one value
  Edits edits = {};       // of the series and of the single run alike, making the value take part
  const char* modeLine = nullptr;  // a mode the draw switches on, said for the simulation
  bool fromScratch = false;        // from the surface generated from scratch, else from a restart file
  friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

// The value a range of one value draws: its single-precision limit, widened.
std::string DrawnText(const DrawCase& c) {
  if (c.number <= 20) return c.value;
  char buffer[32];
  const double v = static_cast<float>(std::stod(c.value));
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// Parameter k of a restart file's header block (integers on lines 2 to 4, reals on 5 to 14).
double HeaderValue(const std::string& path, int k) {
  const std::vector<std::string> lines = testkit::ReadLines(path);
  std::vector<double> values;
  for (std::size_t l = 1; l < 15 && l < lines.size(); ++l) {
    std::istringstream in(lines[l]);
    for (double v; in >> v;) values.push_back(v);
  }
  return values.size() == 70 ? values[static_cast<std::size_t>(k - 1)] : -1e300;
}

// Answers from the starting restart file, or from scratch on its grid; one output at year 3.
std::string Answers(const std::string& name, const Edits& edits, bool fromScratch) {
  if (fromScratch) {
    Edits sized = {{3, "10"}, {4, "8"}};
    sized.insert(sized.end(), edits.begin(), edits.end());
    return landrix_e2e::ScratchAnswers({3}, name, sized);
  }
  std::ostringstream a;
  a << "base-0000000.rst2\n\n1\n3\n" << name << "\n0\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

class SeriesDraws : public landrix_e2e::LandrixRun, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SeriesDraws, EachDrawRunsAsItsValueTyped) {
  const DrawCase& c = GetParam();
  // The same starting surface for both: the series starts every simulation from it.
  ASSERT_EQ(Run("", landrix_e2e::ScratchAnswers({0}, "base", {{1, "1"}, {3, "10"}, {4, "8"}})).status, 0);
  dir.write("d.mc", std::string("NO_SIMULATIONS 1\nINITIAL_SEED -3\nPARAMETER ") + c.drawn + " UNIFORM " + c.value +
                        " " + c.value + "\n");
  Edits run = {{1, "3"}, {2, "1"}, {43, "0.5"}};
  run.insert(run.end(), c.edits.begin(), c.edits.end());
  Edits series = run, alone = run;
  series.insert(series.end(), {{15, "2"}, {-5, "d.mc"}});
  alone.push_back({c.number, DrawnText(c)});
  for (const char* program : {LANDRIX_PROGRAM, LANDRIX_EARLY_PROGRAM}) {
    SCOPED_TRACE(program);
    const std::string build = program == std::string(LANDRIX_PROGRAM) ? "m" : "e";
    const landrix_e2e::RunResult drawn = Run("", Answers(build + "s", series, c.fromScratch), program);
    ASSERT_EQ(drawn.status, 0) << drawn.console;
    const landrix_e2e::RunResult typed = Run("", Answers(build + "a", alone, c.fromScratch), program);
    ASSERT_EQ(typed.status, 0) << typed.console;
    const std::string sim = Path(build + "s-mc1-0000003.rst2"), single = Path(build + "a-0000003.rst2");
    EXPECT_EQ(HeaderValue(sim, c.number), HeaderValue(single, c.number));
    // The header holds the draw to eight significant digits.
    EXPECT_NEAR(HeaderValue(sim, c.number), std::stod(DrawnText(c)), 1e-7 * std::abs(std::stod(DrawnText(c))));
    const std::vector<std::string> typedNodes = NodeRecords(single);
    ASSERT_FALSE(typedNodes.empty());
    EXPECT_TRUE(NodeRecords(sim) == typedNodes);
    if (c.modeLine == nullptr) continue;
    // Said once for the run typed, and for the simulation after its listing.
    EXPECT_TRUE(typed.Has(std::string("  ") + c.modeLine)) << typed.console;
    const std::size_t listing = drawn.console.find("  -- Monte-Carlo Parameters Sim=1");
    ASSERT_NE(listing, std::string::npos) << drawn.console;
    EXPECT_NE(drawn.console.find(std::string("\n  ") + c.modeLine + "\n", listing), std::string::npos)
        << drawn.console;
  }
}

const Edits kDiffusion = {{21, "0.05"}};
const Edits kCyclic = {{9, "4"}, {32, "0.01"}, {33, "2"}};
const Edits kSoil = {{17, "1"}};

const DrawCase kDraws[] = {
    {"TimeUp", "TIMEUP", 6, "2", {}},
    {"Dz", "DZ", 21, "0.05", {}},
    {"DzN", "DZN", 22, "1.5", kDiffusion},
    {"DzTHold", "DZTHOLD", 23, "0.1", kDiffusion},
    {"QsTHold", "QSTHOLD", 24, "0.001", {}},
    {"FRanMin", "FRANMIN", 26, "1.5", {{10, "1"}}},
    {"OneOverAt", "1/AT", 27, "0.001", {}},
    {"FRanCV", "FRANCV", 29, "0.5", {{10, "1"}}},
    {"B3SDs", "B3SDS", 30, "0.1", {}},
    {"B3SDlFromZero", "B3SDL", 31, "0.5", {{13, "1"}}, "-- Stochastic channels ON"},
    {"UpAmp", "UPAMP", 32, "0.02", kCyclic},
    {"UpPeriod", "UPPERIOD", 33, "3", kCyclic},
    {"UpPhase", "UPPHASE", 34, "0.25", kCyclic},
    {"FRanZ", "FRANZ", 35, "0.01", {}},
    {"B3", "B3", 38, "2", {}},
    {"M3", "M3", 37, "0.8", {}},
    {"B1", "B1", 39, "0.02", {}},
    {"M1", "M1", 40, "1.5", {}},
    {"N1", "N1", 41, "1.8", {}},
    {"BulkDen", "BULKDEN", 42, "1.6", {}},
    {"TimeStep", "TIMESTEP", 43, "0.25", {}},
    {"B5", "B5", 44, "3", {}},
    {"M5", "M5", 47, "0.5", {}},
    {"N5", "N5", 45, "0.4", {}},
    {"SInit", "SINIT", 46, "20", {}},
    {"Notch", "NOTCH", 49, "50", {}},
    {"Cover", "COVER", 50, "0.5", {}},
    {"S0maxFromZero", "S0MAX", 51, "0.5", kDiffusion, "-- Slope Threshold mode ON"},
    {"DTime", "DTIME", 52, "2", {}},
    {"OTime", "OTIME", 53, "1.5", {{25, "3"}}},
    {"B6", "B6", 57, "0.1", {{13, "1"}}},
    {"M6", "M6", 58, "0.5", {{13, "1"}, {57, "0.1"}}},
    {"B1_2FromZero", "B1(2)", 59, "0.01", {{7, "3"}}, "-- Two Fluvial Processes ON"},
    {"M1_2", "M1(2)", 60, "1.5", {{59, "0.005"}}},
    {"SdRate", "SDRATE", 61, "0.001", kSoil},
    {"SdExp1", "SDEXP1", 62, "2", kSoil},
    {"SdExp2", "SDEXP2", 63, "2", kSoil},
    {"SmThresh", "SMTHRESH", 64, "2", kSoil},
    // Draws that cross 0 from the answers' value, each way.
    {"B1_2FromZeroDefaultSolver", "B1(2)", 59, "0.01", {}, "-- Two Fluvial Processes ON"},
    {"B1_2ToZero", "B1(2)", 59, "0", {{7, "3"}, {59, "0.01"}}, "-- Single Fluvial Process ON"},
    {"B3SDlFromZeroSolver7", "B3SDL", 31, "0.5", {{7, "7"}}, "-- Stochastic channels ON"},
    {"B3SDlToZero", "B3SDL", 31, "0", {{31, "0.5"}}, "-- Deterministic channels ON"},
    {"S0maxToNegative", "S0MAX", 51, "-0.3", {{21, "0.05"}, {51, "0.3"}}, "-- Slope Threshold mode OFF"},
    // In physical coordinates each draw is converted with the simulation's own exponents.
    {"B3Physical", "B3", 38, "2", {{11, "20"}, {54, "10"}}},
    {"M3Physical", "M3", 37, "0.8", {{11, "20"}, {54, "10"}}},
    {"M1Physical", "M1", 40, "1.5", {{11, "20"}, {54, "10"}}},
    {"N1Physical", "N1", 41, "1.8", {{11, "20"}, {54, "10"}}},
    {"DzPhysical", "DZ", 21, "0.5", {{11, "20"}, {54, "10"}}},
    {"M6Physical", "M6", 58, "0.5", {{11, "20"}, {54, "10"}, {13, "1"}, {57, "0.1"}}},
    {"B1_2FromZeroPhysical", "B1(2)", 59, "0.01", {{11, "20"}, {54, "10"}, {7, "3"}}, "-- Two Fluvial Processes ON"},
    {"S0maxToNegativePhysical", "S0MAX", 51, "-0.03", {{11, "20"}, {54, "10"}, {21, "0.5"}, {51, "0.03"}},
     "-- Slope Threshold mode OFF"},
    // The surface generated from scratch is made with the simulation's own values.
    {.name = "SInitFromScratch", .drawn = "SINIT", .number = 46, .value = "20", .fromScratch = true},
    {.name = "FRanZFromScratch", .drawn = "FRANZ", .number = 35, .value = "0.5", .fromScratch = true},
    {.name = "FRanMinFromScratch", .drawn = "FRANMIN", .number = 26, .value = "1.5", .edits = {{10, "1"}},
     .fromScratch = true},
    {.name = "FRanCVFromScratch", .drawn = "FRANCV", .number = 29, .value = "0.5", .edits = {{10, "1"}},
     .fromScratch = true},
    {.name = "B1FromScratch", .drawn = "B1", .number = 39, .value = "0.02", .fromScratch = true},
};

INSTANTIATE_TEST_SUITE_P(Names, SeriesDraws, ::testing::ValuesIn(kDraws),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

}  // namespace
