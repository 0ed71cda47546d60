// End-to-end runs of both builds on what the outputs and the step must not do to a run: an
// RSU quantity without a value at some nodes never ends it, a request that writes no ".rsu"
// says so at the start, and a surface the adaptive step cannot follow ends the run in
// bounded time, before anything of its failing year is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "dem_restart.h"
#include "landrix_run.h"

namespace {

using landrix_e2e::BothPrograms;
using landrix_e2e::Edits;
using landrix_e2e::LandrixRun;
using landrix_e2e::NodeRecords;
using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;
using testkit::ReadLines;
using testkit::SplitLines;

// A healthy run ends within seconds; a run that hangs is stopped here and fails.
constexpr int kHangGuardSeconds = 600;

// The setup file's output option words, by code (1 to 83).
std::vector<std::string> OptionKeywords() {
  std::vector<std::string> k = {
      "YIELD", "AVEYIELD", "ZCHANGE", "AVEZCHANGE", "GULLYPOT", "LOGGULLYPOT", "ZSUGGEST", "DZSUGGEST",
      "TONNESHECTARE", "AVETONNESHECTARE", "STABILITY", "AREASLOPE", "AREASLOPEELEVATION", "FLUVIALDIFFUSION",
      "DINFWEIGHTS", "DISCHARGE_MEANANNUAL", "SOILMOISTURE", "BEDROCK_Z", "BEDROCK_AREA", "BEDROCK_DIRECTIONS",
      "BEDROCK_SLOPE", "PREDICTOR_SED", "CORRECTOR_SED", "PREDCORRECT_SED_DIFF", "PREDCORRECT_SED_RATIO", "SED_FLUX",
      "SED_FLUX_POTENTIAL", "SED_FLUX_ACTUAL", "SURFACE_B1", "FLOW_B1", "LAYER_NO"};
  for (const char* what : {"_B1", "_Z", "_DEPTH"})
    for (int L = 1; L <= 5; ++L) k.push_back("LAYER_" + std::to_string(L) + what);
  k.insert(k.end(), {"DOMAIN", "LAYER_FLOW_DETACHMENT"});
  for (int L = 1; L <= 5; ++L) k.push_back("LAYER_" + std::to_string(L) + "_DETACHMENT");
  for (int t = 1; t <= 5; ++t) k.push_back("FLOW_TRACER_" + std::to_string(t));
  for (int L = 1; L <= 5; ++L)
    for (int t = 1; t <= 5; ++t) k.push_back("LAYER_" + std::to_string(L) + "_TRACER_" + std::to_string(t));
  return k;
}

std::string Numbered(const std::string& name, int n) {
  const std::string digits = std::to_string(n);
  return name + "-" + std::string(7 - digits.size(), '0') + digits;
}

// The lines of a console that begin with `start`.
std::vector<std::string> LinesFrom(const std::string& console, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& l : SplitLines(console))
    if (l.rfind(start, 0) == 0) found.push_back(l);
  return found;
}

// Every quantity (the early build has the first 53), ten to a run, on a 10 x 10 surface near
// -10 m (a below-datum DEM): each run ends with status 0 and writes its outputs at 0 and 2,
// every value finite. The area-slope-elevation number (the mean upstream elevation to a
// fractional power) has no value where that mean is below 0: those nodes are written as 0,
// and one note a run says how many.
TEST_F(LandrixRun, EveryRsuQuantityOnASurfaceBelowZeroIsWritten) {
  const std::vector<std::string> keywords = OptionKeywords();
  ASSERT_EQ(keywords.size(), 83u);
  const Edits below = {{1, "2"}, {2, "1"}, {3, "10"}, {4, "10"}, {46, "-10"}, {43, "0.25"}};
  const std::string note = "  --- WARNING --- Area/Slope/Z_No has no finite value at ";
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    const bool early = program != BothPrograms()[0];
    const std::size_t options = early ? 53 : keywords.size();
    int notes = 0;
    for (std::size_t first = 0; first < options; first += 10) {
      const std::size_t count = std::min<std::size_t>(10, options - first);
      std::string setup = "NO_THREADS 1\n";
      for (std::size_t k = first; k < first + count; ++k) setup += "OUTPUT " + keywords[k] + "\n";
      dir.write("landrix.setup", setup);
      const std::string name = "low" + std::to_string(first) + (early ? "e" : "c");
      const RunResult r = RunBounded(dir, ScratchAnswers({0, 2}, name, below), kHangGuardSeconds, program);
      ASSERT_EQ(r.status, 0) << keywords[first] << "...\n" << r.console;
      EXPECT_TRUE(LinesFrom(r.console, "  --- ERROR ---").empty()) << r.console;
      EXPECT_EQ(LinesFrom(r.console, "  --- WARNING --- ").size(), LinesFrom(r.console, note).size()) << r.console;
      const std::vector<std::string> noted = LinesFrom(r.console, note);
      notes += static_cast<int>(noted.size());
      for (int time : {0, 2}) {
        const std::string file = Numbered(name, time) + ".rsu";
        const std::vector<std::string> lines = ReadLines(Path(file));
        ASSERT_EQ(lines.size(), 6u + 100u) << file;
        EXPECT_EQ(lines[4], " 10 10 " + std::to_string(count)) << file;
        for (std::size_t n = 6; n < lines.size(); ++n) {
          ASSERT_EQ(lines[n].size(), 13 * count) << file;
          for (std::size_t k = 0; k < count; ++k) {
            const std::string field = lines[n].substr(13 * k + 1, 12);
            char* end = nullptr;
            std::strtod(field.c_str(), &end);
            EXPECT_EQ(end, field.c_str() + field.size()) << file << ": " << lines[n];
          }
        }
      }
      if (noted.empty()) continue;
      // The note names the output and its count; so many nodes of its column hold 0.
      const std::size_t column = 13 - 1 - first;
      ASSERT_LT(column, count);
      const long long nodes = std::atoll(noted[0].c_str() + note.size());
      EXPECT_GT(nodes, 0);
      const std::string file = Numbered(name, 0) + ".rsu";
      EXPECT_NE(noted[0].find(" nodes of " + file + " (a power or logarithm undefined there, as of a value below 0): "
                              "written as 0, here and at the run's later outputs"),
                std::string::npos)
          << noted[0];
      const std::vector<std::string> lines = ReadLines(Path(file));
      long long zeros = 0;
      for (int j = 2; j <= 10; ++j)
        for (int i = 2; i <= 10; ++i)
          zeros += lines[6 + static_cast<std::size_t>((j - 1) * 10 + (i - 1))].substr(13 * column + 1, 12) ==
                   " 0.00000E+00";
      EXPECT_GE(zeros, nodes);
    }
    EXPECT_EQ(notes, 1);
  }
}

