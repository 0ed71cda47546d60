// banksieve end to end: answers on standard input in a fresh folder, whole files compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program_run.h"

namespace {

using banksieve_test::Answers;
using banksieve_test::RunProgram;
using testkit::ReadFile;
using testkit::ReadLines;

// The flag has no prompt. The three name prompts run together on one line, followed by two
// newlines.
const char kPrompts[] =
    "  Input CONTOUR BANK data file?  :    Output THINNED CONTOUR BANK data file?  :  "
    "  Output PAVIN THINNED CONTOUR BANK .dxf file?  :  \n\n";
// Every run ends with this line, whether it succeeds or fails.
const char kStop[] = "Stop - Program terminated.\n";

// A bank of five points x = 100..140 at northing y, elevation z.
std::string Bank(const std::string& label, const std::string& y, const std::string& z) {
  // The label fills columns 1-7 and the count 5 ends at column 16.
  std::string s = label + "        5\n";
  for (int x = 100; x <= 140; x += 10) s += std::to_string(x) + " " + y + " " + z + "\n";
  return s;
}

std::string Vertex(const std::string& x, const std::string& y, const std::string& z) {
  return "  0\nVERTEX\n  8\nCONTINUOUS\n 62\n1\n 10\n" + x + "\n 20\n" + y + "\n 30\n" + z + "\n 70\n    32\n";
}

// A drawing with no polyline, which is what is written when no bank is kept.
const char kEmptyDxf[] = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

class Banksieve : public testkit::ScratchTest {
 protected:
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string Read(const std::string& name) const { return ReadFile(Path(name)); }
};

// BANK01 is higher (10.5 against 10.0), so its points are kept.
TEST_F(Banksieve, KeepsTheHigherOfTwoBanks) {
  dir.write("in.ctr", "1000 0 1000 0\n" + Bank("BANK01 ", "500", "10.5") + Bank("BANK02 ", "510", "10.0"));
  const auto run = RunProgram(dir, Answers("1"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, std::string(kPrompts) + " CONTOUR BANKS ARE BEING PROCESSED 1\n" + kStop);
  // The record carries the label of the last header read, BANK02, even though the points are
  // BANK01's.
  EXPECT_EQ(Read("out.thn"),
            "BANK02         5\n"
            "     100.000     500.000    10.500\n"
            "     110.000     500.000    10.500\n"
            "     120.000     500.000    10.500\n"
            "     130.000     500.000    10.500\n"
            "     140.000     500.000    10.500\n");
  std::string dxf = "  0\nSECTION\n  2\nENTITIES\n"
                    "  0\nPOLYLINE\n  8\nCOUNTOUR\n  6\nCONTINUOUS\n 62\n1\n 66\n     1\n 70\n     8\n";
  for (const char* x : {"    100.00", "    110.00", "    120.00", "    130.00", "    140.00"})
    dxf += Vertex(x, "    500.00", "     10.50");
  dxf += "  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n";
  EXPECT_EQ(Read("out.dxf"), dxf);
  // 4 head lines, 12 polyline lines, 5 vertices of 14 lines, 2 for SEQEND and 4 for the tail make
  // 92.
  EXPECT_EQ(ReadLines(Path("out.dxf")).size(), 92u);
  // sloop.dxf is made even though its name is never asked for, and it is empty when no loop
  // qualifies.
  EXPECT_EQ(Read("sloop.dxf"), "");
}

TEST_F(Banksieve, SwappedElevationsKeepTheOtherBank) {
  dir.write("in.ctr", "1000 0 1000 0\n" + Bank("BANK01 ", "500", "10.0") + Bank("BANK02 ", "510", "10.5"));
  ASSERT_EQ(RunProgram(dir, Answers("1")).status, 0);
  const auto lines = ReadLines(Path("out.thn"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "BANK02         5");
  EXPECT_EQ(lines[1], "     100.000     510.000    10.500");
}

// Windows-made files, a point over two lines and a label other than the last one's.
TEST_F(Banksieve, CrlfInputAndSplitPointsReadAsPlainOnes) {
  // The answers end in CRLF too. The input is given as IN.CTR while the file is in.ctr, and the
  // run still reads it.
  dir.write("in.ctr", "1000 0 1000 0\r\nFIRST          5\r\n100 500\r\n 10.5\r\n110 500 10.5\r\n120 500 10.5\r\n"
                      "130 500 10.5\r\n140 500 10.5\r\n" +
                          Bank("LAST   ", "510", "10.0"));
  const auto run = RunProgram(dir, "1\r\nIN.CTR\r\nout.thn\r\nout.dxf\r\n");
  EXPECT_EQ(run.status, 0) << run.console;
  const auto lines = ReadLines(Path("out.thn"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "LAST           5");
  EXPECT_EQ(lines[1], "     100.000     500.000    10.500");
  EXPECT_TRUE(Exists("out.thn"));
  // The carriage return is removed from the answered name before the file is created.
  EXPECT_FALSE(Exists("out.thn\r"));
}

// The tie rules and the smallest neighbours, through the files.
TEST_F(Banksieve, NeighbourCasesThroughTheFiles) {
  const std::string window = "1000 0 1000 0\n";
  // A kept bank as written: the last header's label, x = 100..140, y and z as fields.
  const auto kept = [](const std::string& y, const std::string& z = "    10.000") {
    std::string s = "LAST           5\n";
    for (const char* x : {"     100.000", "     110.000", "     120.000", "     130.000", "     140.000"})
      s += x + y + z + "\n";
    return s;
  };
  struct Case {
    const char* what;
    std::string input, thinned;
  };
  // In the first case MID and ABOVE are both written. The one-point LAST sits over x = 120, a
  // vertex of BANK. In the last case the point faces only the real segment and the zero-length
  // one, so nothing is written.
  const Case cases[] = {
      // The bank below (later) wins the tie and goes; then the bank above drops the middle one.
      {"equal means", window + Bank("MID    ", "500", "10") + Bank("ABOVE  ", "510", "20") + Bank("LAST   ", "490", "5"),
       kept("     500.000") + kept("     510.000", "    20.000")},
      {"one-point neighbour", window + Bank("BANK   ", "500", "10") + "LAST           1\n120 503 0\n", kept("     500.000")},
      {"zero-length segment", window + "BANK           3\n0 0 10\n10 0 10\n10 0 10\nLAST           1\n10 3 0\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("in.ctr", c.input);
    // Each case rewrites in.ctr in the same folder, and the run replaces out.thn.
    ASSERT_EQ(RunProgram(dir, Answers("1")).status, 0);
    EXPECT_EQ(Read("out.thn"), c.thinned);
  }
}

TEST_F(Banksieve, WindowCutsTheKeptBank) {
  const std::string banks = Bank("BANK01 ", "500", "10.5") + Bank("BANK02 ", "510", "10.0");
  // With right at 125, the points at x = 130 and 140 fall outside and the count drops to 3.
  dir.write("in.ctr", "1000 0 125 0\n" + banks);
  ASSERT_EQ(RunProgram(dir, Answers("1")).status, 0);
  EXPECT_EQ(Read("out.thn"),
            "BANK02         3\n"
            "     100.000     500.000    10.500\n"
            "     110.000     500.000    10.500\n"
            "     120.000     500.000    10.500\n");
  // 4 + 12 + 3 × 14 + 2 + 4 = 64 lines for three vertices.
  EXPECT_EQ(ReadLines(Path("out.dxf")).size(), 4u + 12u + 3u * 14u + 2u + 4u);

  // With right at 105 only x = 100 lies inside. Nothing is written, not even a header.
  dir.write("in.ctr", "1000 0 105 0\n" + banks);
  ASSERT_EQ(RunProgram(dir, Answers("1")).status, 0);
  EXPECT_EQ(Read("out.thn"), "");
  EXPECT_EQ(Read("out.dxf"), kEmptyDxf);
}

// A new run never leaves a previous run's records in any output.
TEST_F(Banksieve, WindowOnlyFileEmptiesEveryOutput) {
  dir.write("in.ctr", "1000 0 1000 0\n");
  // Stale contents in all three outputs show each file is rewritten from empty.
  for (const char* name : {"out.thn", "out.dxf", "sloop.dxf"}) dir.write(name, "stale\n");
  const auto run = RunProgram(dir, Answers("1"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Read("out.thn"), "");
  EXPECT_EQ(Read("out.dxf"), kEmptyDxf);
  EXPECT_EQ(Read("sloop.dxf"), "");
}

// Loop banks keep their own label. They are written in the loop layout, not as DXF, despite the
// .dxf name.
TEST_F(Banksieve, WideLoopsGoToTheLoopFile) {
  // LOOPA closes within 2.9 and its apex lies 60 from its base; LOOPB closes at 3.0.
  dir.write("in.ctr",
            "1000 0 1000 0\n"
            "LOOPA          4\n0 0 7\n10 0 7\n5 60 7\n2.9 0 7\n"
            "LOOPB          4\n0 0 7\n10 0 7\n5 60 7\n3 0 7\n" +
                Bank("LAST   ", "510", "10.0"));
  ASSERT_EQ(RunProgram(dir, Answers("1")).status, 0);
  EXPECT_EQ(Read("sloop.dxf"),
            "LOOPA          4\n"
            "         0.0000         0.0000    7.0000\n"
            "        10.0000         0.0000    7.0000\n"
            "         5.0000        60.0000    7.0000\n"
            "         2.9000         0.0000    7.0000\n");
}

// Flag 0 still reads all three names. It empties the two named outputs and leaves sloop.dxf as it
// was.
TEST_F(Banksieve, FlagZeroEmptiesTheNamedOutputs) {
  dir.write("out.thn", "old\n");
  dir.write("out.dxf", "old\n");
  dir.write("sloop.dxf", "old loops\n");
  const auto run = RunProgram(dir, Answers("0"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, std::string(kPrompts) + " NO CONTOUR BANKS 0\nOutPut files are closed\n" + kStop);
  EXPECT_EQ(Read("out.thn"), "");
  EXPECT_EQ(Read("out.dxf"), "");
  EXPECT_EQ(Read("sloop.dxf"), "old loops\n");
  EXPECT_EQ(Read("in.ctr"), "") << "an absent input is made, empty";
}

// Any flag other than 0 or 1 exits with status 1 and leaves the existing input and thinned file as
// they were.
TEST_F(Banksieve, OtherFlagChangesNoFile) {
  dir.write("in.ctr", "1000 0 1000 0\n");
  dir.write("out.thn", "old\n");
  const auto run = RunProgram(dir, Answers("2"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, std::string(kPrompts) + " CHECK CONTOUR BANK INPUT\n" + kStop);
  EXPECT_EQ(Read("out.thn"), "old\n");
  EXPECT_EQ(Read("in.ctr"), "1000 0 1000 0\n");
  EXPECT_EQ(Read("out.dxf"), "");
  EXPECT_EQ(Read("sloop.dxf"), "");
}

// Refused answers end before any file is made or changed.
TEST_F(Banksieve, RefusedAnswersWriteNothing) {
  struct Case {
    std::string answers;
    const char* says;
  };
  // 81 characters is one over the 80-character limit. The name is also checked afterwards to
  // confirm it was never created.
  const std::string long_name(81, 'a');
  // A control character is shown escaped as \x1B. ./in.ctr is recognised as the input despite its
  // different spelling. /dev/null is refused because the thinned file must be read back.
  const Case cases[] = {
      {"one\nin.ctr\nout.thn\nout.dxf\n", "The contour-input flag is not an integer"},
      {"", "No contour-input flag"},
      {"1\nmissing.ctr\nout.thn\nout.dxf\n", "CONTOUR BANK data file missing.ctr does not exist"},
      {Answers("1", "in.ctr", long_name), "longer than 80 characters"},
      {Answers("1", "in.ctr", "out\x1b[2J.thn"), " -- File name holding a control character: out\\x1B[2J.thn"},
      {Answers("1", "in.ctr", "./in.ctr"), "is also the CONTOUR BANK data file"},
      {Answers("1", "in.ctr", "out.thn", "out.thn"), "is also the THINNED CONTOUR BANK data file"},
      {Answers("1", "in.ctr", "sloop.dxf"), "loop bank file sloop.dxf is also the THINNED"},
      {Answers("0", "sloop.dxf"), "loop bank file sloop.dxf is also the CONTOUR BANK data file"},
      {"1\nin.ctr\nout.thn\n", "No name given for the PAVIN THINNED CONTOUR BANK .dxf file"},
      {Answers("1", "in.ctr", "/dev/null"),
       "The THINNED CONTOUR BANK data file /dev/null is not a regular file: it is read back for the drawing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A fresh folder for each case, so a file left by one case cannot mask another.
    testkit::ScratchDir fresh;
    fresh.write("in.ctr", "1000 0 1000 0\n");
    const auto run = RunProgram(fresh, c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(c.says), std::string::npos) << run.console;
    EXPECT_TRUE(run.console.ends_with(std::string("\n") + kStop)) << run.console;
    for (const std::string& name : {std::string("out.thn"), std::string("out.dxf"), std::string("sloop.dxf"), long_name})
      EXPECT_FALSE(std::filesystem::exists(fresh.file(name))) << name;
    // A refused run leaves the input byte for byte as written.
    EXPECT_EQ(ReadFile(fresh.file("in.ctr")), "1000 0 1000 0\n");
  }
}

// The drawing goes down a pipe; the banks come up one, through /dev/fd; a link to no file
// yet that leads to the thinned bank file names that file.
TEST_F(Banksieve, PipesAndLinksAmongTheNames) {
  dir.write("in.ctr", "1000 0 1000 0\n" + Bank("BANK01 ", "500", "10.5") + Bank("BANK02 ", "510", "10.0"));
  testkit::ProgramCall call;
  call.consoleThroughPipe = true;
  // consoleThroughPipe sends standard output through a pipe, so the drawing written to /dev/stdout
  // arrives in the console text.
  const auto piped = testkit::RunProgram(BANKSIEVE_PROGRAM, dir, Answers("1", "in.ctr", "out.thn", "/dev/stdout"), call);
  EXPECT_EQ(piped.status, 0) << piped.console;
  EXPECT_NE(piped.console.find("  0\nPOLYLINE\n"), std::string::npos) << piped.console;
  EXPECT_EQ(ReadLines(Path("out.thn")).size(), 6u);

  dir.write("answers.input", Answers("1", "/dev/fd/5", "fd.thn", "fd.dxf"));
  // Redirections apply left to right: 5<&0 copies the pipe from cat onto descriptor 5 before
  // standard input is taken from answers.input.
  const std::string command = "cd " + testkit::ShellQuoted(dir.path().string()) + " && cat in.ctr | " +
                              testkit::ShellQuoted(BANKSIEVE_PROGRAM) + " 5<&0 < answers.input > fd.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << Read("fd.txt");
  // Reading the banks through /dev/fd/5 gives the same thinned file as reading in.ctr.
  EXPECT_EQ(Read("fd.thn"), Read("out.thn"));

  // A dangling link named d.dxf that points at t.thn is recognised as the thinned file itself, and
  // t.thn is not created.
  std::filesystem::create_symlink("t.thn", Path("d.dxf"));
  const auto linked = RunProgram(dir, Answers("1", "in.ctr", "t.thn", "d.dxf"));
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.console.find("The PAVIN THINNED CONTOUR BANK .dxf file d.dxf is also the THINNED"), std::string::npos)
      << linked.console;
  EXPECT_FALSE(Exists("t.thn"));

  std::filesystem::create_directory(Path("folder.ctr"));
  const auto folder = RunProgram(dir, Answers("1", "folder.ctr"));
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.console.find("CONTOUR BANK data file folder.ctr is a folder, not a file"), std::string::npos)
      << folder.console;
}

TEST_F(Banksieve, BadBankFilesEndWithTheFileAndLine) {
  struct Case {
    std::string input;
    const char* says;
  };
  std::string many = "1000 0 1000 0\n";
  for (int i = 0; i < 2001; ++i) many += "EMPTY          0\n";
  std::string long_bank = "1000 0 1000 0\nLONG         201\n";
  for (int i = 0; i < 201; ++i) long_bank += "1 2 3\n";
  const Case cases[] = {
      {"", "in.ctr after line 0"},
      {"1000 0 1000 x\n", "Error reading in.ctr at line 1"},
      {"1000 0 1000 0\nBANK01     five\n", "in.ctr, line 2: the point count"},
      {"1000 0 1000 0\nBANK01        -3\n", "in.ctr, line 2: a negative point count"},
      {long_bank, "in.ctr, line 2: more than 200 points"},
      {many, "in.ctr, line 2002: more than 2000 banks"},
      {"1000 0 1000 0\nBANK01         3\n1 2 3\n4 5 6\n", "in.ctr after line 4: the file ends inside the points of bank 1"},
      {"1000 0 1000 0\nBANK01         2\n1 2 3\n4 5 ?\n", "Error reading in.ctr at line 4"},
      // An elevation that is not a number, in either bank of a pair that would be thinned.
      {"1000 0 1000 0\n" + Bank("BANK01 ", "500", "nan") + Bank("BANK02 ", "510", "10.0"),
       "in.ctr, line 3: a value of a point of bank 1 is not a finite number"},
      {"1000 0 1000 0\n" + Bank("BANK01 ", "500", "10.5") + Bank("BANK02 ", "510", "NaN"),
       "in.ctr, line 9: a value of a point of bank 2 is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    testkit::ScratchDir fresh;
    fresh.write("in.ctr", c.input);
    const auto run = RunProgram(fresh, Answers("1"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(c.says), std::string::npos) << run.console;
    EXPECT_TRUE(run.console.ends_with(std::string("\n") + kStop)) << run.console;
  }
}

}  // namespace
