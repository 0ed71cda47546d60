// bankraster end to end: the pipeline example with its console and files, Windows line
// ends, a restart without grid spacing, and the failures that write nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_run.h"

namespace {

using namespace bankraster_test;
using testkit::ReadFile;
using testkit::ReadLines;

// Each test runs the built program inside the fixture's scratch folder, so Exists and WriteExample
// resolve names through Path to look exactly where the program reads and writes.
class BankrasterProgram : public testkit::ScratchTest {
 protected:
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Writes the two inputs that the first two answers of kExampleAnswers name, so a following
  // RunProgram with those answers finds both files.
  void WriteExample() {
    dir.write("in.rst2", ExampleRestart());
    dir.write("banks.thn", ExampleBanks());
  }
};

// Builds a fixed-width row from one field; for example, Repeat("    1000", 16) gives 128 columns,
// one 8-column field for each of the example's 16 grid columns.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

// Turns every "\n" into "\r\n" and copies all other characters unchanged, so the only thing the
// CRLF test varies is the line end.
std::string WithCrlf(const std::string& text) {
  std::string r;
  for (char c : text) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return r;
}

TEST_F(BankrasterProgram, PipelineExample) {
  WriteExample();
  const ProgramRun run = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(run.status, 0);
  // The prompts run together on one line because the answers arrive on standard input and are not
  // echoed to the console. The spacing and extent lines agree with the example's unit spacing from
  // the origin: (16 - 1) x 1 = 15 and (10 - 1) x 1 = 9.
  const std::string expected =
      "  Input RST file ? (filename)  :   Input THINNED CONTOUR BANK file ?   : "
      "  Output RESTRICTED DIRECTION  file for LANDRIX? :   Output RASTER file ? :   Output RST2 file ? : "
      "  -- Input V7 RST2 file\n"
      "  -- LANDRIX InputFile Version       7.04\n" +
      std::string(70, ' ') + " filename \n" + rio::fixed("out.dir", 80) + "\n" +
      " 1.00000000000000 1.00000000000000\n"
      " 0.00000000000000 15.0000000000000\n"
      " 0.00000000000000 9.00000000000000\n"
      " ncont =  1\n"
      "  total no. of pixels on CB =  11\n"
      "  no of CB pixel elev. changed =  11\n"
      "  maximum elevation  =  10.0000000000000\n"
      " no. of single cell depressions =  0\n"
      " maximum depression (in cm) =  0\n"
      " minimum depression (in cm) =  1073741824\n"
      " average depression (in cm) =  0.000000\n"
      "  maximum elevation =  12.0000000000000\n"
      "  minimum elevation =  10.0000000000000\n"
      "Stop - Program terminated.\n";
  EXPECT_EQ(run.console, expected);

  // The raster has one line per grid row of the 10-row example. Only its fifth line carries burnt
  // cells: 2 + 11 + 3 = 16 fields, and those 11 cells match "total no. of pixels on CB = 11" on
  // the console.
  const auto raster = ReadLines(Path("out.dem"));
  ASSERT_EQ(raster.size(), 10u);
  EXPECT_EQ(raster[0], Repeat("    1000", 16));
  EXPECT_EQ(raster[4], Repeat("    1000", 2) + Repeat("    1201", 11) + Repeat("    1000", 3));

  const auto directions = ReadLines(Path("out.dir"));
  // The file holds five header lines, then one line per node (16 x 10 = 160).
  ASSERT_EQ(directions.size(), 5u + 160);
  EXPECT_EQ(std::vector<std::string>(directions.begin(), directions.begin() + 5),
            (std::vector<std::string>{" LANDRIX DIRECTIONS", " LINE 1", " LINE 2", " LINE 3", "   16   10"}));
  // Maps a 1-based node (i, j) to its line, row by row with i varying fastest. For example, (3, 5)
  // gives 5 + 4 x 16 + 2 = 71.
  auto flags = [&](int i, int j) { return directions[static_cast<std::size_t>(5 + (j - 1) * 16 + (i - 1))]; };
  EXPECT_EQ(flags(3, 5), "10011111");
  EXPECT_EQ(flags(3, 6), "01111111");
  EXPECT_EQ(flags(4, 7), "11111000");
  EXPECT_EQ(flags(1, 5), "11111111");   // border nodes allow every direction

  const auto restart = ReadLines(Path("out.dep.rst2"));
  ASSERT_EQ(restart.size(), 26u + 160);
  EXPECT_EQ(restart[0], " LANDRIX         7.04              ");
  EXPECT_EQ(restart[25], " 0");
  EXPECT_EQ(restart[26 + 5 * 16 + 4], " .1000E-02 0.5000 0.0010 0.1200000E+02    1  5 ");
  EXPECT_EQ(restart[26 + 5 * 16 + 1], " .1000E-02 0.5000 0.0010 0.1000000E+02    1  5 ");

  // elev.tst is written alongside the requested outputs without being named in the answers. That
  // is why the failure cases check for it too and refuse it as an output name.
  const std::string rowOf10 = "  10" + Repeat("      1000", 6);
  const std::string rowOf6 = "   6" + Repeat("      1200", 6);
  const auto elev = ReadLines(Path("elev.tst"));
  ASSERT_EQ(elev.size(), 10u);
  EXPECT_EQ(elev[0], rowOf10);
  EXPECT_EQ(elev[4], rowOf6);
  EXPECT_EQ(elev[9], rowOf6);
}

// The first run, with Unix line ends, captures reference outputs. The CRLF run must then reproduce
// them byte for byte.
TEST_F(BankrasterProgram, WindowsLineEndsReadLikeUnixOnes) {
  WriteExample();
  ASSERT_EQ(RunProgram(dir, kExampleAnswers).status, 0);
  const std::string dem = ReadFile(Path("out.dem")), dirs = ReadFile(Path("out.dir"));
  const std::string rst = ReadFile(Path("out.dep.rst2"));
  // The outputs are deleted before the second run, so stale files from the first run cannot make
  // the comparisons pass.
  for (const char* name : {"out.dem", "out.dir", "out.dep.rst2", "elev.tst"}) std::filesystem::remove(Path(name));

  dir.write("in.rst2", WithCrlf(ExampleRestart()));
  dir.write("banks.thn", WithCrlf(ExampleBanks()));
  ASSERT_EQ(RunProgram(dir, WithCrlf(kExampleAnswers)).status, 0);
  EXPECT_EQ(ReadFile(Path("out.dem")), dem);
  EXPECT_EQ(ReadFile(Path("out.dir")), dirs);
  EXPECT_EQ(ReadFile(Path("out.dep.rst2")), rst);
}

TEST_F(BankrasterProgram, NoGridSpacingBurnsAtUnitSpacingFromTheOrigin) {
  dir.write("in.rst2", ExampleRestart(0.0, 500.0));
  dir.write("banks.thn", ExampleBanks());
  const ProgramRun run = RunProgram(dir, kExampleAnswers);
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_NE(run.console.find(" ncont =  1\n  total no. of pixels on CB =  11\n"), std::string::npos);
  const auto restart = ReadLines(Path("out.dep.rst2"));
  EXPECT_EQ(restart.at(11).substr(45), "       1.000000       0.000000");   // GridXY and East
  EXPECT_EQ(restart.at(12).substr(0, 15), "       0.000000");                  // North
}

// The RASTER file goes down a pipe; a link to no file yet that leads to another output names
// that output.
TEST_F(BankrasterProgram, PipesAndLinksAmongTheNames) {
  // With the RASTER answer set to /dev/stdout and the console read through a pipe, the raster rows
  // land in the captured console. The direction file is still written as a normal file.
  WriteExample();
  testkit::ProgramCall call;
  call.consoleThroughPipe = true;
  const ProgramRun piped =
      testkit::RunProgram(BANKRASTER_PROGRAM, dir, "in.rst2\nbanks.thn\nout.dir\n/dev/stdout\nout.dep.rst2\n", call);
  EXPECT_EQ(piped.status, 0) << piped.console;
  EXPECT_NE(piped.console.find("\n    1000    1000"), std::string::npos) << piped.console;
  EXPECT_TRUE(Exists("out.dir"));

  // A fresh folder isolates the link case. r.dem is a link to dirs.txt, which does not exist yet,
  // and dirs.txt is also the direction file's name. The program must spot that the two outputs
  // coincide, exit with status 1 and never create dirs.txt.
  testkit::ScratchDir fresh;
  fresh.write("in.rst2", ExampleRestart());
  fresh.write("banks.thn", ExampleBanks());
  std::filesystem::create_symlink("dirs.txt", fresh.file("r.dem"));
  const ProgramRun linked = RunProgram(fresh, "in.rst2\nbanks.thn\ndirs.txt\nr.dem\nout.dep.rst2\n");
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.console.find("  -- Output file dirs.txt names an input or another output file"), std::string::npos)
      << linked.console;
  EXPECT_FALSE(std::filesystem::exists(fresh.file("dirs.txt")));
}

