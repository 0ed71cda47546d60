// streamweb end to end: the example run with its console and every file, the header copy,
// Windows line ends, the failures that end with status 1 and the numbered limits.
#include <gtest/gtest.h>

#include <filesystem>

#include "pipeline_limits.h"
#include "program_run.h"

namespace {

using namespace streamweb_test;
using testkit::ReadFile;
using testkit::ReadLines;

// Runs the built program in the fixture's scratch folder dir, where Path gives a file's full name.
class StreamwebProgram : public testkit::ScratchTest {
 protected:
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Writes the two inputs under the names that Answers() gives by default.
  void Write(const std::string& raw, const std::vector<std::vector<int>>& raster) {
    dir.write("in.raw", raw);
    dir.write("in.dem", RasterText(raster));
  }
};

// A 5 by 5 raster, north row first: a valley down column 3 that leaves through the 50 on the
// southern edge.
const std::vector<std::vector<int>> kExample = {{500, 500, 500, 500, 500},
                                                 {500, 400, 300, 400, 500},
                                                 {500, 400, 200, 400, 500},
                                                 {500, 400, 100, 400, 500},
                                                 {500, 500, 50, 500, 500}};

TEST_F(StreamwebProgram, ExampleRun) {
  Write("par x=0.,4. y=0.,4.\nline     5     5\nnewgrid\ngrid 1 2 3\n", kExample);
  const ProgramRun run = RunStreamweb(dir, Answers());
  EXPECT_EQ(run.status, 0);
  // The three prompts end without a newline because the answers come from standard input and are
  // not echoed; then come x0, x1, y0 and y1 as read, then as numbers, then the spacings (4 - 0) /
  // (5 - 1) = 1 in each direction.
  EXPECT_EQ(run.console,
            "Input RASTER Elevation  file? (filename): Input PAVIN RAW  file? (filename): "
            "Output PAVIN (.raw) CHANNEL NETWORK file?: "
            "                  0.\n"
            "                  4.\n"
            "                  0.\n"
            "                  4.\n"
            " 0.00000000000000\n"
            " 4.00000000000000\n"
            " 0.00000000000000\n"
            " 4.00000000000000\n"
            " 1.000000 1.000000\n"
            " ENDOF STREAMWEB\n"
            "Stop - Program terminated.\n");

  const auto network = ReadLines(Path("out.raw"));
  ASSERT_EQ(network.size(), 3u + 25);
  // The par record gains the six flag names, and the header record after newgrid is not copied.
  EXPECT_EQ(network[0], "par x=0.,4. y=0.,4. var=TA5,TA10,TA20,TA50,TA100,TA200");
  EXPECT_EQ(network[1], "line     5     5");
  EXPECT_EQ(network[2], "newgrid");
  for (int k = 1; k <= 25; ++k) {
    // Records run from the southern row up, so record 3 is column 3 of row 5 (9 upstream cells)
    // and record 8 is column 3 of row 4 (8 cells); both exceed the threshold of 5.
    const std::string expected = k == 3 || k == 8 ? "grid  1  0  0  0  0  0" : "grid  0  0  0  0  0  0";
    EXPECT_EQ(network[static_cast<std::size_t>(2 + k)], expected) << k;
  }

  const auto init = ReadLines(Path("init.dir"));
  ASSERT_EQ(init.size(), 25u);
  // The last two fields are the row from the north and the column; row 5 is the southern one,
  // which init.dir lists first.
  EXPECT_EQ(std::vector<std::string>(init.begin(), init.begin() + 3),
            (std::vector<std::string>{" 1 5 1", " 2 5 2", " 2 5 3"}));
  EXPECT_EQ(init[5], " 1 4 1");   // the output runs from the southern row up
  EXPECT_EQ(init[24], " 4 1 5");

  // Scratch files hold their rows north first, so counts[4] is the southern row.
  const auto counts = ScratchRows<std::int32_t>(Path("cou.bin"), 5);
  ASSERT_EQ(counts.size(), 5u);
  EXPECT_EQ(counts[3], (std::vector<int>{0, 0, 8, 0, 0}));
  EXPECT_EQ(counts[4], (std::vector<int>{0, 0, 9, 0, 0}));
  // The example has no pits, so the filled elevations equal the input.
  EXPECT_EQ(ScratchRows<std::int16_t>(Path("fil.bin"), 5), kExample);
  EXPECT_EQ(ScratchRows<std::int16_t>(Path("dir.bin"), 5)[4], (std::vector<int>{32, 8, 8, 8, 8}));
  // mas.bin holds 25 cells of 2 bytes each.
  EXPECT_EQ(ReadFile(Path("mas.bin")).size(), 50u);
}

TEST_F(StreamwebProgram, DepressionFilledAndTheTieOfThreeGoesNorth) {
  // A pit at 100 inside a ring of 300, all walled by 500: filling raises every inner cell to the
  // walls' 500, and each cell still gets a positive direction code on the resulting flat.
  Write(RawHeader(5, 5), {{500, 500, 500, 500, 500},
                          {500, 300, 300, 300, 500},
                          {500, 300, 100, 300, 500},
                          {500, 300, 300, 300, 500},
                          {500, 500, 500, 500, 500}});
  ASSERT_EQ(RunStreamweb(dir, Answers()).status, 0);
  EXPECT_EQ(ScratchRows<std::int16_t>(Path("fil.bin"), 5), std::vector<std::vector<int>>(5, std::vector<int>(5, 500)));
  for (const auto& row : ScratchRows<std::int16_t>(Path("dir.bin"), 5))
    for (int code : row) EXPECT_GT(code, 0);

  // W, N and E equally steep: N.
  Write(RawHeader(3, 3), {{400, 200, 400}, {200, 300, 200}, {400, 400, 400}});
  ASSERT_EQ(RunStreamweb(dir, Answers()).status, 0);
  // init.dir runs from the southern row up, so line index 4 is row 2, column 2, the centre, and
  // its leading field 4 is what the north pick writes.
  EXPECT_EQ(ReadLines(Path("init.dir"))[4], " 4 2 2");
}

TEST_F(StreamwebProgram, HeaderRecordsCopiedToTheirLastCharacter) {
  // The par record need not come first, records are copied to their last non-blank character, an
  // empty record becomes a single blank, and only the first 80 characters of a record are read, so
  // the "cut" on newgrid's line is lost.
  const std::string header =
      "title    of the run\n"
      "\n"
      "parameter x=1.5, 3.5   y = 10., 12.,more\n"
      "time        2000.5   \r\n"
      "line     3     3  trailing words\n"
      "newgrid" + std::string(80, ' ') + "cut\n";
  Write(header, {{9, 9, 9}, {9, 5, 9}, {9, 9, 9}});
  const ProgramRun run = RunStreamweb(dir, Answers());
  EXPECT_EQ(run.status, 0) << run.console;
  const auto network = ReadLines(Path("out.raw"));
  ASSERT_GE(network.size(), 6u);
  // The par record is cut after y1 and the flag names follow after one blank, while the line
  // record keeps its trailing words.
  EXPECT_EQ(std::vector<std::string>(network.begin(), network.begin() + 6),
            (std::vector<std::string>{"title    of the run", " ",
                                      "parameter x=1.5, 3.5   y = 10., 12. var=TA5,TA10,TA20,TA50,TA100,TA200",
                                      "time        2000.5", "line     3     3  trailing words", "newgrid"}));
  // x0, x1, y0 and y1 are echoed as their text right-aligned in 20 columns and then as numbers;
  // the spacings are (3.5 - 1.5) / (3 - 1) = 1 and (12 - 10) / 2 = 1.
  EXPECT_NE(run.console.find("                 1.5\n                 3.5\n                 10.\n                 12.\n"
                             " 1.50000000000000\n 3.50000000000000\n 10.0000000000000\n 12.0000000000000\n"
                             " 1.000000 1.000000\n"),
            std::string::npos)
      << run.console;
}

TEST_F(StreamwebProgram, WindowsLineEndsReadLikeUnixOnes) {
  std::string raw = RawHeader(5, 5), raster = RasterText(kExample), answers = Answers();
  Write(raw, kExample);
  ASSERT_EQ(RunStreamweb(dir, answers).status, 0);
  const std::string unixNetwork = ReadFile(Path("out.raw")), unixInit = ReadFile(Path("init.dir"));
  const auto crlf = [](std::string s) {
    // Each '\r' goes before its '\n', and the search resumes two places on, past the pair just
    // made.
    for (std::size_t p = s.find('\n'); p != std::string::npos; p = s.find('\n', p + 2)) s.insert(p, "\r");
    return s;
  };
  dir.write("in.raw", crlf(raw));
  dir.write("in.dem", crlf(raster));
  ASSERT_EQ(RunStreamweb(dir, crlf(answers)).status, 0);
  // With CRLF inputs and CRLF answers, the outputs match the LF run byte for byte.
  EXPECT_EQ(ReadFile(Path("out.raw")), unixNetwork);
  EXPECT_EQ(ReadFile(Path("init.dir")), unixInit);
}

// The network goes down a pipe; a link to no file yet that leads to init.dir names it.
TEST_F(StreamwebProgram, PipesAndLinksAmongTheNames) {
  Write("par x=0.,4. y=0.,4.\nline     5     5\nnewgrid\ngrid 1 2 3\n", kExample);
  testkit::ProgramCall call;
  call.consoleThroughPipe = true;
  // With the console read through a pipe, the network written to /dev/stdout shows up in the
  // captured console.
  const ProgramRun piped = testkit::RunProgram(STREAMWEB_PROGRAM, dir, Answers("in.dem", "in.raw", "/dev/stdout"), call);
  EXPECT_EQ(piped.status, 0) << piped.console;
  EXPECT_NE(piped.console.find("par x=0.,4. y=0.,4. var=TA5,TA10,TA20,TA50,TA100,TA200\nline     5     5\nnewgrid\n"),
            std::string::npos)
      << piped.console;

  std::filesystem::remove(Path("init.dir"));
  // net.raw is a link to the not yet existing init.dir, a fixed name the program writes, so the
  // network is refused under that name and the link's target is never created.
  std::filesystem::create_symlink("init.dir", Path("net.raw"));
  const ProgramRun linked = RunStreamweb(dir, Answers("in.dem", "in.raw", "net.raw"));
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.console.find(" -- Output file init.dir names an input or another output file"), std::string::npos)
      << linked.console;
  EXPECT_FALSE(Exists("init.dir"));
}

