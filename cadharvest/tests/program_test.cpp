// The program end to end over small hand-made inputs: answers, window, input kinds, files,
// the XYZ path and the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "extractor_main.h"
#include "failing_runs.h"
#include "program_run.h"
// The program caught as it opens its point file.
#include "pending_output.h"

namespace {

using cadharvest_test::Answers;
using cadharvest_test::RunProgram;
using testkit::ReadFile;
using testkit::ReadLines;

const char kTwoPoints[] =
    "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nA\n10\n15.0\n20\n150\n30\n250\n"
    "0\nPOINT\n10\n30\n20\n150\n30\n260\n0\nENDSEC\n0\nEOF\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CadharvestProgram : public testkit::ScratchTest {
 protected:
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
};

TEST_F(CadharvestProgram, ConsoleOfADxfRun) {
  dir.write("in.dxf", kTwoPoints);
  const auto run = RunProgram(dir, Answers("in.dxf", "out.raw", "200\n100\n20\n10\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(Path("out.raw")), "data sptht          15.000         150.000   250.000\n");
  const std::string expected =
      " Extract data from a dxf file, V 2.04\n"
      " --------------------------------------\n"
      "   Reads (1) V14 .dxf files (2) .xyz files (3) .raw files\n"
      "\n"
      "Input DXF file of the WHOLE REGION?  : Output SPOT HEIGHT  data file?  : "
      " Output  CONTOUR BANK data file?  : Output  PAVIN .raw data file?  : "
      "Output  PAVIN .dxf file of CONTOUR BANKS?  : \n"
      "\n"
      "  DEFINE REGION OF INTEREST\n"
      "\n"
      "  Top Northing\n"
      "  Bottom Northing\n"
      "  Right Eastern\n"
      "  Left Eastern\n"
      "\n"
      " INPUT BOUNDARIES\n"
      " ----------------\n"
      " Top Northing     200.000000000000\n"
      " Bottom Northing  100.000000000000\n"
      " Right Eastern    20.0000000000000\n"
      " Left Eastern     10.0000000000000\n"
      " Lowest Allowable Elevation    -100.000000000000\n"
      " Highest Allowable Elevation   12000.0000000000\n"
      "\n"
      "             GRAND TOTAL  1  data pts extracted\n"
      "\n"
      "                               DATA RANGE\n"
      "                         ---------------------\n"
      "    Easting     15.0000000000000 15.0000000000000\n"
      "    Northing    150.000000000000 150.000000000000\n"
      "    Dimension    0.00000000000000  x  0.00000000000000\n"
      "\n"
      "\n"
      "  =================================\n"
      "   || Done Extracting .dxf file || \n"
      "  =================================\n"
      "\n";
  EXPECT_EQ(run.console, expected);
  EXPECT_FALSE(Exists("cadharvestError.log"));
}

// Into a file or pipe the console goes out line by line, as on a terminal: caught as it opens
// its point file, the program has sent every line it printed, the window's echo after the
// last answer among them, as a whole run prints them.
TEST_F(CadharvestProgram, EachConsoleLineGoesOutAsItIsPrinted) {
  dir.write("in.dxf", kTwoPoints);
  const std::string answers = Answers("in.dxf", "out.raw", "200\n100\n20\n10\n");
  const std::string full = RunProgram(dir, answers).console;
  const std::string echoed = " Highest Allowable Elevation   12000.0000000000\n";
  const std::size_t at = full.find(echoed);
  ASSERT_NE(at, std::string::npos) << full;
  std::filesystem::remove(Path("out.raw"));
  dir.write("answers.txt", answers);
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  testkit::PendingProgram cadharvest(CADHARVEST_PROGRAM, dir, "answers.txt", testkit::Pending::Whole, "out.raw", ends[1]);
  ::close(ends[1]);
  ASSERT_TRUE(cadharvest.reached());
  // Stopped: what it has sent is in the pipe.
  std::string sent;
  char block[4096];
  for (ssize_t n; (n = ::read(ends[0], block, sizeof block)) > 0;) sent.append(block, static_cast<std::size_t>(n));
  ::close(ends[0]);
  EXPECT_EQ(sent, full.substr(0, at + echoed.size()));
}

TEST_F(CadharvestProgram, WindowCheckComesBeforeAnyFile) {
  struct Case {
    const char* window;   // top, bottom, right, left
    const char* stop;     // nullptr: no stop
  };
  const Case cases[] = {
      {"100\n100\n-1\n-1\n", "Top Northing < Bottom Northing"},
      {"100\n200\n-1\n-1\n", "Top Northing < Bottom Northing"},
      {"\n  \n0\n100\n-1\n-1\n", nullptr},   // empty lines first; a top of 0 switches that side off
      {"-1\n-1\n10\n10\n", "Top Easting < Bottom Easting"},
      {"-1\n-1\n20\n0\n", nullptr},
  };
  dir.write("in.dxf", kTwoPoints);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::filesystem::remove(Path("out.raw"));
    const auto run = RunProgram(dir, Answers("in.dxf", "out.raw", c.window));
    if (c.stop) {
      EXPECT_NE(run.status, 0);
      EXPECT_TRUE(run.console.ends_with("  Left Eastern\n" + std::string(c.stop) + "\n")) << run.console;
      EXPECT_FALSE(Exists("out.raw"));
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_TRUE(Has(run.console, "GRAND TOTAL"));
    }
  }
}

TEST(CadharvestInputKind, FromTheUpperCasedEnding) {
  using cadharvest::InputKind;
  const std::pair<const char*, InputKind> cases[] = {
      {"site.dxf", InputKind::Dxf},   {"   Site.DxF  ", InputKind::Dxf}, {".dxf", InputKind::Dxf},
      {"a/b.XYZ", InputKind::Xyz},    {"grid.raw", InputKind::Raw},     {"notes.txt", InputKind::Refused},
      {"dxf", InputKind::Refused},    {"", InputKind::Refused},         {"a.dxf.bak", InputKind::Refused},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(cadharvest::KindOfInput(name), kind) << name;
}

TEST_F(CadharvestProgram, RefusedTypeAfterBothFilesOpened) {
  dir.write("in.txt", kTwoPoints);
  const auto run = RunProgram(dir, Answers("  in.txt  "));
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.console.ends_with("  -- ERROR -- unsupported input file type\n in.txt\n")) << run.console;
  EXPECT_EQ(ReadLines(Path("cadharvestError.log")),
            (std::vector<std::string>{"  -- ERROR -- unsupported input file type", " in.txt"}));
  // A failing run creates no point file, and keeps one that was there.
  EXPECT_FALSE(Exists("out.raw"));
  dir.write("out.raw", "kept\n");
  EXPECT_NE(RunProgram(dir, Answers("in.txt")).status, 0);
  EXPECT_EQ(ReadFile(Path("out.raw")), "kept\n");
}

TEST_F(CadharvestProgram, RawInputReadsAndWritesNothing) {
  dir.write("grid.raw", "par scale=1\n");
  const auto run = RunProgram(dir, Answers("grid.raw", "grid.raw"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(Path("grid.raw")), "par scale=1\n");
  EXPECT_FALSE(Has(run.console, "GRAND TOTAL"));
  EXPECT_TRUE(run.console.ends_with("Highest Allowable Elevation   12000.0000000000\n"));

  const auto missing = RunProgram(dir, Answers("none.raw"));
  EXPECT_NE(missing.status, 0);
  EXPECT_TRUE(Has(missing.console, "Cannot open input file none.raw"));
}

TEST_F(CadharvestProgram, PointFileThatIsTheInputIsRefused) {
  for (const char* name : {"in.dxf", "in.xyz"}) {
    SCOPED_TRACE(name);
    dir.write(name, kTwoPoints);
    const auto run = RunProgram(dir, Answers(name, std::string("./") + name));
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Has(run.console, "is the input file"));
    EXPECT_EQ(ReadFile(Path(name)), kTwoPoints);
  }
}

TEST_F(CadharvestProgram, DxfRunReplacesAnOldPointFile) {
  dir.write("in.dxf", kTwoPoints);
  dir.write("out.raw", "old record\nold record\nold record\n");
  EXPECT_EQ(RunProgram(dir, Answers("in.dxf")).status, 0);
  EXPECT_EQ(ReadLines(Path("out.raw")), (std::vector<std::string>{
                                            "data sptht          15.000         150.000   250.000",
                                            "data sptht          30.000         150.000   260.000"}));
}

// A name that leads to a pipe is written in place: here the console's own pipe.
TEST_F(CadharvestProgram, PointFileThroughAPipe) {
  dir.write("in.xyz", "15 150 250\n");
  testkit::ProgramCall call;
  call.consoleThroughPipe = true;
  const auto run = testkit::RunProgram(CADHARVEST_PROGRAM, dir, Answers("in.xyz", "/dev/stdout"), call);
  EXPECT_EQ(run.status, 0) << run.console;
  EXPECT_TRUE(Has(run.console, "data sptht          15.000         150.000   250.000\n")) << run.console;
}

TEST_F(CadharvestProgram, NamesAreTrimmedAndFoundWithoutRegardToCase) {
  dir.write("in.dxf", kTwoPoints);
  const auto run = RunProgram(dir, Answers("   IN.DXF   ", "  pts.raw "));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadLines(Path("pts.raw")).size(), 2u);
}

