#include <array>
#include <cctype>
#include <cmath>
#include <functional>

#include "build_profile.h"
#include "exponent_scale.h"
#include "layer_fixture.h"
#include "restart_write.h"

namespace landrix::testing {
namespace {

// A name as a LAYER line's values give it: upper-cased.
std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

class LayerFileTest : public LayerTest {
 protected:
  LayerFileTest() {
    int status = 0;
    LAYER_INIT(status);
  }
  // Writes a LAYER file (header and three ignored lines, then the body) and reads it.
  void Read(const std::string& body, const std::string& header = "LANDRIX layer model") {
    const std::string path = dir.write("layers.txt", header + "\nLAYER CAPPING 5\n\n\n" + body);
    params.name(pn::Layers) = rio::fixed(path, 80);
    LayerModelFileReader(params, Z, window);
  }
  std::string Name() const { return dir.file("layers.txt"); }
  // A text restart file of kx by ky nodes at elevation 12, but (4, 3) at 9.75.
  void WriteDem(const std::string& name, int kx, int ky) {
    ModelGrids g;
    g.nx = kx + 1;
    g.ny = ky + 1;
    for (auto* d : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth}) d->allocate(1, g.nx, 1, g.ny);
    for (auto* n : {&g.Direct, &g.Region, &g.Domain}) n->allocate(1, g.nx, 1, g.ny);
    g.Z.fill(12.0);
    g.Z(4, 3) = 9.75;
    ParameterBlock p = DefaultParameters();
    p.i(pn::Domain_X) = kx;
    p.i(pn::Domain_Y) = ky;
    WriteRST2(g, dir.file(name), FixedPoints{}, p, {});
  }
  // The run's grid is the fixture's 5 by 4 (nodes 1..4 by 1..3 of the model).
  void GridOfFourByThree() {
    params.i(pn::Domain_X) = 4;
    params.i(pn::Domain_Y) = 3;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> warned;
    for (const std::string& l : ConsoleLines())
      if (l.find("--- WARNING ---") != std::string::npos) warned.push_back(l);
    return warned;
  }
};

TEST_F(LayerFileTest, CommandsChangeLaterLayersOnly) {
  Read("# comment\nLAYER EROSION RELATIVE 2 1 1\n  layer thick 0.5\nERODIBILITY REL 2 a.rgn\n"
       "LAYER Z 12.0\nLAYER CAPPING 0.3\nUPLIFT REL 2 a.rgn\n");
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      ASSERT_EQ(Bases(i, j), (std::vector<double>{10.0 - 0.3, kNoBase}));
      EXPECT_EQ(Get(202, i, j, 1), 2.0 * double(0.0002f));
      EXPECT_EQ(Get(203, i, j, 1), 0.5);
      EXPECT_EQ(Get(202, i, j, 2), double(0.0002f));   // the first layer keeps the parameter
      EXPECT_EQ(LayerState().Flow(i, j)[slot::b1], 2.0 * double(0.0002f));
    }
  double thick = 0.0;
  int status = 0;
  LayerGetParameter(1, thick, status);
  EXPECT_EQ(thick, double(0.5f));
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{
                                " -- Reading Layer Data",
                                " found some LAYER erodibility commands ... did not do anything with them",
                                " -- END of LAYER input"}));
}

// A base given below layers that already lie under the surface goes beneath them: the
// stacks stay ordered after every command of the file.
TEST_F(LayerFileTest, StacksStayOrderedAfterEveryCommand) {
  Z(3, 2) = 4.0;   // below the Z command's base: left alone there
  Z(4, 3) = 5.2;
  const std::vector<std::string> commands = {"LAYER THICKNESS 0.5",         "LAYER CAPPING 0.3",
                                             "LAYER ERODIBILITY RELATIVE 0.5", "LAYER Z 5.0",
                                             "LAYER DETACHMENT ON",         "LAYER DETACHMENT ABSOLUTE 0.7",
                                             "LAYER CAPPING 0.1"};
  std::string body;
  for (const std::string& command : commands) {
    body += command + "\n";
    LayerStartRun();
    Read(body);
    for (int j = window.j1; j <= window.j2; ++j)
      for (int i = window.i1; i <= window.i2; ++i) {
        const std::vector<double> b = Bases(i, j);
        for (std::size_t k = 1; k < b.size(); ++k) EXPECT_GT(b[k - 1], b[k]) << command << " at " << i << "," << j;
      }
  }
  // Z 5.0 makes the top layer reach down to 5.0, in place of the capping above it; the
  // capping under a surface at 5.2 stays beneath.
  const auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t k = 0; k < got.size(); ++k)
      if (std::fabs(got[k] - want[k]) > 1e-6) return false;
    return true;
  };
  EXPECT_TRUE(near(Bases(2, 2), {9.9, 5.0, kNoBase}));
  EXPECT_TRUE(near(Bases(3, 2), {3.9, 3.7, kNoBase}));
  EXPECT_TRUE(near(Bases(4, 3), {5.1, 5.0, 4.9, kNoBase}));
}