// A request of bedrock quantities only writes no ".rsu" before a sub-step has made the bedrock
// surface (ModeSoil 2 or 3): the run says so at its start; with another quantity there is
// nothing to say.
TEST_F(LandrixRun, BedrockOnlyRequestSaysWhenItWritesNoRsu) {
  const struct {
    const char* name;
    const char* setup;
    const char* modeSoil;
    const char* said;   // the note's end, or none
    bool atZero, atOne;
  } cases[] = {
      {"no bedrock analysis", "OUTPUT BEDROCK_Z BEDROCK_SLOPE\n", "0", "in this run (ModeSoil = 0)", false, false},
      {"bedrock from the first sub-step", "OUTPUT BEDROCK_AREA BEDROCK_DIRECTIONS\n", "2", "at time 0", false, true},
      {"with a quantity of the surface", "OUTPUT BEDROCK_Z YIELD\n", "3", nullptr, true, true},
  };
  for (const char* program : BothPrograms())
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + program);
      const std::string name = std::string("rock") + c.modeSoil + (program == BothPrograms()[0] ? "c" : "e");
      dir.write("landrix.setup", std::string(c.setup) + "NO_THREADS 1\n");
      const RunResult r = RunBounded(
          dir, ScratchAnswers({0, 1}, name, {{1, "1"}, {3, "10"}, {4, "10"}, {17, c.modeSoil}, {43, "0.25"}}),
          kHangGuardSeconds, program);
      ASSERT_EQ(r.status, 0) << r.console;
      const std::vector<std::string> said = LinesFrom(r.console, "  --- WARNING --- RSU outputs of bedrock");
      if (c.said == nullptr) {
        EXPECT_TRUE(said.empty()) << r.console;
      } else {
        ASSERT_EQ(said.size(), 1u) << r.console;
        EXPECT_EQ(said[0], "  --- WARNING --- RSU outputs of bedrock quantities only: no .rsu file " +
                               std::string(c.said) +
                               ", as the bedrock surface is made by a sub-step's soil analysis under ModeSoil 2 or 3");
      }
      EXPECT_EQ(Exists(Numbered(name, 0) + ".rsu"), c.atZero);
      EXPECT_EQ(Exists(Numbered(name, 1) + ".rsu"), c.atOne);
    }
}