TEST_F(CadharvestProgram, XyzPathWidensTheWindowAndPassesOverOtherLines) {
  // Window: eastings 100 to 200, northings 1000 to 2000; widened by 5 and 50.
  std::string xyz = "Easting Northing Elevation\n"
                    "150 1500 10\n"
                    "204.9,1500,11\n"
                    "205.1 1500 12\n"
                    "150 950 13\n"
                    "150 949 14\n"
                    "150 1500\n"
                    "\n"
                    "150 1500 -100\n"
                    "150 1500 11999.5 extra words\n"
                    "0 0 5\n"
                    "150,,1500 15\n";
  for (int i = 0; i < 10000; ++i) xyz += "# filler line\n";
  dir.write("pts.xyz", xyz);
  const auto run = RunProgram(dir, Answers("pts.xyz", "out.raw", "2000\n1000\n200\n100\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadLines(Path("out.raw")), (std::vector<std::string>{
                                            "data sptht         150.000        1500.000    10.000",
                                            "data sptht         204.900        1500.000    11.000",
                                            "data sptht         150.000         950.000    13.000",
                                            "data sptht         150.000        1500.000 11999.500",
                                        }));
  EXPECT_TRUE(Has(run.console, "\n 10000  lines input (INITIAL)\n"));
  EXPECT_FALSE(Has(run.console, "GRAND TOTAL"));
  EXPECT_FALSE(Has(run.console, "DATA RANGE"));
  EXPECT_FALSE(Exists("cadharvestError.log"));

  // Sides switched off are not tested, and there is no origin test on this path.
  dir.write("pts.xyz", "0 0 5\n-3000 99999 6\n");
  EXPECT_EQ(RunProgram(dir, Answers("pts.xyz")).status, 0);
  EXPECT_EQ(ReadLines(Path("out.raw")).size(), 2u);
}