// Banks surveyed in another frame than the restart's burn nothing: each is named, and the
// run warns that the direction file holds no barrier.
TEST_F(BankrasterProgram, BanksOutsideTheGridAreSaid) {
  // The second bank lies far outside the 16 x 10 grid. ncont counts both banks, but only bank 2 is
  // reported. The no-barrier warning stays absent because bank 1 still burns cells.
  dir.write("in.rst2", ExampleRestart());
  dir.write("banks.thn", ExampleBanks() +
                             "CONTOUR        2\n"
                             "  3099714.000 10070238.000    12.000\n"
                             "  3099724.000 10070238.000    12.000\n");
  const ProgramRun both = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(both.status, 0);
  EXPECT_NE(both.console.find("ncont =  2\n  -- Bank  2 lies wholly outside the grid\n"), std::string::npos)
      << both.console;
  EXPECT_EQ(both.console.find("No bank cell was burnt"), std::string::npos);

  // With only the distant bank the run still exits 0, yet it reports the bank and warns that no
  // barrier was written.
  dir.write("banks.thn", "CONTOUR        2\n  3099714.000 10070238.000    12.000\n  3099724.000 10070238.000    12.000\n");
  const ProgramRun none = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.console.find("  -- Bank  1 lies wholly outside the grid\n"), std::string::npos) << none.console;
  EXPECT_NE(none.console.find("\n  -- WARNING -- No bank cell was burnt: the RESTRICTED DIRECTION file holds no barrier\n"),
            std::string::npos)
      << none.console;
}