TEST_F(LayerFileTest, MasksScalesAndDetachment) {
  Program().scale[pn::b1 - 21] = 4.0;
  Read("LAYER REGION_CLIP 2 3 2 2\nLAYER CAPPING 1\nLAYER REGION_ACTIVE OFF\nLAYER DETACHMENT ON\n"
       "LAYER DETACHMENT ABS 0.3\nLAYER ERODIBILITY ABS 0.004\nLAYER CAPPING 0.5\nLAYER REGION_ACTIVE ON\n"
       "LAYER CAPPING 0.1\n");
  // The clip mask stays read: switched on again, it selects its nodes once more.
  EXPECT_EQ(Bases(2, 2), (std::vector<double>{9.9, 9.5, 9.0, kNoBase}));
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.9, 9.5, 9.0, kNoBase}));
  EXPECT_EQ(Bases(4, 2), (std::vector<double>{9.5, kNoBase}));
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{9.5, kNoBase}));
  EXPECT_EQ(Get(202, 4, 3, 1), 0.001);
  EXPECT_EQ(Get(210, 4, 3, 1), double(0.3f));
  EXPECT_EQ(Get(210, 2, 2, 3), 1.0);   // inserted before the DETACHMENT lines
  bool detach = false;
  int status = 0;
  LayerGetMode(3, detach, status);
  EXPECT_TRUE(detach);
  EXPECT_FALSE(LayerState().mask.allocated());   // freed at the end of the file
}

TEST_F(LayerFileTest, RegionMaskFileFoundByAnyCaseOverTheWholeGrid) {
  dir.write("Mask.rgn", "mask\n\n\n\n4 3\n....\n..1.\n...a\n");
  window = {3, 4, 2, 3};   // as a boundary file's catchment box
  Read("LAYER REGION_MASK " + dir.file("Mask.rgn") + "\nLAYER CAPPING 1\n");
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(Bases(4, 2), (std::vector<double>{kNoBase}));
  EXPECT_EQ(Bases(3, 3), (std::vector<double>{kNoBase}));
}

TEST_F(LayerFileTest, BilinearAndDem) {
  GridOfFourByThree();
  WriteDem("other.rst2", 4, 3);
  Read("LAYER BILINEAR 2 4 2 3 9 8 7 6\nLAYER DEM 0.5 " + dir.file("other.rst2") + "\n");
  EXPECT_EQ(Bases(2, 2), (std::vector<double>{9.0, kNoBase}));   // the DEM base lies above the surface
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{8.5, kNoBase}));
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{7.0, kNoBase}));
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{9.25, 6.0, kNoBase}));
}