// What a run's parameters ask for and it will not do is said at its start, once each, and the
// figures are those of the run they run as: mode 6 pulses that never come, a dZTHold no part
// of the run reads, a hillslope factor OTime above the cap FactMax, a ModeDP without a
// built-in model (with or without an Others file). A phase that pulses, an OTime under a
// FactMax that lets it act, and the defaults say nothing.
TEST_F(LandrixRun, RunStartSaysWhatItsParametersWillNotDo) {
  const std::string warning = "  --- WARNING --- ";
  const std::string pulses = "no iteration of this run has a pulse, so it has no uplift of UpAmp (an iteration n, "
                             "counted from the absolute start time, has one where n modulo UpPeriod + UpPhase = 0: "
                             "UpPhase is in years, 0 or below and above -UpPeriod)";
  const std::string threshold = "dZTHold is not 0, but no part of the run uses it (the parameter block and the "
                                "restart files only carry it): this run is that of dZTHold = 0, and a Monte-Carlo "
                                "series that draws DZTHOLD varies nothing by it";
  const std::string dependent = "ModeDP = 1: no dependent model is built in, so this run runs as ModeDP = 0 (the "
                                "Others file is not read)";
  const Edits pulsing = {{9, "6"}, {32, "0.05"}, {33, "8"}};
  const auto with = [](Edits e, const Edits& more) {
    e.insert(e.end(), more.begin(), more.end());
    return e;
  };
  const struct {
    const char* name;
    Edits edits;
    std::string said;    // the warning's text, or none
    Edits runsAs;        // the edits of the run whose figures it has
    bool sameAsDefault;  // whether those are the defaults' figures
  } cases[] = {
      {"defaults", {}, "", {}, true},
      {"phase -3 pulses in years 3, 11 and 19", with(pulsing, {{34, "-3"}}), "", {}, false},
      {"phase 0 pulses in years 8 and 16", with(pulsing, {{34, "0"}}), "", {}, false},
      {"phase 0.5 never pulses", with(pulsing, {{34, "0.5"}}),
       "ModeUplift = 6 with UpPhase = 0.5 and UpPeriod = 8.0: " + pulses, {}, true},
      {"phase 1 never pulses", with(pulsing, {{34, "1"}}),
       "ModeUplift = 6 with UpPhase = 1.0 and UpPeriod = 8.0: " + pulses, {}, true},
      {"phase -13, a period and more back, never pulses", with(pulsing, {{34, "-13"}}),
       "ModeUplift = 6 with UpPhase = -13.0 and UpPeriod = 8.0: " + pulses, {}, true},
      {"phase -25 of period 40 pulses after the run's 20 years", {{9, "6"}, {32, "0.05"}, {33, "40"}, {34, "-25"}},
       "ModeUplift = 6 with UpPhase = -25.0 and UpPeriod = 40.0: " + pulses, {}, true},
      {"dZTHold", {{21, "0.05"}, {23, "0.1"}}, threshold, {{21, "0.05"}}, false},
      {"dZTHold in physical coordinates", {{11, "20"}, {54, "10"}, {21, "0.5"}, {23, "5"}}, threshold,
       {{11, "20"}, {54, "10"}, {21, "0.5"}}, false},
      {"OTime 2 under FactMax 1", {{53, "2"}},
       "OTime = 2.0 is above FactMax = 1.0: deterministic channels cap the channel factor at FactMax, so hillslope "
       "nodes run with FactMax in place of OTime (give FactMax at least OTime)", {}, true},
      {"OTime 2 under FactMax 3", {{53, "2"}, {25, "3"}}, "", {}, false},
      {"ModeDP 1", {{14, "1"}}, dependent, {}, true},
      {"ModeDP 1 with an Others file", {{14, "1"}, {-10, "others.txt"}}, dependent, {}, true},
  };
  dir.write("others.txt", "LANDRIX others\n");
  for (const char* program : BothPrograms()) {
    const Edits base = {{1, "20"}, {3, "10"}, {4, "10"}, {43, "0.5"}};
    dir.write("landrix.setup", "NO_THREADS 1\n");
    const RunResult plain = RunBounded(dir, ScratchAnswers({20}, "plain", base), kHangGuardSeconds, program);
    ASSERT_EQ(plain.status, 0) << plain.console;
    // A run refuses to overwrite a restart output: each takes its files away after reading.
    const auto take = [&](const char* name) {
      const std::vector<std::string> records = NodeRecords(Path(name));
      std::filesystem::remove(Path(name));
      return records;
    };
    const std::vector<std::string> defaults = take("plain-0000020.rst2");
    ASSERT_EQ(defaults.size(), 100u);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + program);
      const RunResult r = RunBounded(dir, ScratchAnswers({20}, "asked", with(base, c.edits)), kHangGuardSeconds, program);
      ASSERT_EQ(r.status, 0) << r.console;
      std::vector<std::string> said;
      for (const char* start : {"ModeUplift = 6", "dZTHold", "OTime", "ModeDP"})
        for (const std::string& line : LinesFrom(r.console, warning + start)) said.push_back(line);
      if (c.said.empty()) {
        EXPECT_TRUE(said.empty()) << r.console;
      } else {
        ASSERT_EQ(said.size(), 1u) << r.console;
        EXPECT_EQ(said[0], warning + c.said);
      }
      const std::vector<std::string> asked = take("asked-0000020.rst2");
      ASSERT_EQ(asked.size(), defaults.size());
      EXPECT_EQ(asked == defaults, c.sameAsDefault);
      if (!c.runsAs.empty()) {
        ASSERT_EQ(RunBounded(dir, ScratchAnswers({20}, "as", with(base, c.runsAs)), kHangGuardSeconds, program).status, 0);
        EXPECT_EQ(asked, take("as-0000020.rst2"));
        EXPECT_NE(asked, defaults);
      }
    }
  }
}