// Each case runs in its own fresh folder, so no case's files can mask another's. The expected
// message is the line just before the final stop line, and the input restart must come out
// unchanged.
TEST_F(BankrasterProgram, FailuresWriteNothing) {
  struct Case {
    const char* what;
    std::string answers;
    std::string banks;
    std::string line;
  };
  // 81 characters, one past the 80 that the message states as the limit.
  const std::string longName(81, 'n');
  // "./in.rst2" reaches the input through another spelling of its path. "answers run out" and "no
  // bank file" end standard input early. A blank answer counts as no name. The control character
  // is echoed as the text \x1B, not as the raw byte. The 501-point bank exceeds the 500-point
  // limit, and "nan" is refused as a bank value.
  const std::vector<Case> cases = {
      {"missing bank file", "in.rst2\nnone.thn\nout.dir\nout.dem\nout.dep.rst2\n", ExampleBanks(),
       "   Thinned Contour Bank File  does not exist"},
      {"output over an input", "in.rst2\nbanks.thn\nout.dir\n./in.rst2\nout.dep.rst2\n", ExampleBanks(),
       "  -- Output file ./in.rst2 names an input or another output file"},
      {"output over elev.tst", "in.rst2\nbanks.thn\nelev.tst\nout.dem\nout.dep.rst2\n", ExampleBanks(),
       "  -- Output file elev.tst names an input or another output file"},
      {"two outputs alike", "in.rst2\nbanks.thn\nout.dir\nout.dem\nout.dem\n", ExampleBanks(),
       "  -- Output file out.dem names an input or another output file"},
      {"name over 80 characters", "in.rst2\nbanks.thn\n" + longName + "\n", ExampleBanks(),
       "  -- File name longer than 80 characters: " + longName},
      {"answers run out", "in.rst2\nbanks.thn\n", ExampleBanks(), "  -- No name given for the RESTRICTED DIRECTION file"},
      {"no bank file", "in.rst2\n", ExampleBanks(), "  -- No name given for the THINNED CONTOUR BANK file"},
      {"no restart file", "  \nbanks.thn\nout.dir\nout.dem\nout.dep.rst2\n", ExampleBanks(),
       "  -- No name given for the RST file"},
      {"no new restart file", "in.rst2\nbanks.thn\nout.dir\nout.dem\n", ExampleBanks(),
       "  -- No name given for the RST2 file"},
      {"control character in a name", "in.rst2\nbanks.thn\nout\x1b[2J.dir\n", ExampleBanks(),
       "  -- File name holding a control character: out\\x1B[2J.dir"},
      {"bank of 501 points", kExampleAnswers, "CONTOUR      501\n" + Repeat("1 5 12\n", 501),
       "  -- Contour bank 1 holds 501 points: at most 500"},
      {"unreadable bank point", kExampleAnswers, "CONTOUR        2\n1 5 12\n2 x 12\n",
       "  -- Error reading the THINNED CONTOUR BANK file at line 3"},
      {"bank point not a number", kExampleAnswers, "CONTOUR        2\n1 5 12\n2 5 nan\n",
       "  -- Error reading the THINNED CONTOUR BANK file at line 3"},
      {"unreadable bank header", kExampleAnswers, "CONTOUR     two\n",
       "  -- Error reading the THINNED CONTOUR BANK file at line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir fresh;
    fresh.write("in.rst2", ExampleRestart());
    fresh.write("banks.thn", c.banks);
    const ProgramRun run = RunProgram(fresh, c.answers);
    EXPECT_EQ(run.status, 1);
    const auto lines = testkit::SplitLines(run.console);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find(c.line), std::string::npos) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "Stop - Program terminated.");
    for (const char* name : {"out.dem", "out.dir", "out.dep.rst2", "elev.tst"})
      EXPECT_FALSE(std::filesystem::exists(fresh.file(name))) << name;
    EXPECT_EQ(ReadFile(fresh.file("in.rst2")), ExampleRestart());
  }
}

// ExampleBanks holds one 4-point bank. The second bank declares 3 points, but the file ends after
// 2. The run still succeeds and counts only the complete bank.
TEST_F(BankrasterProgram, BankCutShortByTheEndOfTheFileIsDropped) {
  dir.write("in.rst2", ExampleRestart());
  dir.write("banks.thn", ExampleBanks() + "CONTOUR        3\n1 1 12\n5 1 12\n");
  const ProgramRun run = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" ncont =  1\n"), std::string::npos);
}

}  // namespace