TEST_F(StreamwebProgram, FailuresEndWithTheirMessageTheStopLineAndStatus1) {
  const std::string good = RawHeader(3, 3);
  const std::string longName(81, 'a');
  // 128 x 257 copies of "1 " make 65792 bytes, exactly 257 x 256; dropping one byte puts the file
  // below the grid's cell count, while the full line passes that check but yields only row 1, so
  // reading stops at row 2, column 1.
  std::string halfRaster;   // one line of values in as many bytes as 257 x 256 cells
  for (int k = 0; k < 128 * 257; ++k) halfRaster += "1 ";
  // Each case gives both inputs, the answers on standard input and the message the run must end
  // with; 65536 by 65536 is 4294967296 cells, past 32-bit range.
  struct Case {
    std::string raw, raster, answers, message;
  } cases[] = {
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers("none.dem"), " -- Unable to open the RASTER file none.dem"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers("in.dem", "none.raw"), " -- Unable to open the PAVIN RAW file none.raw"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers(longName), " -- File name longer than 80 characters: " + longName},
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers("in.dem", "in.raw", "out\x1b[2J.raw"),
       " -- File name holding a control character: out\\x1B[2J.raw"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers("in.dem", "in.raw", "in.dem"),
       " -- Output file in.dem names an input or another output file"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", Answers("fil.bin"), " -- Output file fil.bin names an input or another output file"},
      {"par x=0.,2.\nline     3     3\nnewgrid\n", "", Answers(),
       " -- No x0, x1, y0, y1 in the par record at line 1 of in.raw"},
      {"par x=0.,2. y=0.,two\nline     3     3\nnewgrid\n", "", Answers(),
       " -- No x0, x1, y0, y1 in the par record at line 1 of in.raw"},
      // The model's raw output, its header as the model writes it: the scale comes first.
      {rio::fixed("par scale=1 er=0.000,30.000 nr=0.000,30.000 var=erosion,Elevation,random,gully,Area,directions,"
                  "Slope,Domain",
                  132) +
           "\nline   3   3\ntime         1\nnewgrid\n",
       "1 2 3\n4 5 6\n7 8 9\n", Answers(), " -- No x0, x1, y0, y1 in the par record at line 1 of in.raw"},
      {"par x=0.,2. y=0.,2.\nnewgrid\n", "", Answers(), " -- No line record before newgrid in in.raw"},
      {"line     3     3\nnewgrid\n", "", Answers(), " -- No par record before newgrid in in.raw"},
      {"par x=0.,2. y=0.,2.\nline     3     1\nnewgrid\n", "", Answers(),
       " -- No nx and ny of at least 2 in the line record at line 2 of in.raw"},
      {"par x=0.,2. y=0.,2.\nline     3     3\n", "", Answers(), " -- No newgrid record in in.raw"},
      {"par x=2.,0. y=0.,2.\nline     3     3\nnewgrid\n", "1 2 3\n4 5 6\n7 8 9\n", Answers(),
       " -- The par record of in.raw gives no positive cell spacing"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", "", " -- No name given for the RASTER file"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", "in.dem\n", " -- No name given for the PAVIN RAW file"},
      {good, "1 2 3\n4 5 6\n7 8 9\n", "in.dem\nin.raw\n   \n", " -- No name given for the CHANNEL NETWORK file"},
      {good, "1 2 3\n4 5 6\n7 8\n", Answers(), " -- RASTER file in.dem ends before row 3, column 3"},
      // A file with fewer bytes than the grid has cells is refused before the grids are
      // allocated; one with as many is read, and its reading says where it ends.
      {RawHeader(8000, 8000), "1 2 3\n", Answers(), " -- RASTER file in.dem is too short for the 8000 by 8000 grid of in.raw"},
      {RawHeader(65536, 65536), "1 2 3\n", Answers(),
       " -- RASTER file in.dem is too short for the 65536 by 65536 grid of in.raw"},
      {RawHeader(257, 256), halfRaster.substr(1), Answers(),
       " -- RASTER file in.dem is too short for the 257 by 256 grid of in.raw"},
      {RawHeader(257, 256), halfRaster, Answers(), " -- RASTER file in.dem ends before row 2, column 1"},
      {good, "1 2 3\n4 5.5 6\n7 8 9\n", Answers(),
       " -- No integer from -32768 to 32767 in the RASTER file in.dem at row 2, column 2"},
      {good, "1 2 3\n4 5 6\n7 8 40000\n", Answers(),
       " -- No integer from -32768 to 32767 in the RASTER file in.dem at row 3, column 3"},
  };
  // Each case runs in a fresh folder, so no output of an earlier case can be seen.
  for (const Case& c : cases) {
    testkit::ScratchDir folder;
    folder.write("in.raw", c.raw);
    folder.write("in.dem", c.raster);
    const ProgramRun run = RunStreamweb(folder, c.answers);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_TRUE(run.console.ends_with(c.message + "\nStop - Program terminated.\n")) << run.console;
    // Every failure here, including those found while reading the raster, ends before out.raw,
    // init.dir or fil.bin exists.
    for (const char* output : {"out.raw", "init.dir", "fil.bin"})
      EXPECT_FALSE(std::filesystem::exists(folder.file(output))) << c.message << " wrote " << output;
  }
}