// Answers of a run from a restart and boundary file: output times, name, start 0, edits.
std::string RestartAnswers(const std::vector<int>& times, const std::string& name, const Edits& edits) {
  std::ostringstream a;
  a << "surface.rst2\nsurface.bnd\n" << times.size() << "\n";
  for (int t : times) a << t << "\n";
  a << name << "\n0\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

// What a diverging run leaves: the line that ends it, and the outputs of the years before
// `failing` whole (restart, RSU table, grid.xyz) and none of it or later.
void ExpectEndedBefore(const testkit::ScratchDir& dir, const RunResult& r, const std::string& name, int failing,
                       const std::string& start, const std::string& advice) {
  EXPECT_EQ(r.status, 1) << r.console;
  const std::vector<std::string> ended = LinesFrom(r.console, "  --- ERROR --- " + start);
  ASSERT_EQ(ended.size(), 1u) << r.console;
  EXPECT_NE(ended[0].find(") at node ("), std::string::npos) << ended[0];
  EXPECT_NE(ended[0].find(" by time " + std::to_string(failing) + " (t=" + std::to_string(failing) +
                          " from run start) with ModeSolver 1: " + advice),
            std::string::npos)
      << ended[0];
  EXPECT_EQ(r.console.find("Non-finite Area/Slope/Z_No"), std::string::npos) << r.console;
  for (int year = 1; year <= 5; ++year)
    for (const char* kind : {".rst2", ".rsu", ".grid.xyz"})
      EXPECT_EQ(std::filesystem::exists(dir.file(Numbered(name, year) + kind)), year < failing)
          << Numbered(name, year) << kind;
}

// The fixed step a diverging adaptive run advises, from its ending line, or "".
std::string AdvisedFixedStep(const std::string& console) {
  for (const std::string& line : LinesFrom(console, "  --- ERROR --- ")) {
    const std::string key = ": use a fixed TimeStep of ";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const std::size_t from = at + key.size();
    return line.substr(from, line.find(' ', from) - from);
  }
  return "";
}

// Runs made by `run(name, step)`, the first with `step`, each next with the fixed step the
// one before advised, while they diverge (at most five times): every diverging run ends with
// one ERROR line that advises a step ten times smaller than a fixed one that failed and says
// what follows should it diverge too; the last run must end, its year-`years` restart
// written. Returns the ERROR lines.
std::vector<std::string> FollowAdvice(const testkit::ScratchDir& dir, const std::string& prefix, std::string step,
                                      int years,
                                      const std::function<RunResult(const std::string&, const std::string&)>& run) {
  constexpr int kMostRungs = 5;
  std::vector<std::string> lines;
  std::string ladder = step;
  for (int rung = 0; rung <= kMostRungs; ++rung) {
    SCOPED_TRACE("steps " + ladder);
    const std::string name = prefix + std::to_string(rung);
    const RunResult r = run(name, step);
    if (r.status == 0) {
      EXPECT_TRUE(std::filesystem::exists(dir.file(Numbered(name, years) + ".rst2")));
      return lines;
    }
    EXPECT_EQ(r.status, 1) << r.console;
    const std::vector<std::string> line = LinesFrom(r.console, "  --- ERROR --- ");
    if (line.size() != 1) {
      ADD_FAILURE() << r.console;
      return lines;
    }
    lines.push_back(line[0]);
    const std::string next = AdvisedFixedStep(r.console);
    if (next.empty()) {
      ADD_FAILURE() << line[0];
      return lines;
    }
    // The bound (a millionth of a year) is the last rung: ten times smaller, or the bound.
    const bool bound = next == "1E-06";
    EXPECT_TRUE(line[0].ends_with(bound ? "; should it diverge too, no fixed TimeStep of at most 1000000 sub-steps a "
                                          "year is known to follow this surface (it would need 10000000)"
                                        : "; should it diverge too, a step ten times smaller again") ||
                line[0].ends_with("; should it diverge too, the bound itself, a fixed TimeStep of 1E-06 (1000000 "
                                  "sub-steps a year)"))
        << line[0];
    if (step != "0") {
      const double tenth = std::max(std::stod(step) / 10, 1e-6);
      EXPECT_NEAR(std::stod(next), tenth, tenth / 10) << line[0];
    }
    step = next;
    ladder += " " + step;
  }
  ADD_FAILURE() << "still diverging after the steps " << ladder;
  return lines;
}

// A plane of k x k nodes draining to one corner, `base` up at (2, 2), rising `rise` a node
// (half a unit unless given); the first row and column masked.
testkit::Surface Plane(int k, double base, double rise = 0.5) {
  testkit::Surface plane;
  plane.kx = plane.ky = k;
  plane.z.assign(static_cast<std::size_t>(k * k), 0.0);
  plane.active.assign(static_cast<std::size_t>(k * k), 1);
  for (int j = 1; j <= k; ++j)
    for (int i = 1; i <= k; ++i) {
      plane.z[plane.index(i, j)] = base + rise * ((i - 2) + (j - 2)) + 0.01 * ((7 * i + 13 * j) % 5);
      if (i == 1 || j == 1) plane.active[plane.index(i, j)] = 0;
    }
  return plane;
}

// A steep plane of 40 x 40 nodes a thousand metres up, under the explicit solver: the
// adaptive step measures the mean change against the mean elevation, follows a step too long
// for the channel at the corner (one sub-step a year, the blend lagging behind the count
// the surface asks for), and the surface diverges in year 4. The next year would need 10^8
// sub-steps; the run ends there instead (it never ended before), naming the node, before any
// output of the year, and advises a fixed step of a tenth of a year, and the ladder from it
// reaches a step that runs the five years.
TEST_F(LandrixRun, AdaptiveStepEndsADivergingRunBeforeTheYearsOutputs) {
  testkit::WriteSurfaceRestart(Plane(40, 1000.0), Path("surface.rst2"), Path("surface.bnd"));
  dir.write("landrix.setup", "OUTPUT AREASLOPEELEVATION YIELD ZCHANGE\nXYZ_FILE\nNO_THREADS 1\n");
  const auto edits = [](const std::string& step) {
    return Edits{{1, "5"}, {2, "5"}, {7, "1"}, {39, "1e-4"}, {43, step}};
  };
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    const std::string name = program == BothPrograms()[0] ? "cur" : "early";
    const RunResult r = RunBounded(dir, RestartAnswers({1, 2, 3, 4, 5}, name, edits("0")), kHangGuardSeconds, program);
    ExpectEndedBefore(dir, r, name, 4, "Adaptive step of ", "use a fixed TimeStep of 0.1 (10 sub-steps a year)");
    EXPECT_NE(r.console.find("sub-steps a year, above its bound of 1000000 (largest elevation change "),
              std::string::npos)
        << r.console;
    EXPECT_EQ(r.console.find("datum"), std::string::npos) << r.console;
    FollowAdvice(dir, "advised" + name, "0.1", 5, [&](const std::string& rung, const std::string& step) {
      return RunBounded(dir, RestartAnswers({5}, rung, edits(step)), kHangGuardSeconds, program);
    });
  }
}