// A DEM file is a restart file of the run's grid, read whole: one of another size, or one that
// cannot be read, ends the run naming the LAYER file, the line and the DEM file.
TEST_F(LayerFileTest, DemFileOfAnotherSizeOrUnreadableEndsTheRun) {
  GridOfFourByThree();
  WriteDem("small.rst2", 3, 3);
  WriteDem("large.rst2", 5, 4);
  WriteDem("whole.rst2", 4, 3);
  const std::string whole = testkit::ReadFile(dir.file("whole.rst2"));
  dir.write("short.rst2", whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1));   // its last node left out
  dir.write("part.rgn", "REGIONS\n\n\n\n4 3\n....\n.11.\n....\n");
  dir.write("bad.rst2", "LANDRIX  8.32\n1 2 x\n");
  const struct {
    std::string file, why;
  } cases[] = {
      {"small.rst2", "has 3 x 3 nodes, not the model's grid (4 x 3): a DEM file is a restart file of the run's grid"},
      {"large.rst2", "has 5 x 4 nodes, not the model's grid (4 x 3): a DEM file is a restart file of the run's grid"},
      {"short.rst2", "cannot be read: Premature end of RST2 file"},
      {"part.rgn", "cannot be read: " + Upper(dir.file("part.rgn")) + " is not a supported restart file"},
      {"bad.rst2", "cannot be read: Error reading RST2 file"},
  };
  for (const auto& c : cases) {
    LayerStartRun();
    console.clear();
    const std::string line = "LAYER DEM 0.5 " + dir.file(c.file);
    EXPECT_EQ(ExitStatus([&] { Read(line + "\n"); }), 1) << c.file;
    EXPECT_TRUE(Errored("Line 5 of " + Name() + ", \"" + line + "\", cannot be carried out: its DEM restart file " +
                        Upper(dir.file(c.file)) + " " + c.why))
        << console;
    EXPECT_EQ(testkit::Occurrences(console, "--- ERROR ---"), 1) << console;
  }
}

TEST_F(LayerFileTest, Tracers) {
  Read("LAYER NUMBER_TRACERS 1\nLAYER TRACER_1 0.4\nLAYER NUMBER_TRACERS 2\nLAYER CAPPING 0.2\n");
  EXPECT_EQ(LayerState().NumberTracers, 2);
  EXPECT_EQ(Get(211, 3, 3, 1), 0.4);
  EXPECT_EQ(Get(212, 3, 3, 1), 0.0);
  EXPECT_EQ(Get(211, 3, 3, 2), 0.0);
}