// Two-cell hollows at 500 in a plain of 1000, three columns and two rows apart: one pit
// label and one pass per hollow.
std::vector<std::vector<int>> Hollows(int n) {
  // A plain of 1000 with hollows in the even rows 2 to n - 1, each covering columns c and c + 1
  // for c = 2, 5, 8, ... while c + 1 < n (all 1-based).
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 1000));
  // For n = 200 that gives 99 rows of 66 hollows, 6534 in all; for n = 445 it gives 222 rows of
  // 148, 32856 in all, past 32767.
  for (int r = 2; r < n; r += 2)
    for (int c = 2; c + 1 < n; c += 3) {
      rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = 500;
      rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = 500;
    }
  return rows;
}

TEST_F(StreamwebProgram, PitLabelsAndPassesGrowUpToWhatTheLabelFileHolds) {
  // 6534 hollows: more labels than 5000 and more passes than 2000. Each fills to the plain.
  {
    testkit::ScratchDir folder;
    folder.write("in.raw", RawHeader(200, 200));
    folder.write("in.dem", RasterText(Hollows(200)));
    const ProgramRun run = RunStreamweb(folder, Answers());
    ASSERT_EQ(run.status, 0) << run.console;
    const auto filled = streamweb_test::ScratchRows<std::int16_t>(folder.file("fil.bin"), 200);
    ASSERT_EQ(filled.size(), 200u);
    for (const auto& row : filled)
      for (int z : row) ASSERT_EQ(z, 1000);
    const auto labels = streamweb_test::ScratchRows<std::int16_t>(folder.file("mas.bin"), 200);
    // The last hollow is row 198, columns 197 and 198; its label equals the number of hollows and
    // is still held after filling.
    EXPECT_EQ(labels[197][196], 6534);   // the last hollow, its own basin
  }
  // 32856 hollows: past the largest 16-bit label.
  testkit::ScratchDir folder;
  folder.write("in.raw", RawHeader(445, 445));
  folder.write("in.dem", RasterText(Hollows(445)));
  const ProgramRun run = RunStreamweb(folder, Answers());
  // Too many labels ends with status 99, the kTooManyPitLabels message and a Return code line
  // instead of the stop line of the status-1 failures, and writes neither out.raw nor init.dir.
  EXPECT_EQ(run.status, 99);
  EXPECT_TRUE(run.console.ends_with(std::string("\n") + streamweb::kTooManyPitLabels + "\nReturn code 99\n"))
      << run.console;
  EXPECT_EQ(run.console.find("Stop - Program terminated."), std::string::npos);
  for (const char* output : {"out.raw", "init.dir"}) EXPECT_FALSE(std::filesystem::exists(folder.file(output))) << output;
}

}  // namespace