// The adaptive step measures the change against the mean elevation (floored at 0.001): on a
// plane near or below its datum the count follows the datum, not the surface. Below it (1.5
// million sub-steps a year) the run ends at its start, naming that cause, and advises the
// ladder's first rung, a tenth of a year, which runs; a little above it (mean 0.1, 15000
// sub-steps) the run goes on and says so in its first year, which is also the one year of
// more than 10000 sub-steps said; well above it nothing is said. Both builds, the default
// step, an uplift of 0.2 a year.
TEST_F(LandrixRun, SurfaceNearItsDatumUnderTheAdaptiveStepIsSaidAndAdvisedAStepThatRuns) {
  const struct {
    const char* name;
    double base;   // the plane spans base to base + 8, its mean base + 4.02
    bool ends, noted, many;
  } cases[] = {{"below", -30.0, true, false, false},
               {"a little above", -3.92, false, true, true},
               {"well above", 1000.0, false, false, false}};
  const std::string note = "  --- WARNING --- Adaptive step (TimeStep <= 0) of ";
  const std::string cause = ": it measures the elevation change against the mean elevation, ";
  for (const char* program : BothPrograms())
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + program);
      testkit::WriteSurfaceRestart(Plane(10, c.base), Path("surface.rst2"), Path("surface.bnd"));
      const std::string name = "p" + std::to_string(&c - cases) + (program == BothPrograms()[0] ? "c" : "e");
      const Edits edits = {{1, "2"}, {2, "1"}, {46, "20"}};
      const RunResult r = RunBounded(dir, RestartAnswers({2}, name, edits), kHangGuardSeconds, program);
      const std::vector<std::string> notes = LinesFrom(r.console, note);
      const std::vector<std::string> ended = LinesFrom(r.console, "  --- ERROR --- ");
      if (c.ends) {
        EXPECT_EQ(r.status, 1) << r.console;
        ASSERT_EQ(ended.size(), 1u) << r.console;
        EXPECT_TRUE(notes.empty()) << r.console;
        EXPECT_TRUE(ended[0].starts_with("  --- ERROR --- Adaptive step of ")) << ended[0];
        EXPECT_NE(ended[0].find(cause), std::string::npos) << ended[0];
        EXPECT_NE(ended[0].find(" here, near or below the datum beside the surface's span of "), std::string::npos)
            << ended[0];
        EXPECT_NE(ended[0].find(" by time 0 (t=0 from run start) "), std::string::npos) << ended[0];
        EXPECT_TRUE(ended[0].ends_with(": use a fixed TimeStep of 0.1 (10 sub-steps a year), or lift the surface "
                                       "above its datum; should it diverge too, a step ten times smaller again"))
            << ended[0];
        EXPECT_FALSE(Exists(Numbered(name, 2) + ".rst2"));
        Edits fixed = edits;
        fixed.push_back({43, "0.1"});
        const RunResult advised = RunBounded(dir, RestartAnswers({2}, name, fixed), kHangGuardSeconds, program);
        EXPECT_EQ(advised.status, 0) << advised.console;
        EXPECT_TRUE(Exists(Numbered(name, 2) + ".rst2"));
        continue;
      }
      EXPECT_EQ(r.status, 0) << r.console;
      EXPECT_TRUE(ended.empty()) << r.console;
      EXPECT_TRUE(Exists(Numbered(name, 2) + ".rst2"));
      if (!c.noted) {
        EXPECT_TRUE(notes.empty()) << r.console;
        continue;
      }
      ASSERT_EQ(notes.size(), 1u) << r.console;   // the first year's, which is also the first of many
      EXPECT_NE(notes[0].find(" sub-steps a year at time 1"), std::string::npos) << notes[0];
      EXPECT_EQ(notes[0].find(", more than 10000 (said once a run)") != std::string::npos, c.many) << notes[0];
      EXPECT_NE(notes[0].find(cause), std::string::npos) << notes[0];
      EXPECT_NE(notes[0].find("; a fixed TimeStep does not depend on the datum, nor does the surface lifted above "
                              "it: for example a fixed TimeStep of 0.1 (10 sub-steps a year), should it diverge, a step ten "
                              "times smaller again"),
                std::string::npos)
          << notes[0];
    }
}