// A LAYER line the reader cannot carry out ends the run at that line, whatever it is.
TEST_F(LayerFileTest, LinesTheReaderCannotCarryOutEndTheRun) {
  const std::string values = " command is missing, unreadable or out of range";
  const struct {
    std::string line, why;
  } cases[] = {
      {"LAYER BOGUS 1", "BOGUS is no LAYER command (EROSION, ERODIBILITY, RUNOFF, ANGLE_OF_REPOSE, CREEP, "
                        "REGION_MASK, REGION_ACTIVE, CAPPING, Z, BILINEAR, BILINEAR_CLAMPED, DEM, THICKNESS, "
                        "DETACHMENT, REGION_CLIP, TRACER_1, TRACER_2, TRACER_3, TRACER_4, TRACER_5, NUMBER_TRACERS)"},
      {"LAYER TRACER 1", "TRACER fits more than one LAYER command (TRACER_1, TRACER_2, TRACER_3, TRACER_4, TRACER_5)"},
      {"LAYER", "a LAYER command is missing (EROSION, ERODIBILITY, RUNOFF, ANGLE_OF_REPOSE, CREEP, REGION_MASK, "
                "REGION_ACTIVE, CAPPING, Z, BILINEAR, BILINEAR_CLAMPED, DEM, THICKNESS, DETACHMENT, REGION_CLIP, "
                "TRACER_1, TRACER_2, TRACER_3, TRACER_4, TRACER_5, NUMBER_TRACERS)"},
      {"LAYER DETACHMENT OFF", "a mode, value or name of its LAYER DETACHMENT" + values},
      {"LAYER CAPPING", "a mode, value or name of its LAYER CAPPING" + values},
      {"LAYER CAPPING x", "a mode, value or name of its LAYER CAPPING" + values},
      {"LAYER CAPPING /", "a mode, value or name of its LAYER CAPPING" + values},
      {"LAYER REGION_CLIP 0 3 2 2", "a mode, value or name of its LAYER REGION_CLIP" + values},
      {"LAYER REGION_CLIP 2 3 2", "a mode, value or name of its LAYER REGION_CLIP" + values},
      {"LAYER BILINEAR 2 2 2 3 1 1 1 1", "a mode, value or name of its LAYER BILINEAR" + values},
      {"LAYER EROSION ON 1 1 1", "a mode, value or name of its LAYER EROSION" + values},
      {"LAYER EROSION REL 2 1", "a mode, value or name of its LAYER EROSION" + values},
      {"LAYER REGION_ACTIVE DEFAULT", "a mode, value or name of its LAYER REGION_ACTIVE" + values},
      {"LAYER NUMBER_TRACERS 99999999999", "a mode, value or name of its LAYER NUMBER_TRACERS" + values},
      {"LAYER REGION_MASK", "a mode, value or name of its LAYER REGION_MASK" + values},
      {"LAYER DEM 0.5", "a mode, value or name of its LAYER DEM" + values},
      {"LAYER CAPPING 0.5 0.7", "it holds more than its LAYER CAPPING command reads"},
      {"LAYER TRACER_2 0.7", "tracer 2 is not modelled: LAYER NUMBER_TRACERS, before the TRACER lines, gives 0"},
      {"LAYER NUMBER_TRACERS 4", "at most 2 tracers are modelled"},
      {"LAYER ERODIBILITY RELATIVE 2 1 1", "it holds more than its LAYER ERODIBILITY command reads"},
      // A window that ends before it starts would select no node for the lines after it.
      {"LAYER REGION_CLIP 3 2 2 2", "its window ends (i2 = 2) before it starts (i1 = 3), so it would select no node; "
                                    "the line reads i1 i2 j1 j2"},
      {"LAYER REGION_CLIP 2 3 3 2", "its window ends (j2 = 2) before it starts (j1 = 3), so it would select no node; "
                                    "the line reads i1 i2 j1 j2"},
      // A negative thickness builds no layer or an inverted one; the DEM's before its file is looked for.
      {"LAYER CAPPING -0.3", "its thickness, -0.3, is negative: a layer is 0 or more thick"},
      {"LAYER THICKNESS -1", "its thickness, -1.0, is negative: a layer is 0 or more thick"},
      {"LAYER DEM -0.5 none.rst2", "its thickness, -0.5, is negative: a layer is 0 or more thick"},
  };
  for (const auto& c : cases) {
    LayerStartRun();
    console.clear();
    EXPECT_EQ(ExitStatus([&] { Read("LAYER THICKNESS 0.5\n" + c.line + "\n"); }), 1) << c.line;
    EXPECT_TRUE(Errored("Line 6 of " + Name() + ", \"" + c.line + "\", cannot be carried out: " + c.why)) << console;
  }
  // A NaN or infinite value is said as such.
  for (const std::string line : {"LAYER CAPPING nan", "LAYER ERODIBILITY ABSOLUTE inf", "LAYER Z -Infinity",
                                 "LAYER BILINEAR 2 4 2 3 1 1 nan 1", "LAYER DETACHMENT ABS NaN", "LAYER TRACER_1 inf"}) {
    LayerStartRun();
    console.clear();
    EXPECT_EQ(ExitStatus([&] { Read("LAYER NUMBER_TRACERS 1\n" + line + "\n"); }), 1) << line;
    EXPECT_TRUE(Errored("Non-finite value (NaN or Infinity) in " + Name() + ": line 6, \"" + line + "\"")) << console;
  }
}

