#include <gtest/gtest.h>

#include <fstream>

#include "kimbo_test_support.h"

namespace kimbo::testing {
namespace {

using testkit::InScratchTest;

// 4 by 3 nodes: a channel 6 -> 7 -> 8 (outlet), 11 -> 8 diagonally, 10 -> 6 as a non-channel
// node (third value exactly 0.1); node 7's third value 0.11 makes it a channel node.
GridText SmallGrid() {
  GridText g;
  g.kx = 4;
  g.ky = 3;
  for (int n = 1; n <= 12; ++n) g.nodes.push_back({"0.0000", rio::E(100.0 + n * 1.25, 16, 10), "1", 5});
  g.nodes[5] = {"0.5000", "0.1100000000E+03", "2.9", 3};
  g.nodes[6] = {"0.1100", "0.1050000000E+03", "3", 3};
  g.nodes[7] = {"1.0000", "0.1000000000E+03", "7", 5};
  g.nodes[9] = {"0.1000", "0.1200000000E+03", "0", 2};
  g.nodes[10] = {"0.9000", "0.1150000000E+03", "1", 13};
  g.points = {{2, 3}, {4, 2}};
  return g;
}

struct Expected {
  std::vector<float> z;
  std::vector<std::int32_t> direct, area;
};

Expected ExpectedOf(const GridText& g) {
  Expected e;
  for (const NodeText& n : g.nodes) {
    e.z.push_back(std::stof(n.z));
    const float y = std::stof(n.y);
    e.direct.push_back(y > 0.1f ? n.direct : -n.direct);
    e.area.push_back(static_cast<std::int32_t>(std::stof(n.area)));
  }
  return e;
}

using DatasetInput = InScratchTest;

TEST_F(DatasetInput, EveryLayoutGivesTheSameDataset) {
  const GridText g = SmallGrid();
  const Expected e = ExpectedOf(g);
  EXPECT_EQ(e.direct[9], -2);   // 0.1 is not above 0.1
  EXPECT_EQ(e.direct[6], 3);    // 0.11 is
  EXPECT_EQ(e.area[5], 2);      // 2.9 truncated

  struct Case {
    std::string name;
    Rst2Form form;
    bool text;   // a text restart file: areas are read
  };
  const std::vector<Case> cases = {
      {"v817.rst2", {}, true},
      {"v702.RST2", {"7.02", 1, 7, true, "\n"}, true},   // one name record, points on one line
      {"v700.rst2", {"7.00", 1, 7, false, "\n"}, true},
      {"v699.Rst2", {"6.99", 0, 6, false, "\n"}, true},
      {"crlf.rst2", {"8.17", 10, 8, true, "\r\n"}, true},
      {"old.RST", {}, false},
      {"bin.rst3", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "old.RST")
      dir.write(c.name, RstText(g));
    else if (c.name == "bin.rst3")
      WriteRst3(g, Path(c.name));
    else
      dir.write(c.name, Rst2Text(g, c.form));

    Session session;
    // Areas of an earlier file must not survive a file without areas as valid areas.
    session.s.current.AreasDone = true;
    ASSERT_EQ(session.Input(Path(c.name)), -1) << session.output;
    const Dataset& d = session.s.current;
    EXPECT_TRUE(session.lastDone);
    ASSERT_EQ(d.kx, 4);
    ASSERT_EQ(d.ky, 3);
    ASSERT_EQ(d.NodeCount, 12);
    EXPECT_EQ(session.s.NodeCount, 12);
    for (int n = 1; n <= 12; ++n) {
      EXPECT_EQ(d.Elevation(n), e.z[static_cast<std::size_t>(n - 1)]) << n;
      EXPECT_EQ(d.Direct(n), e.direct[static_cast<std::size_t>(n - 1)]) << n;
      if (c.text) {
        EXPECT_EQ(d.Area(n), e.area[static_cast<std::size_t>(n - 1)]) << n;
      }
    }
    EXPECT_EQ(d.AreasDone, c.text);
    EXPECT_FALSE(d.StrahlerDone);
    EXPECT_EQ(d.Sources, (std::vector<std::int32_t>{6, 11}));
    EXPECT_TRUE(session.Has("Sources found"));
    const auto xy = session.s.NodeXY(7);
    EXPECT_EQ(xy[0], 2.5f);
    EXPECT_EQ(xy[1], 1.5f);
    EXPECT_EQ(rio::trim_right(session.s.LastInputName), Path(c.name));
    EXPECT_EQ(session.s.RunTitle, session.s.LastInputName);
    // The name without its extension, whatever its length.
    EXPECT_EQ(rio::trim_right(session.s.GenericName), Path(c.name).substr(0, Path(c.name).rfind('.')));
  }
}

TEST_F(DatasetInput, AreasOfOnlyZeroAndOneAreNotAreas) {
  GridText g = SmallGrid();
  for (NodeText& n : g.nodes)
    if (n.area != "0") n.area = "1";
  dir.write("flat.rst2", Rst2Text(g));
  Session session;
  ASSERT_EQ(session.Input(Path("flat.rst2")), -1);
  EXPECT_FALSE(session.s.current.AreasDone);
  EXPECT_FALSE(session.Has("Areas read"));
  g.nodes[0].area = "2";
  dir.write("one.rst2", Rst2Text(g));
  ASSERT_EQ(session.Input(Path("one.rst2")), -1);
  EXPECT_TRUE(session.s.current.AreasDone);
  EXPECT_TRUE(session.Has("Areas read in RST file input"));
}

// An INPUT that reads nothing leaves no dataset, never the one before under its name: the
// names change, the nodes, sources and outlets are gone.
TEST_F(DatasetInput, MissingAndUnsupportedFilesLeaveNoDataset) {
  dir.write("grid.rst2", Rst2Text(SmallGrid()));
  dir.write("grid.dat", "anything\n");
  Session session;
  for (const std::string& failing : {Path("grid.dat"), Path("missing.rst2")}) {
    SCOPED_TRACE(failing);
    ASSERT_EQ(session.Input(Path("grid.rst2")), -1);
    ASSERT_EQ(session.s.current.NodeCount, 12);
    ASSERT_EQ(session.Input(failing), -1);
    EXPECT_FALSE(session.lastDone);
    EXPECT_EQ(session.s.current.NodeCount, 0);
    EXPECT_EQ(session.s.current.Elevation.count(), 0);
    EXPECT_TRUE(session.s.current.Sources.empty());
    EXPECT_EQ(session.s.NodeCount, 0);
    EXPECT_EQ(rio::trim_right(session.s.LastInputName), failing);
  }
  EXPECT_TRUE(session.Has("  -- ERROR -- Unsupported file format " + Path("grid.dat")));

  // The message shows the first 20 characters of the name.
  ASSERT_EQ(session.Input(Path("not-a-file-anywhere.rst2")), -1);
  EXPECT_FALSE(session.lastDone);
  EXPECT_TRUE(session.Has(" ***ERROR*** File does not exist" + std::string(11, ' ') + "  ?not-a-file-anywhere.?"));
  // Characters, not bytes: 20 CJK letters whole (60 bytes), never a letter cut in half.
  std::string letters;
  for (int k = 0; k < 30; ++k) letters += "山";
  ASSERT_EQ(session.Input(letters + ".rst2"), -1);
  EXPECT_TRUE(session.Has(" ***ERROR*** File does not exist" + std::string(11, ' ') + "  ?" + letters.substr(0, 60) + "?\n"));
  // A name drops its extension whatever its length; a dot in a folder is no extension.
  for (const auto& [name, generic] : std::vector<std::pair<std::string, std::string>>{
           {"a.rst", "a"}, {"run1.rst", "run1"}, {"x.d/run", "x.d/run"}, {"x.d\\run.rst3", "x.d\\run"}}) {
    ASSERT_EQ(session.Input(name), -1);
    EXPECT_EQ(session.s.GenericName, rio::fixed(generic, 80)) << name;
  }
}

TEST_F(DatasetInput, NamesAreFoundIgnoringCase) {
  dir.write("Grid.RST2", Rst2Text(SmallGrid()));
  Session session;
  ASSERT_EQ(session.Input(Path("grid.rst2")), -1) << session.output;
  EXPECT_EQ(session.s.current.NodeCount, 12);
}

// 3 by 3 nodes, all channel nodes draining east to an outlet column; node 2 at 3.0.
GridText BoundaryGrid() {
  GridText g;
  g.kx = 3;
  g.ky = 3;
  for (int n = 1; n <= 9; ++n) g.nodes.push_back({"1.0", n == 2 ? "3.0" : "0.0", "1", n % 3 == 0 ? 5 : 3});
  return g;
}

TEST_F(DatasetInput, IrregularBoundaryByDefaultNameAndByGivenName) {
  dir.write("hill.rst2", Rst2Text(BoundaryGrid()));
  dir.write("hill.bnd", "title\n 3 3\n.*.\n**^\n\n");   // row 3 empty
  dir.write("other.bnd", "title\r\n 3 3\r\n*.*\r\n***\r\n*^*\r\n");   // CRLF reads as LF

  Session session;
  ASSERT_EQ(session.Input(Path("hill.rst2") + " -irr"), -1) << session.output;
  const Dataset& d = session.s.current;
  EXPECT_TRUE(session.Has("#" + Path("hill.bnd") + "#"));
  EXPECT_TRUE(session.Has("  -- IRREGULAR BOUNDARY input from " + Path("hill.bnd")));
  EXPECT_EQ(d.Direct(1), 6);
  EXPECT_EQ(d.Direct(3), 6);
  EXPECT_EQ(d.Direct(2), 3);
  // "." at elevation 0.0 is silent; the empty row lies inside.
  EXPECT_EQ(testkit::Occurrences(session.output, "Error in boundaries"), 0);
  EXPECT_TRUE(session.Has("  -- Area of catchment =  7"));
  EXPECT_TRUE(session.Has("  -- Total Area of grid =  9"));
  EXPECT_EQ(session.s.OutletI, std::vector<std::int32_t>{3});
  EXPECT_EQ(session.s.OutletJ, std::vector<std::int32_t>{2});
  // Code 6 nodes are never sources: node 2 is one now that node 1 lies outside.
  EXPECT_EQ(d.Sources, (std::vector<std::int32_t>{2, 4, 7}));
  EXPECT_TRUE(session.Has(" -- RST2 file has (kx,ky) 3 3"));

  Session named;
  ASSERT_EQ(named.Input(Path("hill.rst2") + " -IRREGULAR " + Path("other.bnd")), -1);
  EXPECT_TRUE(named.Has("  -- IRREGULAR BOUNDARY input from " + Path("other.bnd")));
  EXPECT_EQ(named.s.current.Direct(2), 6);
  // "." over a node of elevation 3.0: the message, and the code all the same.
  EXPECT_TRUE(named.Has(" -- Error in boundaries 2 3."));
  EXPECT_EQ(named.s.current.Direct(1), 3);

  // A word other than an abbreviation of -IRREGULAR is ignored; "-" alone abbreviates it.
  Session plain;
  ASSERT_EQ(plain.Input(Path("hill.rst2") + " -x"), -1);
  EXPECT_FALSE(plain.Has("IRREGULAR"));
  EXPECT_EQ(plain.s.current.Direct(1), 3);
  ASSERT_EQ(plain.Input(Path("hill.rst2") + " - " + Path("other.bnd")), -1);
  EXPECT_EQ(plain.s.current.Direct(2), 6);
}

// A boundary asked for and not found: the file is read but not kept, so nothing analyses
// the whole grid with the masked ring, nor with the sources or outlets of the file before.
TEST_F(DatasetInput, BoundaryThatCannotBeOpenedLeavesNoDataset) {
  dir.write("a.rst2", Rst2Text(BoundaryGrid()));
  dir.write("a.bnd", "title\n 3 3\n.**\n**^\n***\n");
  dir.write("b.rst2", Rst2Text(SmallGrid()));
  Session session;
  ASSERT_EQ(session.Input(Path("a.rst2") + " -i"), -1);
  ASSERT_EQ(session.s.OutletCount(), 1);
  ASSERT_EQ(session.Input(Path("b.rst2") + " -i"), -1);
  EXPECT_TRUE(session.Has(" --- ERROR --- Cannot open boundary file " + Path("b.bnd")));
  EXPECT_FALSE(session.lastDone);
  EXPECT_EQ(session.s.current.NodeCount, 0);
  EXPECT_TRUE(session.s.current.Sources.empty());
  EXPECT_EQ(session.s.OutletCount(), 0);
  EXPECT_EQ(testkit::Occurrences(session.output, "RST2 file has"), 1);   // a's only
  // Nor does a file read without a boundary keep the outlets of the one before.
  ASSERT_EQ(session.Input(Path("a.rst2") + " -i"), -1);
  ASSERT_EQ(session.Input(Path("b.rst2")), -1);
  EXPECT_TRUE(session.lastDone);
  EXPECT_EQ(session.s.OutletCount(), 0);
}

TEST_F(DatasetInput, OutletsPastTheLimitAreNotStored) {
  GridText g;
  g.kx = 600;
  g.ky = 1;
  for (int n = 1; n <= 600; ++n) g.nodes.push_back({"0.0", "0.0", "1", 5});
  dir.write("wide.rst2", Rst2Text(g));
  dir.write("wide.bnd", "t\n600 1\n" + std::string(600, '^') + "\n");
  Session session;
  ASSERT_EQ(session.Input(Path("wide.rst2") + " -irr"), -1) << session.output;
  EXPECT_EQ(session.s.OutletCount(), 500);
  EXPECT_EQ(session.s.OutletI.back(), 500);
  EXPECT_TRUE(session.Has("  -- Area of catchment =  600"));
}

TEST_F(DatasetInput, UnreadableFilesEndTheProgramNamingFileAndLine) {
  const GridText g = SmallGrid();
  const std::string good = Rst2Text(g);
  const std::string head = good.substr(0, good.find(" .1000E-01"));
  std::string many = head.substr(0, head.rfind(" 2\n 2 3\n")) + " 501\n";
  struct Case {
    std::string what, text, message;
  } const cases[] = {
      {"truncated", good.substr(0, good.size() - 40), " -- ERROR -- Premature end of file"},
      {"bad node", head + " .1 .5 .5 x 1 5\n", " -- ERROR -- While data @ 1 1"},
      {"bad version", " LANDRIX  eight\n", " -- ERROR -- While reading file version number"},
      {"empty", "", " -- ERROR -- Premature end of file"},
      {"no rows", Rst2Text(GridText{4, 0, {}, {}}), " -- ERROR -- While reading file parameters"},
      {"bad count", head.substr(0, head.rfind(" 2\n 2 3\n")) + " two\n", " -- ERROR -- While reading no of fixed elevation points"},
      {"bad point", head.substr(0, head.rfind(" 2\n 2 3\n")) + " 1\n 2 x\n", " -- ERROR -- While reading fixed elevation data"},
      {"too many points", many, "Max. no of outlets  500 exceeded  501\n  -- in " + Path("bad.rst2") + " at line "},
  };
  dir.write("good.rst2", good);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("bad.rst2", c.text);
    Session session;
    ASSERT_EQ(session.Input(Path("good.rst2")), -1);
    EXPECT_EQ(session.Input(Path("bad.rst2")), 1);
    EXPECT_TRUE(session.Has(c.message)) << session.output;
    EXPECT_TRUE(session.Has(Path("bad.rst2"))) << session.output;
    // Neither the nodes read so far nor the file before stay (a script goes on without them).
    EXPECT_EQ(session.s.current.NodeCount, 0);
    EXPECT_EQ(session.s.current.Elevation.count(), 0);
    EXPECT_EQ(session.s.current.kx, 0);
  }
}

// A NaN or infinite value is refused in the suite's words, naming the file and the node or
// parameter, in every layout.
TEST_F(DatasetInput, NonFiniteValuesEndTheProgramNamingFileAndNode) {
  GridText nanZ = SmallGrid();
  nanZ.nodes[1].z = "NaN";
  GridText infY = SmallGrid();
  infY.nodes[4].y = "-Infinity";
  std::string infHeader = Rst2Text(SmallGrid());
  infHeader.replace(infHeader.find("0.30000000E+01"), 14, "Infinity");
  struct Case {
    std::string name, what;
  } const cases[] = {
      {"z.rst2", "Z of node (2,1)"},
      {"y.rst2", "Y of node (1,2)"},
      {"header.rst2", "Parameter 23"},
      {"z.RST", "Z of node (2,1)"},
      {"z.rst3", "Z of node (2,1)"},
  };
  dir.write("z.rst2", Rst2Text(nanZ));
  dir.write("y.rst2", Rst2Text(infY));
  dir.write("header.rst2", infHeader);
  dir.write("z.RST", RstText(nanZ));
  WriteRst3(nanZ, Path("z.rst3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    EXPECT_EQ(session.Input(Path(c.name)), 1);
    EXPECT_TRUE(session.Has(" -- ERROR -- Non-finite value (NaN or Infinity) in " + Path(c.name) + ": " + c.what))
        << session.output;
  }
}

TEST_F(DatasetInput, UnreadableBinaryAndBoundaryFilesEndTheProgram) {
  const GridText g = SmallGrid();
  WriteRst3(g, Path("full.rst3"));
  const std::string bytes = testkit::ReadFile(Path("full.rst3"));
  dir.write("cut.rst3", bytes.substr(0, bytes.size() - 28));
  Session binary;
  EXPECT_EQ(binary.Input(Path("cut.rst3")), 1);
  EXPECT_TRUE(binary.Has(" -- ERROR -- Premature end of file")) << binary.output;
  EXPECT_TRUE(binary.Has(Path("cut.rst3") + " at record 24")) << binary.output;

  dir.write("b.rst2", Rst2Text(BoundaryGrid()));
  struct Case {
    std::string bnd, message;
  } const cases[] = {
      {"title\n", " -- ERROR -- Premature end of file"},
      {"title\n3 x\n", " -- ERROR -- While reading boundary file size"},
      // A boundary of another grid, smaller or larger either way (wider than any boundary
      // the program reads among them), and one cut short: its rows would fall on other
      // nodes, or the missing ones lie inside. Each is said once, as its error.
      {"title\n1001 3\n", " -- ERROR -- Boundary file has (kx,ky) 1001 3 but the restart file 3 3\n  -- in " + Path("b.bnd") + " at line 2\n"},
      {"title\n 2 2\n**\n*^\n", " -- ERROR -- Boundary file has (kx,ky) 2 2 but the restart file 3 3\n  -- in " + Path("b.bnd") + " at line 2\n"},
      {"title\n 4 3\n****\n***^\n****\n", " -- ERROR -- Boundary file has (kx,ky) 4 3 but the restart file 3 3\n"},
      {"title\n 3 4\n***\n**^\n***\n***\n", " -- ERROR -- Boundary file has (kx,ky) 3 4 but the restart file 3 3\n"},
      {"title\n 3 3\n***\n**^\n", " -- ERROR -- Premature end of file\n  -- End of file reading " + Path("b.bnd") + " after line 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bnd);
    dir.write("b.bnd", c.bnd);
    Session session;
    EXPECT_EQ(session.Input(Path("b.rst2") + " -irr"), 1);
    EXPECT_TRUE(session.Has(c.message)) << session.output;
    EXPECT_EQ(testkit::Occurrences(session.output, "ERROR"), 1) << session.output;
    EXPECT_FALSE(session.Has("too wide")) << session.output;
    EXPECT_EQ(session.s.current.NodeCount, 0);
    EXPECT_FALSE(session.Has("Area of catchment")) << session.output;
  }
  // Rows longer than the size line and rows past ky (as the model writes them) are read as
  // the size line says.
  dir.write("b.bnd", "title\n 3 3\n*..*\n**^*\n****\n....\n");
  Session wide;
  ASSERT_EQ(wide.Input(Path("b.rst2") + " -irr"), -1) << wide.output;
  EXPECT_TRUE(wide.Has("  -- Area of catchment =  7")) << wide.output;
}

TEST_F(DatasetInput, ReferenceDatasetKeepsItsOwnNodes) {
  dir.write("a.rst2", Rst2Text(SmallGrid()));
  dir.write("b.rst2", Rst2Text(BoundaryGrid()));
  Session session;
  ASSERT_EQ(session.Input(Path("a.rst2")), -1);
  ASSERT_EQ(session.Input(Path("b.rst2"), &session.s.reference), -1);
  EXPECT_EQ(session.s.current.NodeCount, 12);
  EXPECT_EQ(session.s.reference.NodeCount, 9);
  EXPECT_EQ(session.s.NodeCount, 9);   // the shared items follow the last read
  EXPECT_EQ(session.s.kx, 3);
}

TEST_F(DatasetInput, TruncatedFileEndsTheRealProgramWithAnError) {
  const std::string good = Rst2Text(SmallGrid());
  dir.write("cut.rst2", good.substr(0, good.rfind('\n', good.size() - 2) + 1));   // the last node line gone
  const RunResult r = RunProgram(dir, "input cut.rst2\nexit\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Premature end of file"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("cut.rst2 after line"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kimbo::testing