// A pair of sides is widened only when both are applied: a side whose partner is off stays
// where it was answered (the off side's -1 or 0 is no position to take a width from).
TEST_F(CadharvestProgram, XyzWindowWidensOnlyPairsOfAppliedSides) {
  // The points are named by their elevation: A = 1 ... H = 8.
  dir.write("pts.xyz",
            "3100000 5000 1\n"    // A: on the left and bottom sides
            "3099999 5000 2\n"    // B: just left of the left side
            "3100000 4999 3\n"    // C: just below the bottom
            "3200000 5200 4\n"    // D: on the right and top sides
            "3200001 5200 5\n"    // E: just right of the right side
            "3150000 5201 6\n"    // F: just above the top
            "3205001 5100 7\n"    // G: right of the widened right side (3205000)
            "3150000 4989 8\n");  // H: below the widened bottom (4990)
  struct Case {
    const char* what;
    const char* window;   // top, bottom, right, left
    const char* kept;
  };
  const Case cases[] = {
      {"all off", "-1\n-1\n-1\n-1\n", "ABCDEFGH"},
      {"bottom alone", "-1\n5000\n-1\n-1\n", "ABDEFG"},
      {"top alone", "5200\n-1\n-1\n-1\n", "ABCDEGH"},
      {"left alone", "-1\n-1\n-1\n3100000\n", "ACDEFGH"},
      {"right alone", "-1\n-1\n3200000\n-1\n", "ABCDFH"},
      {"south-west corner only", "0\n5000\n0\n3100000\n", "ADEFG"},
      {"both pairs on", "5200\n5000\n3200000\n3100000\n", "ABCDEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("out.raw"));
    const auto run = RunProgram(dir, Answers("pts.xyz", "out.raw", c.window));
    EXPECT_EQ(run.status, 0) << run.console;
    std::string kept;
    for (const std::string& record : ReadLines(Path("out.raw")))
      kept += static_cast<char>('A' + std::stoi(record.substr(record.size() - 9)) - 1);
    EXPECT_EQ(kept, c.kept);
  }
}

// An XYZ run ends with its counts. A file that gives no point (an export in UTF-16 or with
// semicolons, a binary file, points all outside the window, an empty file) fails with what
// its lines were and leaves an earlier point file as it was.
TEST_F(CadharvestProgram, XyzRunsEndWithTheirCountsAndAFileGivingNoPointFails) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("100 200 5\r\n101 201 6\r\n")) utf16 += std::string{c, '\0'};
  struct Case {
    const char* what;
    std::string text;
    const char* window;
    const char* counts;
    const char* error;   // nullptr: status 0
  };
  const Case cases[] = {
      {"UTF-16", utf16, "-1\n-1\n-1\n-1\n", "0 points written, 0 outside the window or the elevation limits, 3 lines",
       "it holds NUL bytes, as UTF-16 (\"Unicode\") and binary files do; save it as plain or UTF-8 text"},
      {"semicolons", "100;200;5\n101;201;6\n", "-1\n-1\n-1\n-1\n", "0 points written, 0 outside the window or "
       "the elevation limits, 2 lines", "no line holds x y z (three numbers separated by blanks or commas)"},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n\x03\0>\0", 15), "-1\n-1\n-1\n-1\n",
       "0 points written, 0 outside the window or the elevation limits, 2 lines", "it holds NUL bytes"},
      {"all outside", "heading\n\n100 200 5\n101 201 6\n", "2000\n1000\n-1\n-1\n",
       "0 points written, 2 outside the window or the elevation limits, 1 line",
       "none of its points lies inside the window and the elevation limits"},
      {"empty", "", "-1\n-1\n-1\n-1\n", "0 points written, 0 outside the window or the elevation limits, 0 lines",
       "it is empty"},
      {"some kept", "x y z\n\n  \n100 1500 5\n101 3000 6\n", "2000\n1000\n-1\n-1\n",
       "1 point written, 1 outside the window or the elevation limits, 1 line", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("cadharvestError.log"));
    dir.write("out.raw", "earlier points\n");
    dir.write("in.xyz", c.text);
    const auto run = RunProgram(dir, Answers("in.xyz", "out.raw", c.window));
    EXPECT_TRUE(Has(run.console, "\n " + std::string(c.counts) + " passed over\n")) << run.console;
    if (!c.error) {
      EXPECT_EQ(run.status, 0);
      EXPECT_TRUE(run.console.ends_with(" passed over\n")) << run.console;
      EXPECT_EQ(ReadLines(Path("out.raw")).size(), 1u);
      EXPECT_FALSE(Exists("cadharvestError.log"));
      continue;
    }
    const std::string message = "  -- ERROR -- No point read from in.xyz: " + std::string(c.error);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.console, message)) << run.console;
    EXPECT_TRUE(run.console.ends_with("; nothing written\n\n")) << run.console;
    EXPECT_EQ(ReadFile(Path("out.raw")), "earlier points\n");
    ASSERT_EQ(ReadLines(Path("cadharvestError.log")).size(), 1u);
    EXPECT_TRUE(ReadLines(Path("cadharvestError.log"))[0].starts_with(message));
  }
  // No point file before a failing run: none after it.
  std::filesystem::remove(Path("out.raw"));
  dir.write("in.xyz", "100;200;5\n");
  EXPECT_EQ(RunProgram(dir, Answers("in.xyz")).status, 1);
  EXPECT_FALSE(Exists("out.raw"));
}