// The run takes only b1 of the layers' material: a line giving the layers another m1, n1,
// b3, m3, s0max or dZ than the parameters the run takes is said, once a line, and carried out.
TEST_F(LayerFileTest, MaterialValuesTheRunDoesNotTakeAreSaid) {
  const std::string instead = ": the run takes only b1 from the layers, and its ";
  const auto said = [&](int line, const std::string& text, const std::string& given, const std::string& taken) {
    return "  --- WARNING --- Line " + std::to_string(line) + " of " + Name() + ", \"" + text + "\", gives the layers " +
           given + instead + taken + " instead";
  };
  const struct {
    std::string body;
    std::vector<std::string> warned;
  } cases[] = {
      {"LAYER EROSION ABSOLUTE 0.05 1.5 2.0\nLAYER CAPPING 1\n",
       {said(5, "LAYER EROSION ABSOLUTE 0.05 1.5 2.0", "m1 = 1.5, n1 = 2.0", "parameters m1 = 0.5, n1 = 1.0")}},
      {"LAYER EROSION ABS 0.05 0.5 3\nLAYER RUNOFF REL 2 1\nLAYER ANGLE_OF_REPOSE ABSOLUTE 0.6\nLAYER CREEP ABS 0\n",
       {said(5, "LAYER EROSION ABS 0.05 0.5 3", "n1 = 3.0", "parameter n1 = 1.0"),
        said(6, "LAYER RUNOFF REL 2 1", "b3 = 3.0", "parameter b3 = 1.5"),
        said(7, "LAYER ANGLE_OF_REPOSE ABSOLUTE 0.6", "s0max = 0.6", "parameter s0max = 0.7"),
        said(8, "LAYER CREEP ABS 0", "dZ = 0.0", "parameter dZ = 0.01")}},
      // A RELATIVE factor of 1 gives no value; DEFAULT gives the parameters'.
      {"LAYER EROSION ABSOLUTE 0.05 1.5 1\nLAYER EROSION RELATIVE 2 1 1\nLAYER EROSION DEFAULT\n",
       {said(5, "LAYER EROSION ABSOLUTE 0.05 1.5 1", "m1 = 1.5", "parameter m1 = 0.5")}},
      // b1 is taken; values that are the parameters' (0.7 is s0max to single precision) are not said.
      {"LAYER ERODIBILITY ABSOLUTE 0.05\nLAYER EROSION REL 3 1 1\nLAYER EROSION ABS 0.1 0.5 1\n"
       "LAYER RUNOFF ABS 1.5 0.25\nLAYER ANGLE_OF_REPOSE ABS 0.7\nLAYER CREEP RELATIVE 1\nLAYER RUNOFF DEFAULT\n",
       {}},
  };
  for (const auto& c : cases) {
    LayerStartRun();
    console.clear();
    Read(c.body);
    EXPECT_EQ(Warnings(), c.warned) << c.body;
    EXPECT_TRUE(ConsoleHas(" -- END of LAYER input")) << c.body;
  }
  // The line is carried out all the same: layers made after it carry its values.
  LayerStartRun();
  Read("LAYER EROSION ABSOLUTE 0.05 1.5 2.0\nLAYER CAPPING 1\n");
  EXPECT_EQ(Get(203, 3, 3, 1), 1.5);
  EXPECT_EQ(Get(204, 3, 3, 1), 2.0);
}

// In physical coordinates the line's values are compared with the run's in the same units.
TEST_F(LayerFileTest, PhysicalCoordinatesCompareInTheFilesUnits) {
  Program().scale[pn::dZ - 21] = 2.0;      // GridXY 2
  Program().scale[pn::s0max - 21] = 0.5;
  params.r(pn::dZ) = 0.25;                 // 0.5 as given
  params.r(pn::s0max) = 1.5;               // 0.75 as given
  Read("LAYER CREEP ABSOLUTE 0.5\nLAYER ANGLE_OF_REPOSE ABSOLUTE 0.75\nLAYER CREEP ABSOLUTE 0.25\n"
       "LAYER CREEP RELATIVE 4\n");
  const std::string instead = "\", gives the layers dZ = ";
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                        "  --- WARNING --- Line 7 of " + Name() + ", \"LAYER CREEP ABSOLUTE 0.25" + instead +
                            "0.25: the run takes only b1 from the layers, and its parameter dZ = 0.5 instead",
                        "  --- WARNING --- Line 8 of " + Name() + ", \"LAYER CREEP RELATIVE 4" + instead +
                            "1.0: the run takes only b1 from the layers, and its parameter dZ = 0.5 instead"}));
}

// Values read as the model holds its parameters: the shortest text of their single-precision
// value.
TEST_F(LayerFileTest, WarningsGiveShortValuesAndWhatTheRunTakes) {
  const auto said = [&](int line, const std::string& text, const std::string& rest) {
    return "  --- WARNING --- Line " + std::to_string(line) + " of " + Name() + ", \"" + text +
           "\", gives the layers " + rest;
  };
  params.r(pn::m3) = double(0.8f);
  params.r(pn::n1) = 2.0999999;   // as a restart file's header holds 2.1
  Read("LAYER RUNOFF ABSOLUTE 2 0.8\nLAYER RUNOFF RELATIVE 1 0.9\nLAYER EROSION ABSOLUTE 0.05 1.1 2.1\n"
       "LAYER EROSION RELATIVE 1 1.8 1\n");
  const std::string only = ": the run takes only b1 from the layers, and its ";
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            said(5, "LAYER RUNOFF ABSOLUTE 2 0.8", "b3 = 2.0" + only + "parameter b3 = 1.5 instead"),
                            said(6, "LAYER RUNOFF RELATIVE 1 0.9", "m3 = 0.72" + only + "parameter m3 = 0.8 instead"),
                            said(7, "LAYER EROSION ABSOLUTE 0.05 1.1 2.1", "m1 = 1.1" + only + "parameter m1 = 0.5 instead"),
                            said(8, "LAYER EROSION RELATIVE 1 1.8 1", "m1 = 1.98" + only + "parameter m1 = 0.5 instead"),
                        }));

}

