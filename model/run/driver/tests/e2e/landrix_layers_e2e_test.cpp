// End-to-end runs with sediment tracking and soil layers: the LAYER model file builds the
// stacks, the ".layers" tables and the RSU layer columns follow them through the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bounded_run.h"
#include "dem_restart.h"
#include "landrix_run.h"

namespace {

using landrix_e2e::BothPrograms;
using landrix_e2e::Edits;
using landrix_e2e::Elevations;
using landrix_e2e::LandrixRun;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;
using testkit::ReadLines;

// One tracer and detachment tracking; the nodes of columns 3..5 (away from the outlet at
// (2,2)) get a top layer of other material based at 9.5, below the surface near 10.
const char* const kLayerFile =
    "LANDRIX layer model\n the capped strip\n\n\n"
    "# material of the layers made below\n"
    "LAYER NUMBER_TRACERS 1\n"
    "LAYER TRACER_1 0.5\n"
    "LAYER DETACHMENT ON\n"
    "LAYER ERODIBILITY ABSOLUTE 0.02\n"
    "LAYER REGION_CLIP 3 5 3 10\n"
    "LAYER Z 9.5\n";

const char* const kLayerColumns =
    "OUTPUT LAYER_NO LAYER_1_B1 LAYER_2_B1 LAYER_1_Z LAYER_2_Z LAYER_1_DEPTH\n"
    "OUTPUT LAYER_1_TRACER_1 LAYER_1_DETACHMENT\n"
    "NO_THREADS 1\n";

// 10 by 10, ten years in quarter years, sediment tracking on.
Edits LayerRun(const std::string& layerFile) {
  return {{1, "10"}, {2, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {43, "0.25"}, {-7, layerFile}};
}

bool Capped(int i, int j) { return i >= 3 && i <= 5 && j >= 3; }

// One node of a ".layers" table: its record and its layer lines.
struct LayerNode {
  int i = 0, j = 0, count = 0;
  double z = 0.0;
  std::vector<std::string> layers;
};

// The five header lines and the nodes of a ".layers" file.
struct LayerTable {
  std::vector<std::string> header;
  std::vector<LayerNode> nodes;
};

LayerTable ReadLayerTable(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  LayerTable t;
  std::size_t n = 0;
  for (; n < 5 && n < lines.size(); ++n) t.header.push_back(lines[n]);
  while (n < lines.size()) {
    LayerNode node;
    std::istringstream in(lines[n++]);
    in >> node.i >> node.j >> node.count >> node.z;
    for (int k = 0; k < node.count && n < lines.size(); ++k) node.layers.push_back(lines[n++]);
    t.nodes.push_back(node);
  }
  return t;
}

std::vector<double> Values(const std::string& record) {
  std::istringstream in(record);
  std::vector<double> v;
  for (std::string f; in >> f;) v.push_back(std::stod(f));
  return v;
}

// Node (i, j) of a 10 by 10 ".rsu" table.
std::string RsuRecord(const std::vector<std::string>& rsu, int i, int j) {
  return rsu.at(static_cast<std::size_t>(6 + (j - 1) * 10 + (i - 1)));
}

TEST_F(LandrixRun, LayersRunWritesLayerTablesAtEveryOutput) {
  dir.write("strip.lay", kLayerFile);
  const RunResult r = Run(kLayerColumns, ScratchAnswers({0, 5, 10}, "lay", LayerRun("strip.lay")));
  ASSERT_EQ(r.status, 0) << r.console;
  for (const char* line : {"  -- Sediment Tracking and Layers ON", " -- Reading Layer Data", " -- END of LAYER input",
                           " LAYER data file lay-0000000.layers output", " LAYER data file lay-0000005.layers output",
                           " LAYER data file lay-0000010.layers output"})
    EXPECT_TRUE(r.Has(line)) << line;

  const std::vector<std::string> header = {"LANDRIX LAYERS 8.32", " 2 10 2 10",
                                           " 1.00000000000000 0.00000000000000 0.00000000000000", " 4",
                                           " z b1 detach tracer_1"};
  // At time zero every stack is as the file built it; the node records carry the surface.
  const LayerTable start = ReadLayerTable(Path("lay-0000000.layers"));
  EXPECT_EQ(start.header, header);
  ASSERT_EQ(start.nodes.size(), 81u);
  const std::vector<double> z0 = Elevations(Path("lay-0000000.rst2"));
  const std::string cap = "    0.950000E+01    0.200000E-01    0.100000E+01    0.500000E+00 ";
  const std::string bottom = "   -0.999999E+06    0.100000E-01    0.100000E+01    0.000000E+00 ";
  for (std::size_t n = 0; n < start.nodes.size(); ++n) {
    const LayerNode& node = start.nodes[n];
    const int i = 2 + static_cast<int>(n % 9), j = 2 + static_cast<int>(n / 9);
    ASSERT_EQ(node.i, i);
    ASSERT_EQ(node.j, j);
    EXPECT_NEAR(node.z, z0[static_cast<std::size_t>((j - 1) * 10 + i - 1)], 1e-8) << i << "," << j;
    const std::vector<std::string> want =
        Capped(i, j) ? std::vector<std::string>{cap, bottom} : std::vector<std::string>{bottom};
    EXPECT_EQ(node.layers, want) << i << "," << j;
  }

  // The RSU layer columns at time zero: a capped node, an uncapped one, one outside.
  const std::vector<std::string> rsu = ReadLines(Path("lay-0000000.rsu"));
  ASSERT_EQ(rsu.size(), 106u);
  EXPECT_EQ(rsu[4], " 10 10 8");
  EXPECT_EQ(rsu[5], " 'Layer_Nos'  'Layer_1_B1'  'Layer_2_B1'  'Layer_1_Z'  'Layer_2_Z'  'Layer_1_Depth'  "
                    "'Layer_1_Tracer_1'  'Layer_1_Detach' ");
  const std::string capped = RsuRecord(rsu, 4, 6), plain = RsuRecord(rsu, 7, 6);
  EXPECT_EQ(capped.substr(0, 65), "  0.20000E+01  0.20000E-01  0.10000E-01  0.95000E+01 -0.10000E+07");
  EXPECT_EQ(capped.substr(78), "  0.50000E+00  0.10000E+01");
  EXPECT_NEAR(Values(capped)[5], z0[5 * 10 + 3] - 9.5, 1e-5);
  EXPECT_EQ(plain, "  0.10000E+01  0.10000E-01  0.00000E+00 -0.10000E+07  0.00000E+00  0.10000E+07  0.00000E+00  0.10000E+01");
  std::string outside;
  for (int k = 0; k < 8; ++k) outside += "  0.00000E+00";
  EXPECT_EQ(RsuRecord(rsu, 1, 6), outside);

  // Ten years on: the stacks have followed uplift, erosion and deposition.
  const LayerTable end = ReadLayerTable(Path("lay-0000010.layers"));
  EXPECT_EQ(end.header, header);
  ASSERT_EQ(end.nodes.size(), 81u);
  const std::vector<std::string> rsuEnd = ReadLines(Path("lay-0000010.rsu"));
  ASSERT_EQ(rsuEnd.size(), 106u);
  std::string capBase;
  bool carried = false;   // capping material mixed into a deposit outside the strip
  for (const LayerNode& node : end.nodes) {
    const std::string where = std::to_string(node.i) + "," + std::to_string(node.j);
    ASSERT_GE(node.count, 1) << where;
    std::vector<double> bases;
    for (const std::string& line : node.layers) {
      EXPECT_EQ(line.size(), 65u) << where;
      const std::vector<double> v = Values(line);
      ASSERT_EQ(v.size(), 4u) << where;
      bases.push_back(v[0]);
      if (!Capped(node.i, node.j) && v[3] > 0.0 && v[3] < 0.5) carried = true;
    }
    EXPECT_EQ(node.layers.back(), bottom) << where;
    for (std::size_t k = 1; k < bases.size(); ++k) EXPECT_GT(bases[k - 1], bases[k]) << where;
    // No base above the surface (the table rounds bases to six digits, 1e-4 here).
    EXPECT_LE(bases.front(), node.z + 6e-5) << where;
    if (Capped(node.i, node.j)) {
      // The capping layer is still there, its base lifted with the surface.
      ASSERT_GE(node.count, 2) << where;
      const std::string& capLine = node.layers[node.layers.size() - 2];
      EXPECT_EQ(capLine.substr(16), cap.substr(16)) << where;
      if (capBase.empty()) capBase = capLine.substr(0, 16);
      EXPECT_EQ(capLine.substr(0, 16), capBase) << where;
    }
    // The RSU columns (five digits) read the same stacks.
    const std::vector<double> col = Values(RsuRecord(rsuEnd, node.i, node.j));
    EXPECT_EQ(col[0], node.count) << where;
    EXPECT_NEAR(col[3], bases.front(), 5e-5 * std::fabs(bases.front()) + 6e-5) << where;
    const double depth = node.z - bases.front();
    EXPECT_NEAR(col[5], depth, 5e-5 * std::fabs(depth) + 6e-5) << where;
  }
  EXPECT_GT(std::stod(capBase), 9.5);
  EXPECT_TRUE(carried);
}

// Fatal set-ups of a layered run end with their message and a non-zero status.
// In physical coordinates the ".layers" table shows b1 in grid units, as the page says: the
// value given times g^(m1 - 1 - n1), 10^-1.3 at GridXY 10 (default m1 1.8, n1 2.1), where the
// RSU columns show it as given.
TEST_F(LandrixRun, LayerTableShowsB1InGridUnitsInPhysicalCoordinates) {
  dir.write("strip.lay", kLayerFile);
  Edits edits = LayerRun("strip.lay");
  edits[0] = {1, "1"};
  edits.push_back({11, "24"});
  edits.push_back({54, "10"});
  const RunResult r = Run(kLayerColumns, ScratchAnswers({0}, "phys", edits));
  ASSERT_EQ(r.status, 0) << r.console;
  const LayerTable start = ReadLayerTable(Path("phys-0000000.layers"));
  EXPECT_EQ(start.header.at(2), " 10.0000000000000 0.00000000000000 0.00000000000000");
  const LayerNode& capped = start.nodes.at(4 * 9 + 2);   // node (4,6)
  ASSERT_EQ(capped.layers.size(), 2u);
  EXPECT_EQ(capped.layers[0], "    0.950000E+01    0.100237E-02    0.100000E+01    0.500000E+00 ");
  EXPECT_EQ(capped.layers[1], "   -0.999999E+06    0.501187E-03    0.100000E+01    0.000000E+00 ");
  const std::string rsu = RsuRecord(ReadLines(Path("phys-0000000.rsu")), 4, 6);
  EXPECT_EQ(rsu.substr(0, 39), "  0.20000E+01  0.20000E-01  0.10000E-01");
}

TEST_F(LandrixRun, LayerSetupErrorsEndTheRun) {
  dir.write("bad.lay", "LAYERS\n\n\n\nLAYER Z 9.5\n");
  struct Case {
    Edits edits;
    std::string message;
  };
  const Case cases[] = {
      // The adaptive step (the default) cannot carry layers.
      {{{1, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {-7, "strip.lay"}},
       "  --- ERROR --- Adaptive timestepping not currently implemented for Layering"},
      // A blank Layers name takes the Erosion name.
      {{{1, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {43, "0.5"}, {-1, "missing.lay"}},
       "  --- ERROR --- Error opening LAYER model file missing.lay; ModeErode = 4 (model file -1, Erosion) asks for "
       "this file: the run cannot be carried out without it"},
      {{{1, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {43, "0.5"}, {-7, "bad.lay"}},
       "  --- ERROR --- Invalid header in LAYER Model File: bad.lay, line 1: \"LAYERS\" (line 1 begins with the word "
       "LANDRIX)"},
  };
  dir.write("strip.lay", kLayerFile);
  for (const Case& c : cases) {
    const RunResult r = Run("", ScratchAnswers({}, "", c.edits));
    EXPECT_NE(r.status, 0) << c.message;
    EXPECT_TRUE(r.Has(c.message)) << r.console;
  }
}

// A LAYER line the run cannot carry out as written ends it before any output, in both builds,
// naming the file, the line and why: a DEM file of another size than the grid (smaller or
// larger) or cut short, a clip window that ends before it starts, a negative thickness. A DEM
// of the grid's size and a valid clip and capping run.
TEST_F(LandrixRun, LayerLinesThatCannotBeCarriedOutEndBeforeAnyOutput) {
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    // Each build its own files: a run does not replace another's outputs.
    const std::string b = program == BothPrograms().front() ? "m" : "e", B = b == "m" ? "M" : "E";
    for (const auto& [name, x, y] : {std::tuple{"g10", "10", "10"}, {"g8", "8", "6"}, {"g12", "12", "12"}})
      ASSERT_EQ(Run("", ScratchAnswers({0}, b + name, {{1, "1"}, {3, x}, {4, y}}), program).status, 0) << name;
    const std::string whole = testkit::ReadFile(Path(b + "g10-0000000.rst2"));
    dir.write("short.rst2", whole.substr(0, whole.size() / 2));
    const std::string grid = "its DEM restart file ";
    const struct {
      std::string body, why;
    } cases[] = {
        {"LAYER DEM 0.3 " + b + "g8-0000000.rst2",
         grid + B + "G8-0000000.RST2 has 8 x 6 nodes, not the model's grid (10 x 10): a DEM file is a restart file "
                    "of the run's grid"},
        {"LAYER DEM 0.3 " + b + "g12-0000000.rst2",
         grid + B + "G12-0000000.RST2 has 12 x 12 nodes, not the model's grid (10 x 10): a DEM file is a restart "
                    "file of the run's grid"},
        {"LAYER DEM 0.3 short.rst2", grid + "SHORT.RST2 cannot be read: Premature end of RST2 file"},
        {"LAYER REGION_CLIP 8 3 3 10",
         "its window ends (i2 = 3) before it starts (i1 = 8), so it would select no node; the line reads i1 i2 j1 j2"},
        {"LAYER CAPPING -0.3", "its thickness, -0.3, is negative: a layer is 0 or more thick"},
    };
    for (const auto& c : cases) {
      dir.write("d.lay", "LANDRIX layers\n\n\n\n" + c.body + "\nLAYER CAPPING 0.3\n");
      const RunResult r = Run("", ScratchAnswers({0, 2}, b + "out", LayerRun("d.lay")), program);
      EXPECT_EQ(r.status, 1) << c.body;
      EXPECT_EQ(testkit::Occurrences(r.console, "--- ERROR ---"), 1) << r.console;
      EXPECT_TRUE(r.Has("  --- ERROR --- Line 5 of d.lay, \"" + c.body + "\", cannot be carried out: " + c.why))
          << r.console;
      EXPECT_FALSE(Exists(b + "out-0000000.rst2")) << c.body;
    }
    dir.write("d.lay", "LANDRIX layers\n\n\n\nLAYER DEM 0.3 " + b +
                           "g10-0000000.rst2\nLAYER REGION_CLIP 3 8 3 10\nLAYER CAPPING 0.3\n");
    const RunResult r = Run("", ScratchAnswers({0, 2}, b + "out", LayerRun("d.lay")), program);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(Exists(b + "out-0000002.layers"));
  }
}

// The predictor-only solver starts every stage from a zero change: without erosion and
// diffusion it lifts the surface exactly as the predictor-corrector solver does.
TEST_F(LandrixRun, PredictorOnlySolverDoesNotReapplyEarlierSubSteps) {
  const Edits common = {{1, "5"}, {3, "10"}, {4, "10"}, {21, "0"}, {39, "0"}, {43, "0.25"}};
  Edits four = common, six = common;
  four.push_back({7, "4"});
  six.push_back({7, "6"});
  ASSERT_EQ(Run("", ScratchAnswers({5}, "four", four)).status, 0);
  const RunResult r = Run("", ScratchAnswers({5}, "six", six));
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<double> a = Elevations(Path("four-0000005.rst2")), b = Elevations(Path("six-0000005.rst2"));
  ASSERT_EQ(a.size(), 100u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t n = 0; n < a.size(); ++n) EXPECT_NEAR(b[n], a[n], 1e-9) << n;
}

// Layered runs of 100 years in quarter years on 10 by 8, tables at 0, 50 and 100, that end
// normally and warn of nothing.
class QuietLayers : public LandrixRun {
 protected:
  void RunLayers(const std::string& layerFile, const Edits& more = {}, const std::string& what = "") {
    Edits edits = {{1, "100"}, {2, "50"}, {3, "10"}, {4, "8"}, {11, "4"}, {43, "0.25"}, {-7, layerFile}};
    edits.insert(edits.end(), more.begin(), more.end());
    for (const char* t : {"0000000", "0000050", "0000100"})   // a run does not replace earlier outputs
      for (const char* ext : {".rst2", ".rsu", ".layers"}) std::filesystem::remove(Path(std::string("lay-") + t + ext));
    const RunResult r = Run("OUTPUT ZCHANGE\nNO_THREADS 1\n", ScratchAnswers({0, 50, 100}, "lay", edits));
    EXPECT_EQ(r.status, 0) << what << "\n" << r.console;
    // The explicit solver's notice of every run with a boundary mask (every run) is the one
    // warning allowed; the error log it opens is then no sign of a fault.
    const std::string notice = "  --- WARNING ---  ModeSolver=1 untested for Irregular Boundaries";
    std::vector<std::string> warnings;
    for (const std::string& line : testkit::SplitLines(r.console))
      if (line.find("--- WARNING ---") != std::string::npos && line != notice) warnings.push_back(line);
    EXPECT_TRUE(warnings.empty()) << what << "\n" << r.console;
    if (!r.Has(notice)) {
      EXPECT_EQ(r.console.find("ERRORS occurred"), std::string::npos) << what << "\n" << r.console;
    }
  }
};

// Every solver records the change it makes, which the layer update follows.
TEST_F(QuietLayers, EverySolverKeepsTheLayersQuiet) {
  dir.write("cap.lay", "LANDRIX layer model\n\n\n\nLAYER CAPPING 0.3\n");
  const landrix_e2e::NamedEdits cases[] = {
      {"SedSolver1", {{7, "1"}, {43, "0.05"}}},   // the explicit solver needs the shorter step
      {"SedSolver3", {{7, "3"}}},
      {"SedSolver4Dinf", {{8, "7"}}},
      {"SedSolver6", {{7, "6"}}},
      {"SedSolver7", {{7, "7"}, {31, "0.5"}}},
      {"SedSolver7Dinf", {{7, "7"}, {31, "0.5"}, {8, "7"}}},
      {"LANDRIX_SEDANAL8", {{7, "8"}}},
  };
  for (const auto& c : cases) RunLayers("cap.lay", c.edits, c.name);
}

// The outlet's surface is held while uplift lifts every other node: its layers stay where
// the file put them.
TEST_F(QuietLayers, HeldOutletKeepsItsLayers) {
  dir.write("cap.lay", "LANDRIX layer model\n\n\n\nLAYER CAPPING 0.3\n");
  RunLayers("cap.lay");
  const LayerTable start = ReadLayerTable(Path("lay-0000000.layers"));
  ASSERT_FALSE(start.nodes.empty());
  const LayerNode& outlet = start.nodes.front();
  ASSERT_EQ(outlet.i, 2);
  ASSERT_EQ(outlet.j, 2);
  ASSERT_EQ(outlet.count, 2);
  EXPECT_NEAR(Values(outlet.layers[0])[0], outlet.z - 0.3, 1e-5);
  for (const char* t : {"0000050", "0000100"}) {
    const LayerTable later = ReadLayerTable(Path(std::string("lay-") + t + ".layers"));
    ASSERT_FALSE(later.nodes.empty()) << t;
    EXPECT_EQ(later.nodes.front().z, outlet.z) << t;
    EXPECT_EQ(later.nodes.front().layers, outlet.layers) << t;
    // Elsewhere the capping has risen with the surface or been worn away.
    EXPECT_GT(later.nodes.back().z, start.nodes.back().z + 1.0) << t;
  }
}

// A LAYER Z below the capping's base makes the top layer reach down to it: every stack's
// bases fall downwards, when the file is read and all through the run.
TEST_F(QuietLayers, LayerBelowTheCappingKeepsEveryStackOrdered) {
  dir.write("z.lay", "LANDRIX layer model\n\n\n\nLAYER THICKNESS 0.5\nLAYER CAPPING 0.3\n"
                     "LAYER ERODIBILITY RELATIVE 0.5\nLAYER Z 5.0\nLAYER DETACHMENT ON\nLAYER DETACHMENT ABSOLUTE 0.7\n");
  RunLayers("z.lay");
  for (const char* t : {"0000000", "0000050", "0000100"}) {
    const LayerTable table = ReadLayerTable(Path(std::string("lay-") + t + ".layers"));
    ASSERT_EQ(table.nodes.size(), 9u * 7u) << t;
    for (const LayerNode& node : table.nodes) {
      const std::string where = std::string(t) + " " + std::to_string(node.i) + "," + std::to_string(node.j);
      std::vector<double> bases;
      for (const std::string& line : node.layers) bases.push_back(Values(line).at(0));
      ASSERT_FALSE(bases.empty()) << where;
      EXPECT_LE(bases.front(), node.z + 6e-5) << where;
      for (std::size_t k = 1; k < bases.size(); ++k) EXPECT_GT(bases[k - 1], bases[k]) << where;
    }
  }
  // At the start every stack is the layer down to 5.0 over the bottom layer.
  for (const LayerNode& node : ReadLayerTable(Path("lay-0000000.layers")).nodes) {
    ASSERT_EQ(node.count, 2) << node.i << "," << node.j;
    EXPECT_EQ(Values(node.layers[0])[0], 5.0) << node.i << "," << node.j;
  }
}

// A layered run of a real catchment: the DEM's restart and boundary files, whose masked
// nodes lie inside the window, uplift and a capping layer. The masked nodes' surface never
// rises, nor do their layers; no stack goes wrong anywhere.
TEST_F(LandrixRun, LayeredCatchmentKeepsMaskedStacks) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder / "hugo_site.asc")) GTEST_SKIP() << "no DEM fixtures in " << folder;
  dir.write("cap.lay", "LANDRIX layer model\n\n\n\nLAYER CAPPING 0.3\n");
  for (const std::string name : {"hugo_site", "west_bijou_gully"}) {
    const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / (name + ".asc")).string());
    testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path(name + ".rst2"), Path(name + ".bnd"));
    std::ostringstream a;
    a << name << ".rst2\n" << name << ".bnd\n2\n0\n2\n" << name << "\n0\n";
    for (const auto& [n, v] : Edits{{1, "2"}, {2, "1"}, {6, "100"}, {11, "4"}, {43, "0.25"}, {-7, "cap.lay"}})
      a << n << "\n" << v << "\n";
    a << "0\n1\n";
    const RunResult r = Run("OUTPUT ZCHANGE\nNO_THREADS 1\n", a.str());
    ASSERT_EQ(r.status, 0) << name << "\n" << r.console;
    EXPECT_EQ(r.console.find("--- WARNING ---"), std::string::npos) << name << "\n" << r.console;
    EXPECT_EQ(r.console.find("ERRORS occurred"), std::string::npos) << name;

    const std::vector<std::string> records = landrix_e2e::NodeRecords(Path(name + "-0000002.rst2"));
    const int kx = dem.ncols + 1;
    const LayerTable start = ReadLayerTable(Path(name + "-0000000.layers"));
    const LayerTable end = ReadLayerTable(Path(name + "-0000002.layers"));
    ASSERT_EQ(start.nodes.size(), end.nodes.size()) << name;
    int masked = 0, lifted = 0;
    for (std::size_t n = 0; n < start.nodes.size(); ++n) {
      const LayerNode &before = start.nodes[n], &after = end.nodes[n];
      const std::size_t at = static_cast<std::size_t>((before.j - 1) * kx + (before.i - 1));
      ASSERT_LT(at, records.size()) << name;
      if (records[at] == " 0 0 0 0 0 5 0 0") {
        ++masked;
        EXPECT_EQ(after.layers, before.layers) << name << " " << before.i << "," << before.j;
      } else if (after.layers != before.layers) {
        ++lifted;
      }
    }
    EXPECT_GT(masked, 100) << name;
    EXPECT_GT(lifted, 100) << name;
  }
}