// A cone of k x k nodes, `top` high at its centre and falling `drop` a node, on a base of 1 m;
// the first row and column masked.
testkit::Surface Cone(int k, double top, double drop) {
  testkit::Surface cone = Plane(k, 0.0, 0.0);
  const double centre = (k + 2) / 2.0;
  for (int j = 1; j <= k; ++j)
    for (int i = 1; i <= k; ++i)
      cone.z[cone.index(i, j)] = std::max(1.0, top - drop * std::hypot(i - centre, j - centre)) +
                                 0.01 * ((7 * i + 13 * j) % 5);
  return cone;
}

// A surface a run cannot follow: a plane (k x k nodes from `base`, rising `rise` a node), a
// cone (k x k nodes, `base` high, falling `rise` a node), a fixture DEM (cropped where `crop`
// gives a width), each lowered by `lower`, or the generated surface of a run without
// restart file; the parameter edits (RunTime first), the step that fails on it (the adaptive
// one unless given), and whether the failing line may name the datum.
enum class Shape { Plane, Cone, Dem, Generated };
struct DivergingSurface {
  const char* name;
  Shape shape = Shape::Plane;
  int k = 20;
  double base = 1000.0, rise = 0.5;
  const char* dem = nullptr;
  std::array<int, 4> crop{};
  double lower = 0.0;
  Edits edits;
  const char* failing = "0";
  bool datum = false;
  bool heavy = false;   // minutes under the sanitizers, which add nothing to a numerical ladder
  const char* firstEnd = nullptr;   // what the first ERROR line says from its year on, where a row pins it
};
void PrintTo(const DivergingSurface& c, std::ostream* os) { *os << c.name; }

class DivergingRunAdvice : public LandrixRun, public ::testing::WithParamInterface<DivergingSurface> {};