// Notepad's "UTF-8" puts a byte-order mark before the first line, of the answers and of
// the survey: it is no part of either (the first point was lost to it).
TEST_F(CadharvestProgram, AByteOrderMarkIsNoPartOfTheFirstLine) {
  std::string xyz = "\xEF\xBB\xBF";
  for (int k = 1; k <= 20; ++k) xyz += std::to_string(100 + k) + " 200 " + std::to_string(k) + "\n";
  dir.write("in.xyz", xyz);
  const auto run = RunProgram(dir, "\xEF\xBB\xBF" + Answers("in.xyz"));
  EXPECT_EQ(run.status, 0) << run.console;
  const std::vector<std::string> points = ReadLines(Path("out.raw"));
  ASSERT_EQ(points.size(), 20u);
  EXPECT_EQ(points[0], "data sptht         101.000         200.000     1.000");
  EXPECT_TRUE(run.console.ends_with(" 20 points written, 0 outside the window or the elevation limits, 0 lines "
                                    "passed over\n"))
      << run.console;
}

// A drawing that ends before its EOF entity keeps the points read, and says where it was cut.
TEST_F(CadharvestProgram, ADrawingWithoutItsEofEntityIsSaidToBeCutShort) {
  const std::string whole = kTwoPoints;
  for (const std::string& drawing : {whole.substr(0, whole.find("0\nEOF\n")), whole.substr(0, whole.find("30\n260"))}) {
    SCOPED_TRACE(drawing);
    const std::string warning =
        "  -- WARNING -- The drawing ends without its EOF entity: it may have been cut short after line " +
        std::to_string(std::count(drawing.begin(), drawing.end(), '\n')) +
        ": an entity cut there and anything after it are not read";
    std::filesystem::remove(Path("cadharvestError.log"));
    dir.write("in.dxf", drawing);
    const auto run = RunProgram(dir, Answers("in.dxf"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Has(run.console, "GRAND TOTAL"));
    EXPECT_TRUE(run.console.ends_with("   || Done Extracting .dxf file || \n  =================================\n\n" +
                                      warning + "\n"))
        << run.console;
    EXPECT_EQ(ReadLines(Path("cadharvestError.log")), std::vector<std::string>{warning});
  }
  EXPECT_EQ(ReadLines(Path("out.raw")).size(), 1u);
}

TEST_F(CadharvestProgram, BadAnswersEndWithAMessageNamingThem) {
  dir.write("in.dxf", kTwoPoints);
  struct Case {
    std::string answers;
    const char* message;
  };
  const Case cases[] = {
      {"in.dxf\na\n", "No answer to \"Output  CONTOUR BANK data file?\""},
      {"in.dxf\na\nb\nout.raw\nc\n100\n", "No answer to \"Bottom Northing\""},
      {"in.dxf\na\nb\nout.raw\nc\n100\nfifty\n", "The answer to \"Bottom Northing\" is not a number"},
      {"in.dxf\na\nb\nout.raw\nc\nnan\n", "The answer to \"Top Northing\" is not a number"},
      {"in.dxf\na\nb\nout.raw\nc\n1\n-1\n-Infinity\n", "The answer to \"Right Eastern\" is not a number"},
      {"in.dxf\na\nb\nout.raw\nc\n1\n-1\n9\nINF\n", "The answer to \"Left Eastern\" is not a number"},
      {"in.dxf\na\nb\n" + std::string(81, 'p') + "\nc\n-1\n-1\n-1\n-1\n",
       "Name longer than 80 characters for \"Output  PAVIN .raw data file?\""},
      {Answers("in.dxf", "out\x1b[2J.raw"),
       "Name holding a control character for \"Output  PAVIN .raw data file?\": out\\x1B[2J.raw"},
      {Answers("in.dxf", "out\xC2\x9B" "2J.raw"),   // C1 CSI in UTF-8
       "Name holding a control character for \"Output  PAVIN .raw data file?\": out\\xC2\\x9B2J.raw"},
      {Answers("none.dxf"), "Cannot open input file none.dxf"},
      {Answers("in.dxf", "no/such/folder/out.raw"), "Cannot open point file no/such/folder/out.raw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto run = RunProgram(dir, c.answers);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Has(run.console, c.message)) << run.console;
    EXPECT_FALSE(Exists("out.raw"));
    EXPECT_FALSE(Exists("cadharvestError.log"));
  }
  // A name of 80 characters and trailing blanks is taken.
  const std::string eighty = std::string(76, 'q') + ".raw";
  EXPECT_EQ(RunProgram(dir, Answers("in.dxf", eighty + "   ")).status, 0);
  EXPECT_EQ(ReadLines(Path(eighty)).size(), 2u);
  // So is UTF-8 text that is no control.
  const std::string accented = "caf\xC3\xA9-N\xC2\xBA.raw";
  EXPECT_EQ(RunProgram(dir, Answers("in.dxf", accented)).status, 0);
  EXPECT_EQ(ReadLines(Path(accented)).size(), 2u);
}

// The program's page gives the prompts as the program writes them, in the order it asks them.
TEST_F(CadharvestProgram, ThePageGivesThePromptsInTheirOrder) {
  std::vector<std::string> prompts;
  for (const std::string& row : ReadLines(CADHARVEST_README)) {
    const std::size_t from = row.find("| `\""), to = row.rfind("\"` |");
    if (row.starts_with("| ") && from != std::string::npos && to != std::string::npos && to > from)
      prompts.push_back(row.substr(from + 4, to - from - 4));
  }
  ASSERT_EQ(prompts.size(), 9u);
  dir.write("in.dxf", kTwoPoints);
  const auto run = RunProgram(dir, Answers("in.dxf"));
  ASSERT_EQ(run.status, 0) << run.console;
  std::size_t at = 0;
  for (const std::string& prompt : prompts) {
    at = run.console.find(prompt, at);
    ASSERT_NE(at, std::string::npos) << '"' << prompt << "\" in\n" << run.console;
    at += prompt.size();
  }
}

// Entities passed over unread (text) are counted after the summary, not warned of: the
// run ends clean and leaves an old log alone, as a run without any entity passed over does.
TEST_F(CadharvestProgram, ErrorLogIsTouchedOnlyByARunThatLogs) {
  dir.write("cadharvestError.log", "an old log\n");
  const std::string text = "0\nMTEXT\n1\nnote\n0\nARC\n10\n1\n0\nMTEXT\n1\nmore\n";
  for (const std::string& drawing : {std::string(kTwoPoints), text + kTwoPoints}) {
    dir.write("in.dxf", drawing);
    const auto run = RunProgram(dir, Answers("in.dxf"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(Path("cadharvestError.log")), "an old log\n");
    EXPECT_FALSE(Has(run.console, "WARNING")) << run.console;
    EXPECT_EQ(Has(run.console, "  =================================\n\n 3 entities passed over, not read: 2 MTEXT, 1 ARC\n"),
              drawing != kTwoPoints)
        << run.console;
  }
  const std::string whole = kTwoPoints;
  dir.write("in.dxf", whole.substr(0, whole.find("0\nEOF\n")));
  EXPECT_EQ(RunProgram(dir, Answers("in.dxf")).status, 0);
  EXPECT_EQ(ReadLines(Path("cadharvestError.log")).size(), 1u);
}

TEST_F(CadharvestProgram, ScanFailuresEndWithoutASummary) {
  struct Case {
    const char* what;
    const char* drawing;   // nullptr: the input is a folder
    const char* message;
  };
  const Case cases[] = {
      {"no group code 0", "999\ncomment\n", "  -- ERROR -- No valid data found in input file"},
      {"reader failure", "0\nPOINT\n10\n1\n20\n1\n30\n1\n0\nLINE\n10\nx\n",
       "  -- ERROR -- Error while reading coordinates in ReadLine F F F F F F"},
      {"unreadable input", nullptr, "  -- ERROR -- Unrecoverable error while reading input file in MAIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Path("in.dxf"));
    std::filesystem::remove(Path("cadharvestError.log"));
    if (c.drawing)
      dir.write("in.dxf", c.drawing);
    else
      std::filesystem::create_directory(Path("in.dxf"));
    dir.write("out.raw", "earlier points\n");
    const auto run = RunProgram(dir, Answers("in.dxf"));
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Has(run.console, std::string(c.message) + "\n")) << run.console;
    EXPECT_FALSE(Has(run.console, "GRAND TOTAL"));
    EXPECT_EQ(ReadLines(Path("cadharvestError.log")).size(), 1u);
    // The points read before the failure do not take the place of the earlier file.
    EXPECT_EQ(ReadFile(Path("out.raw")), "earlier points\n");
  }
}

// A drawing read to its end (or cut short) that gives no point fails as an XYZ file does:
// after its summary, saying why; the earlier point file stays and no temporary is left.
TEST_F(CadharvestProgram, ADrawingGivingNoPointFailsAndKeepsTheEarlierPointFile) {
  struct Case {
    const char* what;
    std::string drawing;
    const char* window;
    const char* why;
  };
  const Case cases[] = {
      {"points outside the window", kTwoPoints, "100\n50\n-1\n-1\n",
       "none of its points lies inside the window and the elevation limits"},
      {"points below the elevation limit", "0\nPOINT\n10\n1\n20\n1\n30\n-200\n0\nEOF\n", "-1\n-1\n-1\n-1\n",
       "none of its points lies inside the window and the elevation limits"},
      {"text only", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nnote\n0\nENDSEC\n0\nEOF\n", "-1\n-1\n-1\n-1\n",
       "it holds no POINT, LINE, 3DFACE, VERTEX or LWPOLYLINE that gives a point"},
      {"cut short in its only point", "0\nPOINT\n10\n1\n20\n1\n", "-1\n-1\n-1\n-1\n",
       "it holds no POINT, LINE, 3DFACE, VERTEX or LWPOLYLINE that gives a point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("cadharvestError.log"));
    dir.write("in.dxf", c.drawing);
    dir.write("out.raw", "earlier points\n");
    const auto run = RunProgram(dir, Answers("in.dxf", "out.raw", c.window));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.console, "GRAND TOTAL  0  data pts extracted")) << run.console;
    const std::string error = "  -- ERROR -- No point read from in.dxf: " + std::string(c.why) + "; nothing written";
    EXPECT_TRUE(run.console.ends_with("\n" + error + "\n\n")) << run.console;
    EXPECT_EQ(ReadLines(Path("cadharvestError.log")).back(), error);
    EXPECT_EQ(ReadFile(Path("out.raw")), "earlier points\n");
    EXPECT_TRUE(testkit::Leftovers(dir).empty());
  }
}

TEST_F(CadharvestProgram, PointFileThatIsTheErrorLogIsRefused) {
  // The drawing logs two bad group codes before its points; the XYZ file has points only.
  dir.write("in.dxf", std::string("0\nTEXT\nxx\nyy\n") + kTwoPoints);
  dir.write("in.xyz", "15 150 250\n");
  struct Case {
    const char* input;
    const char* points;
    const char* old_log;   // nullptr: no log before the run
  };
  const Case cases[] = {
      {"in.dxf", "cadharvestError.log", nullptr},
      {"in.dxf", "./cadharvestError.log", "an old log\n"},
      {"in.xyz", "cadharvestError.log", "an old log\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.points);
    std::filesystem::remove(Path("cadharvestError.log"));
    if (c.old_log) dir.write("cadharvestError.log", c.old_log);
    const auto run = RunProgram(dir, Answers(c.input, c.points));
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.console.ends_with(std::string("  -- ERROR -- The point file ") + c.points +
                                      " is the error log: nothing written\n"))
        << run.console;
    EXPECT_EQ(ReadFile(Path("cadharvestError.log")), c.old_log ? c.old_log : "");
  }
  // A link to no file yet that leads to the log names the log too.
  std::filesystem::remove(Path("cadharvestError.log"));
  std::filesystem::create_symlink("cadharvestError.log", Path("linked.raw"));
  const auto linked = RunProgram(dir, Answers("in.dxf", "linked.raw"));
  EXPECT_NE(linked.status, 0);
  EXPECT_TRUE(linked.console.ends_with(" is the error log: nothing written\n")) << linked.console;
  EXPECT_FALSE(std::filesystem::exists(Path("cadharvestError.log")));
  std::filesystem::remove(Path("linked.raw"));
  // The same drawing with another point file logs and writes as usual.
  EXPECT_EQ(RunProgram(dir, Answers("in.dxf", "pts.raw")).status, 0);
  EXPECT_EQ(ReadLines(Path("pts.raw")).size(), 2u);
  EXPECT_EQ(ReadLines(Path("cadharvestError.log")).size(), 2u);
}

TEST_F(CadharvestProgram, CoordinatesThatAreNotFiniteAreBadValues) {
  struct Case {
    const char* entity;   // holds one value that is not a finite number
    const char* message;
  };
  const Case cases[] = {
      {"POINT\n10\nnan\n20\n5\n30\n3\n", "Error while reading coordinates in ReadPoint F F F"},
      {"POINT\n10\n1\n20\nInfinity\n30\n3\n", "Error while reading coordinates in ReadPoint T F F"},
      {"LINE\n10\n1\n20\n2\n30\n3\n38\n-inf\n", "Error while reading coordinates in ReadLine T T T F F F"},
      {"LWPOLYLINE\n38\n5\n10\n1\n20\nNaN\n", "Error while reading coordinates in ReadLWPolyline T F T"},
      {"3DFACE\n10\n1e999\n", "Error while reading coordinates in Read3DFace F F F F F F F F F F F F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entity);
    // A good point first: the failing run still leaves no point file, and no summary shows a range.
    dir.write("in.dxf", std::string("0\nPOINT\n10\n15\n20\n150\n30\n250\n0\n") + c.entity + "0\nEOF\n");
    const auto run = RunProgram(dir, Answers("in.dxf"));
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.console.ends_with(std::string("  -- ERROR -- ") + c.message + "\n")) << run.console;
    EXPECT_FALSE(Has(run.console, "DATA RANGE"));
    EXPECT_FALSE(Exists("out.raw"));
  }

  // On the XYZ path such a line is passed over like any line without three numbers.
  std::filesystem::remove(Path("cadharvestError.log"));
  dir.write("pts.xyz", "nan 1 2\n1,Infinity,2\n-inf 1 2\n1 2 1e999\n4 5 6\n1 2 NaN\n");
  const auto run = RunProgram(dir, Answers("pts.xyz"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadLines(Path("out.raw")),
            std::vector<std::string>{"data sptht           4.000           5.000     6.000"});
  EXPECT_FALSE(Exists("cadharvestError.log"));
}

TEST_F(CadharvestProgram, PointTooWideForItsFieldIsRefusedWithItsLine) {
  // The widest values that show in F15.3 are written; one digit more stops the run, which
  // then leaves no point file.
  const std::vector<std::string> widest = {"data sptht 99999999999.999 -9999999999.999 11999.999"};
  dir.write("pts.xyz", "99999999999.999 -9999999999.999 11999.999\n4 5 6\n");
  ASSERT_EQ(RunProgram(dir, Answers("pts.xyz")).status, 0);
  EXPECT_EQ(ReadLines(Path("out.raw"))[0], widest[0]);
  std::filesystem::remove(Path("out.raw"));
  std::filesystem::remove(Path("cadharvestError.log"));
  dir.write("pts.xyz", "99999999999.999 -9999999999.999 11999.999\nheading\n5 -10000000000 3\n4 5 6\n");
  auto run = RunProgram(dir, Answers("pts.xyz"));
  EXPECT_NE(run.status, 0);
  const std::string xyz_message = "  -- ERROR -- Point too wide for the point file, input line 3";
  EXPECT_TRUE(Has(run.console, xyz_message + " ")) << run.console;
  EXPECT_FALSE(Exists("out.raw"));
  EXPECT_EQ(ReadLines(Path("cadharvestError.log")), std::vector<std::string>{xyz_message});

  // In a drawing the line is the group code 0 that ends the entity.
  dir.write("in.dxf",
            "0\nPOINT\n10\n99999999999.999\n20\n-9999999999.999\n30\n11999.999\n"
            "0\nPOINT\n10\n99999999999.9996\n20\n1\n30\n1\n0\nEOF\n");
  run = RunProgram(dir, Answers("in.dxf"));
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(Has(run.console, "  -- ERROR -- Point too wide for the point file, input line 17 ")) << run.console;
  EXPECT_FALSE(Has(run.console, "GRAND TOTAL"));
  EXPECT_FALSE(Exists("out.raw"));
}

}  // namespace