// Under a solver that accounts regions the nodes of regions 1 to 10 keep their surface, and
// so their layers, while the uplift lifts every other node's; under one that does not they
// move like the rest.
TEST_F(LandrixRun, RegionSinkNodesKeepTheirLayers) {
  dir.write("cap.lay", "LANDRIX layer model\n\n\n\nLAYER CAPPING 0.3\n");
  dir.write("sink.bnd", "sinks\n10 8\n..........\n.^*******.\n.*11*****.\n.*11*****.\n.********.\n"
                        ".****22**.\n.********.\n..........\n");
  const auto sink = [](const LayerNode& n) {
    return (n.i >= 3 && n.i <= 4 && n.j >= 3 && n.j <= 4) || (n.j == 6 && n.i >= 6 && n.i <= 7);
  };
  const landrix_e2e::NamedEdits cases[] = {
      {"SedSolver4", {{7, "4"}}}, {"SedSolver3", {{7, "3"}}}, {"LANDRIX_SEDANAL8", {{7, "8"}}}};
  for (const auto& c : cases) {
    const bool accounts = std::string(c.name) != "LANDRIX_SEDANAL8";
    std::ostringstream a;
    a << "\nsink.bnd\n2\n0\n10\nsink\n0\n\n";
    Edits edits = {{1, "10"}, {2, "10"}, {6, "100"}, {11, "4"}, {43, "0.25"}, {-7, "cap.lay"}};
    edits.insert(edits.end(), c.edits.begin(), c.edits.end());
    for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
    a << "0\n1\n";
    for (const char* f : {"sink-0000000.rst2", "sink-0000010.rst2", "sink-0000000.layers", "sink-0000010.layers"})
      std::filesystem::remove(Path(f));
    const RunResult r = Run("NO_THREADS 1\n", a.str());
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const LayerTable start = ReadLayerTable(Path("sink-0000000.layers"));
    const LayerTable end = ReadLayerTable(Path("sink-0000010.layers"));
    ASSERT_EQ(start.nodes.size(), end.nodes.size()) << c.name;
    int sinks = 0, lifted = 0;
    for (std::size_t n = 0; n < start.nodes.size(); ++n) {
      const LayerNode &before = start.nodes[n], &after = end.nodes[n];
      const std::string where = std::string(c.name) + " " + std::to_string(before.i) + "," + std::to_string(before.j);
      if (!sink(before)) {
        lifted += after.z != before.z ? 1 : 0;
        continue;
      }
      ++sinks;
      if (accounts) {
        EXPECT_EQ(after.z, before.z) << where;
        EXPECT_EQ(after.layers, before.layers) << where;
      } else {
        EXPECT_NE(after.layers, before.layers) << where;
      }
    }
    EXPECT_EQ(sinks, 6) << c.name;
    EXPECT_GT(lifted, 20) << c.name;
  }
}

}  // namespace