// A RUNOFF line names what the discharge of the run's ModeRunoff takes in place of the
// parameters where it takes other values: the regions' b3 and m3 (3), the runoff grid's rates
// in b3's place with the parameter m3 (1), no discharge at all (the hydrology stores of 5,
// which the early build does not have, and the user routine of -1, none linked in). Other
// lines, and modes whose discharge is b3 x area^m3 or that end the run, name the parameters.
TEST_F(LayerFileTest, RunoffLinesNameWhatTheDischargeOfEachModeTakes) {
  params.r(pn::m3) = double(0.8f);
  const std::string lines[] = {"LAYER RUNOFF ABSOLUTE 2 0.8", "LAYER RUNOFF ABSOLUTE 1 0.5",
                               "LAYER RUNOFF ABSOLUTE 1.5 0.5", "LAYER CREEP ABSOLUTE 1"};
  const std::string given[] = {"b3 = 2.0", "b3 = 1.0, m3 = 0.5", "m3 = 0.5", "dZ = 1.0"};
  const std::string b3 = "its parameter b3 = 1.5", m3 = "its parameter m3 = 0.8",
                    both = "its parameters b3 = 1.5, m3 = 0.8", creep = "its parameter dZ = 0.01 instead";
  const auto parameters = [&](const std::string&) {
    return std::array<std::string, 3>{b3 + " instead", both + " instead", m3 + " instead"};
  };
  const auto regions = [&](const std::string& mode) {
    const std::string under = "under ModeRunoff " + mode + " the ",
                      elsewhere = " at the nodes no region of that file marks and in the channel initiation)";
    return std::array<std::string, 3>{under + "b3 of its Runoff file's regions instead (" + b3 + elsewhere,
                                      under + "b3 and m3 of its Runoff file's regions instead (" + both + elsewhere,
                                      under + "m3 of its Runoff file's regions instead (" + m3 + elsewhere};
  };
  const auto rates = [&](const std::string& mode) {
    const std::string under = "under ModeRunoff " + mode + " the runoff rates of its Runoff file as b3",
                      initiation = " (" + b3 + " in the channel initiation)";
    return std::array<std::string, 3>{under + " instead" + initiation, under + " and " + m3 + " instead" + initiation,
                                      m3 + " instead"};
  };
  const auto none = [&](const std::string& mode, const std::string& why) {
    const std::string under = "under ModeRunoff " + mode + " no discharge instead: " + why + " (";
    return std::array<std::string, 3>{under + b3 + " only in the channel initiation)",
                                      under + both + " only in the channel initiation)",
                                      under + m3 + " only in the channel initiation)"};
  };
  const auto stores = [&](const std::string& mode) { return none(mode, "the hydrology stores give the transport none"); };
  const auto user = [&](const std::string& mode) {
    return none(mode, "no user runoff routine is linked in to give the transport one");
  };
  struct Case {
    std::int32_t mode;
    bool early;
    std::function<std::array<std::string, 3>(const std::string&)> taken;
  } const cases[] = {
      {0, false, parameters}, {2, false, parameters}, {22, false, parameters}, {1, false, rates},
      {21, false, rates},     {3, false, regions},    {23, false, regions},    {5, false, stores},
      {25, false, stores},    {-1, false, user},      {4, false, parameters},  {7, false, parameters},
      {-2, false, parameters}, {-21, false, parameters}, {1, true, rates},    {3, true, regions},
      {5, true, parameters},  {25, true, parameters}, {-1, true, user},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.early ? " early" : ""));
    struct Profile {
      explicit Profile(bool early) {
        support::SelectBuildProfile(early ? support::EarlyBuildProfile() : support::CurrentBuildProfile());
      }
      ~Profile() { support::SelectBuildProfile(support::CurrentBuildProfile()); }
    } const profile(c.early);
    LayerStartRun();
    console.clear();
    params.i(pn::ModeRunoff) = c.mode;
    Read(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");
    const std::array<std::string, 3> taken = c.taken(std::to_string(c.mode));
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < 4; ++k)
      expected.push_back("  --- WARNING --- Line " + std::to_string(k + 5) + " of " + Name() + ", \"" + lines[k] +
                         "\", gives the layers " + given[k] + ": the run takes only b1 from the layers, and " +
                         (k < 3 ? taken[k] : creep));
    EXPECT_EQ(Warnings(), expected);
  }
}