// The advice of a diverging run followed literally, and again while the run diverges: every
// rung names a fixed step ten times smaller than the one that failed, or the bound itself
// where ten times would pass it (never the adaptive step, nor a step beyond the bound), says
// what follows should it diverge too, and the ladder reaches a run that ends within a few
// rungs. The cases the users met: fixed whole-year steps under solvers whose adaptive count
// is far above what a fixed step needs (0, 4, 6), the explicit solver, on which a fixed step
// of ten times the adaptive count diverges again, and at 9.9E-06 (101010 sub-steps a year)
// is advised the bound, 1E-06, which runs; an adaptive run refused at its start (a tenth of a
// year, then ten times smaller twice); surfaces near or below their datum under solvers 0, 4
// and 8, whose inflated counts set no rung: refused at their start they are advised a tenth
// of a year. An adaptive run that passes its bound after its start is advised a tenth of a
// year too, not ten times its last year's count: a 12 x 12 crop of hugo_site, its mean 11 m
// above its datum (span 18 m), under ModeSolver 4 with b1 5 runs its first year at 332050
// sub-steps, and 0.1, then 0.01 runs the five years in a fraction of a second (ten times the
// count, the bound, would take minutes); a surface that erodes down to its datum in year 314,
// or a plane sinking to it in year 2, is told so and advised the same rung (never the step
// measured against the span). The datum is judged from the surface the failing year started
// with: the predictor-only plane's diverged surface, whose wild nodes drag its mean to
// -4989 m, would name it. Both builds.
TEST_P(DivergingRunAdvice, AdviceFollowedLiterallyAndAgainReachesARunThatEnds) {
  const DivergingSurface& c = GetParam();
#ifdef LANDRIX_SANITIZED_BUILD
  if (c.heavy) GTEST_SKIP() << "a long run, made in the plain build";
#endif
  const bool scratch = c.shape == Shape::Generated;
  testkit::Surface surface =
      c.shape == Shape::Cone ? Cone(c.k, c.base, c.rise) : Plane(scratch ? 2 : c.k, c.base, c.rise);
  if (c.shape == Shape::Dem) {
    const std::filesystem::path dem = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / c.dem;
    if (!std::filesystem::exists(dem)) GTEST_SKIP() << "no fixture " << dem;
    const testkit::AsciiDem whole = testkit::ReadAsciiDem(dem.string());
    surface = testkit::SurfaceOfDem(c.crop[2] == 0 ? whole
                                                   : testkit::CropDem(whole, c.crop[0], c.crop[1], c.crop[2], c.crop[3]));
  }
  for (std::size_t n = 0; n < surface.z.size(); ++n)
    if (surface.active[n] != 0) surface.z[n] -= c.lower;
  if (!scratch) testkit::WriteSurfaceRestart(surface, Path("surface.rst2"), Path("surface.bnd"));
  const int years = std::stoi(c.edits.front().second);
  const auto answers = [&](const std::string& name, const std::string& step) {
    Edits edits = c.edits;
    edits.push_back({43, step});
    return scratch ? ScratchAnswers({years}, name, edits) : RestartAnswers({years}, name, edits);
  };
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    std::vector<std::string> datumNotes;   // the first run's notes of a count the datum set
    const std::vector<std::string> lines = FollowAdvice(
        dir, program == BothPrograms()[0] ? "c" : "e", c.failing, years, [&](const std::string& name, const std::string& step) {
          RunResult r = RunBounded(dir, answers(name, step), kHangGuardSeconds, program);
          if (step == c.failing)
            for (const std::string& note : LinesFrom(r.console, "  --- WARNING --- Adaptive step (TimeStep <= 0) of "))
              if (note.find("datum") != std::string::npos) datumNotes.push_back(note);
          return r;
        });
    ASSERT_FALSE(lines.empty());   // the first step diverges
    for (std::size_t k = 0; k < lines.size(); ++k)
      EXPECT_EQ(lines[k].find("datum") != std::string::npos, c.datum && k == 0) << lines[k];
    // An adaptive run past its bound, at its start or after it, gets the ladder's first rung
    // whatever its last year ran with and whatever the step measured without the datum.
    if (std::string(c.failing) == "0" && lines[0].starts_with("  --- ERROR --- Adaptive step of ")) {
      EXPECT_NE(lines[0].find(c.datum ? ": use a fixed TimeStep of 0.1 (10 sub-steps a year), or lift the surface above "
                                        "its datum; should it diverge too, a step ten times smaller again"
                                      : ": use a fixed TimeStep of 0.1 (10 sub-steps a year); should it diverge too, a "
                                        "step ten times smaller again"),
                std::string::npos)
          << lines[0];
    }
    // The note of a year whose count the datum set names the step the run is advised once
    // its count passes the bound.
    if (lines[0].starts_with("  --- ERROR --- Adaptive step of ")) {
      for (const std::string& note : datumNotes)
        EXPECT_NE(note.find("for example a fixed TimeStep of " + AdvisedFixedStep(lines[0]) + " ("), std::string::npos)
            << note << "\n" << lines[0];
    }
    if (c.datum && c.firstEnd != nullptr) {
      EXPECT_FALSE(datumNotes.empty());
    }
    if (c.firstEnd != nullptr) {
      EXPECT_NE(lines[0].find(c.firstEnd), std::string::npos) << lines[0];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, DivergingRunAdvice,
    ::testing::Values(
        DivergingSurface{"ExplicitPlane", Shape::Plane, 20, 1000.0, 0.5, nullptr, {}, 0.0,
                         {{1, "5"}, {2, "5"}, {7, "1"}, {39, "1e-3"}}},
        DivergingSurface{"PredictorOnlyPlane", Shape::Plane, 20, 1000.0, 0.5, nullptr, {}, 0.0,
                         {{1, "5"}, {2, "5"}, {7, "6"}, {39, "1e-3"}}},
        DivergingSurface{"FlatBelowDatum", Shape::Plane, 10, -20.0, 0.01, nullptr, {}, 0.0,
                         {{1, "2"}, {2, "2"}, {46, "20"}}, "0", true},
        DivergingSurface{"HugoCrop", Shape::Dem, 0, 0, 0, "hugo_site.asc", {30, 15, 24, 20}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "6"}}},
        DivergingSurface{"HugoCropStrong", Shape::Dem, 0, 0, 0, "hugo_site.asc", {30, 15, 24, 20}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "6"}, {39, "0.05"}}},
        DivergingSurface{"HugoCropExplicit", Shape::Dem, 0, 0, 0, "hugo_site.asc", {30, 15, 24, 20}, 0.0,
                         {{1, "5"}, {2, "5"}, {7, "1"}, {39, "0.5"}}, "0", false, true},
        DivergingSurface{"HugoCropReachingItsDatum", Shape::Dem, 0, 0, 0, "hugo_site.asc", {30, 15, 24, 20}, 1675.0,
                         {{1, "400"}, {2, "400"}}, "0", true, true, " by time 314 (t=314 from run start) "},
        DivergingSurface{"HugoCropPastItsBound", Shape::Dem, 0, 0, 0, "hugo_site.asc", {46, 29, 12, 12}, 1670.0,
                         {{1, "5"}, {2, "5"}, {7, "4"}, {39, "5"}}, "0", false, true,
                         " by time 1 (t=1 from run start) "},
        DivergingSurface{"HugoSiteBelowItsDatum", Shape::Dem, 0, 0, 0, "hugo_site.asc", {}, 1690.0,
                         {{1, "10"}, {2, "10"}}, "0", true},
        DivergingSurface{"WestBijouCrop", Shape::Dem, 0, 0, 0, "west_bijou_gully.asc", {10, 30, 26, 36}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "6"}, {39, "0.01"}}},
        DivergingSurface{"ConeRefusedAtStart", Shape::Cone, 40, 400.0, 8.0, nullptr, {}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "0"}, {39, "50"}}},
        DivergingSurface{"ExplicitPlaneFixed", Shape::Plane, 20, 1000.0, 0.5, nullptr, {}, 0.0,
                         {{1, "5"}, {2, "5"}, {7, "1"}, {39, "1e-3"}}, "1"},
        DivergingSurface{"PredictorOnlyPlaneFixed", Shape::Plane, 20, 1000.0, 0.5, nullptr, {}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "6"}, {39, "1e-2"}}, "0.5"},
        DivergingSurface{"ConeFixed", Shape::Cone, 40, 400.0, 8.0, nullptr, {}, 0.0,
                         {{1, "12"}, {2, "12"}, {7, "0"}, {39, "0.5"}}, "1"},
        DivergingSurface{"GeneratedFixed", Shape::Generated, 0, 0, 0, nullptr, {}, 0.0,
                         {{1, "3"}, {2, "3"}, {5, "1"}, {7, "0"}, {39, "50"}}, "1"},
        DivergingSurface{"GeneratedPredictorOnlyFixed", Shape::Generated, 0, 0, 0, nullptr, {}, 0.0,
                         {{1, "12"}, {2, "12"}, {5, "1"}, {7, "6"}}, "1"},
        DivergingSurface{"FlatBelowDatumFixed", Shape::Plane, 10, -20.0, 0.01, nullptr, {}, 0.0,
                         {{1, "12"}, {2, "12"}, {39, "50"}}, "1"},
        DivergingSurface{"HugoCropExplicitFixed", Shape::Dem, 0, 0, 0, "hugo_site.asc", {30, 15, 24, 20}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "1"}, {39, "0.5"}}, "1"},
        DivergingSurface{"WestBijouCropFixed", Shape::Dem, 0, 0, 0, "west_bijou_gully.asc", {10, 30, 26, 36}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "6"}, {39, "0.01"}}, "0.005"},
        DivergingSurface{"WestBijouFixed", Shape::Dem, 0, 0, 0, "west_bijou_gully.asc", {}, 0.0,
                         {{1, "5"}, {2, "5"}, {7, "1"}, {39, "1e-5"}}, "1"},
        DivergingSurface{"ExplicitPlaneAtTheBound", Shape::Plane, 6, 1000.0, 0.5, nullptr, {}, 0.0,
                         {{1, "1"}, {2, "1"}, {7, "1"}, {39, "5000"}}, "9.9E-06", false, true},
        DivergingSurface{"ConeBelowDatumStrong", Shape::Cone, 30, 35.0, 17.0, nullptr, {}, 15.0,
                         {{1, "3"}, {2, "3"}, {7, "4"}, {39, "50"}}, "0", true},
        DivergingSurface{"ConeBelowDatum", Shape::Cone, 30, 35.0, 17.0, nullptr, {}, 15.0,
                         {{1, "3"}, {2, "3"}, {7, "4"}}, "0", true},
        DivergingSurface{"ConeBelowDatumSolver0", Shape::Cone, 30, 35.0, 17.0, nullptr, {}, 15.0,
                         {{1, "3"}, {2, "3"}, {7, "0"}, {39, "5"}}, "0", true},
        DivergingSurface{"PlaneThroughDatum", Shape::Plane, 31, -15.0, 0.5, nullptr, {}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "0"}, {39, "5"}}, "0", true},
        DivergingSurface{"PlaneThroughDatumSolver8", Shape::Plane, 31, -15.0, 0.5, nullptr, {}, 0.0,
                         {{1, "3"}, {2, "3"}, {7, "8"}, {39, "50"}}, "0", true},
        DivergingSurface{"PlaneSinkingToItsDatum", Shape::Plane, 6, -1.0, 1.0, nullptr, {}, 0.0,
                         {{1, "5"}, {2, "5"}, {46, "-300"}}, "0", true, false, " by time 2 (t=2 from run start) "}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's round trip on the test kit's conversion of west_bijou_gully (the explicit solver,
// b1 1e-5): a whole-year step diverges in year 4, whose restart no reader can hold, and the
// run ends advising a fixed step of a tenth of a year, year 3 written whole (its RSU table
// with the area-slope-elevation number noted where the mean upstream elevation fell below 0).
// The adaptive step, one sub-step a year behind the count the surface asks for, ends the run
// in year 3, before its outputs, advising a tenth of a year too; that step runs the five years.
TEST_F(LandrixRun, RealCatchmentDivergingRunEndsWithAdviceThatRuns) {
  const std::filesystem::path dem = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / "west_bijou_gully.asc";
  if (!std::filesystem::exists(dem)) GTEST_SKIP() << "no fixture " << dem;
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(testkit::ReadAsciiDem(dem.string())), Path("surface.rst2"),
                               Path("surface.bnd"));
  dir.write("landrix.setup", "OUTPUT AREASLOPEELEVATION YIELD\nXYZ_FILE\nNO_THREADS 1\n");
  const auto edits = [](const std::string& step) {
    return Edits{{1, "5"}, {2, "1"}, {7, "1"}, {39, "1e-5"}, {43, step}};
  };
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    const std::string tag = program == BothPrograms()[0] ? "c" : "e";
    const RunResult whole = RunBounded(dir, RestartAnswers({1, 2, 3, 4, 5}, "whole" + tag, edits("1")),
                                       kHangGuardSeconds, program);
    ExpectEndedBefore(dir, whole, "whole" + tag, 4, "Elevation ", "use a fixed TimeStep of 0.1 (10 sub-steps a year)");
    EXPECT_EQ(LinesFrom(whole.console, "  --- WARNING --- Area/Slope/Z_No has no finite value at ").size(), 1u)
        << whole.console;

    const RunResult adaptive = RunBounded(dir, RestartAnswers({1, 2, 3, 4, 5}, "adaptive" + tag, edits("0")),
                                          kHangGuardSeconds, program);
    ExpectEndedBefore(dir, adaptive, "adaptive" + tag, 3, "Adaptive step of ",
                      "use a fixed TimeStep of 0.1 (10 sub-steps a year)");

    const RunResult advised = RunBounded(dir, RestartAnswers({1, 2, 3, 4, 5}, "advised" + tag, edits("0.1")),
                                         kHangGuardSeconds, program);
    ASSERT_EQ(advised.status, 0) << advised.console;
    EXPECT_TRUE(Exists(Numbered("advised" + tag, 5) + ".rsu"));
  }
}

}  // namespace