// In physical coordinates a value the line shares with its parameter, as a series' range of
// one value gives it, is compared in the file's units and never said, whatever the spacing.
TEST_F(LayerFileTest, ValuesSharedWithTheParameterAreNotSaidInPhysicalCoordinates) {
  params.r(pn::m3) = double(0.8f);
  for (double g = 0.25; g <= 40.0; g += 0.25) {
    LayerStartRun();
    console.clear();
    const double scale = DischargeScale(g, params.r(pn::m3));
    Program().scale[pn::b3 - 21] = scale;
    params.r(pn::b3) = double(0.9f) / scale;   // the drawn 0.9 converted
    Read("LAYER RUNOFF ABSOLUTE 0.9 0.8\n");
    EXPECT_TRUE(Warnings().empty()) << "GridXY " << g;
  }
}

TEST_F(LayerFileTest, ErosionFileServesWhenNoLayerFileIsNamed) {
  dir.write("erosion.txt", "LANDRIX\n\n\n\nLAYER CAPPING 0.25\n");
  params.i(pn::ModeErode) = 24;
  params.name(pn::Erosion) = rio::fixed(dir.file("erosion.txt"), 80);
  LayerModelFileReader(params, Z, window);
  EXPECT_EQ(params.name(pn::Layers), params.name(pn::Erosion));
  EXPECT_EQ(Bases(3, 3), (std::vector<double>{9.75, kNoBase}));
}

TEST_F(LayerFileTest, NoFileNamedSizesTheStoreOnly) {
  params.i(pn::ModeErode) = 3;
  params.name(pn::Erosion) = rio::fixed("erosion.txt", 80);
  LayerModelFileReader(params, Z, window);
  EXPECT_EQ(LayerCount(Stack(4, 3)), 1);
  EXPECT_TRUE(console.empty());
}

TEST_F(LayerFileTest, MissingFileAndBadHeaderEndTheRun) {
  params.name(pn::Layers) = rio::fixed(dir.file("none.txt"), 80);
  EXPECT_EQ(ExitStatus([&] { LayerModelFileReader(params, Z, window); }), 1);
  EXPECT_TRUE(Errored("Error opening LAYER model file " + dir.file("none.txt") +
                      "; ModeErode = " + std::to_string(params.i(pn::ModeErode)) +
                      " (model file -7, Layers) asks for this file: the run cannot be carried out without it"));
  LayerStartRun();
  console.clear();
  EXPECT_EQ(ExitStatus([&] { Read("LAYER CAPPING 1\n", "LANDRIX-2 layers"); }), 1);
  EXPECT_TRUE(ConsoleHas(" -- Reading Layer Data"));
  EXPECT_TRUE(Errored("Invalid header in LAYER Model File: " + Name() + ", line 1: \"LANDRIX-2 layers\" (line 1 begins with the word LANDRIX)"));
}

TEST_F(LayerFileTest, EachRunOfASeriesReadsTheFileAfresh) {
  Read("LAYER REGION_CLIP 2 2 2 2\nLAYER CAPPING 1\n");
  EXPECT_TRUE(LayerState().MaskOn);
  LayerStartRun();
  Read("LAYER CAPPING 1\n");   // the mask of the last run selects nothing now
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(ExitStatus([&] { Read("LAYER CAPPING 1\n"); }), 1);
  EXPECT_TRUE(Errored("Subroutine LAYER_INITSIZE has been called twice"));
}

}  // namespace
}  // namespace landrix::testing
