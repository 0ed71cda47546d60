#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "logs.h"
#include "output_options.h"
#include "recordio.h"
#include "run_fixture.h"
#include "setup_file.h"

namespace landrix::testing {
namespace {

class SetupFileTest : public RunTest {
 protected:
  // Writes the setup file into the scratch folder and reads it from there.
  void Read(const std::string& text, const std::string& name = "landrix.setup") {
    dir.write(name, text);
    Read();
  }
  void Read() { SetupFileReader(Folder(), settings, requests); }
  std::string Folder() const { return dir.path().string() + "/"; }

  // The one error of a refused setup file.
  std::string Refusal(const std::string& lead, int line, const std::string& text, const std::string& why) const {
    return "  --- ERROR --- " + lead + ": Line " + std::to_string(line) + " of " + Folder() + "landrix.setup, \"" +
           text + "\", cannot be carried out: " + why;
  }

  SetupSettings settings;
  OutputRequests requests;
};

TEST_F(SetupFileTest, DefaultDirectoryIsTheSecondLine) {
  const std::string file = dir.write("default-directory.txt", "folder of the setup file\r\n/data/setup/\r\nmore\n");
  EXPECT_EQ(ReadDefaultDirectory(file), "/data/setup/");
  EXPECT_EQ(ReadDefaultDirectory(dir.write("one", "only\n")), "");
  EXPECT_EQ(ReadDefaultDirectory(Path("missing")), "");
  EXPECT_EQ(ReadDefaultDirectory(dir.write("long", "x\n" + std::string(300, 'a') + "\n")).size(), 255u);
}

TEST_F(SetupFileTest, MissingFileKeepsTheDefaults) {
  settings.threads = 2;
  requests.RSUCount = 4;
  Read();
  EXPECT_EQ(settings.threads, 5);
  EXPECT_EQ(requests.RSUCount, 0);
  EXPECT_FALSE(settings.debug);
  const std::string name = Folder() + "landrix.setup";
  EXPECT_TRUE(ConsoleHas(" " + name));
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- No #" + name + "# file")) << console;
}

// A folder in the setup file's place, like a file that cannot be opened, ends the run.
TEST_F(SetupFileTest, AFolderInTheSetupFilesPlaceEndsTheRun) {
  std::filesystem::create_directory(Path("landrix.setup"));
  EXPECT_EQ(ExitStatus([&] { Read(); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- " + Folder() + "landrix.setup is a folder, not a file: the setup file "
                         "cannot be read"))
      << console;
}

TEST_F(SetupFileTest, DebugFileWinsOverTheSetupFile) {
  dir.write("landrix.setup", "XYZ_FILE\nNO_THREADS 3\n");
  Read("NO_THREADS 1\n# the debug file\n", "landrix.debug.setup");
  EXPECT_TRUE(settings.debug);
  EXPECT_EQ(settings.threads, 1);
  EXPECT_FALSE(settings.xyzFile);
}

// What the front end asks before a run: the same answer as the reader's, from the same
// file, with no echo file opened; a file the reader refuses ends the front end's reading too.
TEST_F(SetupFileTest, WhetherRestartsAreReplacedIsReadAsTheReaderReadsIt) {
  struct Case {
    const char* text;
    bool replaces;
  } cases[] = {{"", false},
               {"RST_OVERWRITE ON\n", true},
               {"  rst_overwrite on\n", true},
               {"RST_OVERWRITE\tON\n", true},
               {"RST_OVERWRITE ON\nRST_OVERWRITE OFF\n", false},
               {"RST_OVERWRITE ON\nRST_OVERWRITE DEFAULT\n", false},
               {"ECHO echo.txt\nRST_OVERWRITE ON\n# RST_OVERWRITE OFF\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.write("landrix.setup", c.text);
    EXPECT_EQ(SetupReplacesRestarts(Folder()), c.replaces);
    EXPECT_FALSE(std::filesystem::exists(Path("echo.txt"))) << "no echo file opened";
    settings = {};
    Read();
    EXPECT_EQ(settings.rstOverwrite, c.replaces);
    support::EchoFileControl(1, " ");
    std::filesystem::remove(Path("echo.txt"));
  }
  // Only a whole line is a comment: a remark after the mode is a word more.
  dir.write("landrix.setup", "RST_OVERWRITE ON\n  rst_overwrite on  ! replace\n");
  EXPECT_EQ(ExitStatus([&] { SetupReplacesRestarts(Folder()); }), 1);
  dir.write("landrix.setup", "RST_OVERWRITE ON\n");
  dir.write("landrix.debug.setup", "NO_THREADS 1\n");
  EXPECT_FALSE(SetupReplacesRestarts(Folder()));
  EXPECT_FALSE(SetupReplacesRestarts(Folder() + "missing/"));
}

TEST_F(SetupFileTest, KeywordsTakeEffect) {
  Read("# comment\n"
       "   ! another\n"
       "\n"
       "xyz\n"
       "rst_overwrite on\n"
       "PAUSE_AT_END ON\n"
       "NO_THREADS 1\n"
       "OUTPUT yield\n"
       "OUTPUT_BIN ZCHANGE\n");
  EXPECT_TRUE(settings.xyzFile);
  EXPECT_TRUE(settings.rstOverwrite);
  EXPECT_TRUE(settings.pauseAtEnd);
  EXPECT_EQ(settings.threads, 1);
  EXPECT_EQ(requests.RSUCount, 2);
  EXPECT_EQ(requests.RSUOption[1], 3);
  EXPECT_EQ(requests.RSUMode[1], 2);
  EXPECT_TRUE(ConsoleHas(" -- XYZ output files to be generated"));
  EXPECT_TRUE(ConsoleHas(" -- Mode RST OVERWRITE set ON")) << console;
  EXPECT_FALSE(ConsoleHas("  --- WARNING --- landrix.setup file appears TO be empty"));
}

// A line the model cannot carry out as written ends the run with one error naming the file,
// the line and the word, before any line is carried out: the echo file of line 1 is not
// opened. Each case follows "ECHO echo.txt" and "XYZ_FILE".
TEST_F(SetupFileTest, ALineThatCannotBeCarriedOutEndsTheRunBeforeAnyIsCarriedOut) {
  const std::string kInput1 = "Incomprehensible input 1 in landrix.setup file";
  const struct {
    std::string line, lead, why;
    int number = 3;
  } cases[] = {
      {"NO 4", kInput1, "cannot take \"NO\": more than one keyword matches it (NOECHO, NO_THREADS)"},
      // A word beginning with a keyword matches it too: these begin with OUTPUT and ECHO.
      {"OUTPUT_B YIELD", kInput1, "cannot take \"OUTPUT_B\": more than one keyword matches it (OUTPUT, OUTPUT_BIN)"},
      {"echo_i run.log", kInput1, "cannot take \"echo_i\": more than one keyword matches it (ECHO, ECHO_INCR)"},
      {"FROBNICATE", kInput1, "cannot take \"FROBNICATE\": no such keyword"},
      {"ZAP\x1B[2J", kInput1, "cannot take \"ZAP\\x1B[2J\": no such keyword"},
      {"NO_THREADS", kInput1, "no thread count after NO_THREADS"},
      {"NO_THREADS many", kInput1, "cannot take \"many\": not a whole number"},
      {"NO_THREADS 1 ! one thread", kInput1, "cannot take \"!\": NO_THREADS reads one word after it"},
      {"XYZ_FILE ! remark", kInput1, "cannot take \"!\": XYZ_FILE reads no word after it"},
      {"NOECHO now", kInput1, "cannot take \"now\": NOECHO reads no word after it"},
      {"OUTPUT", kInput1, "no output quantity after OUTPUT"},
      {"OUTPUT_BIN", kInput1, "no output quantity after OUTPUT_BIN"},
      {"OUTPUT ZCHANGE ! the elevation change", "Incomprehensible input 2 in landrix.setup file",
       "cannot take \"!\": no such output option"},
      {"OUTPUT YIELD YIELD YIELD YIELD YIELD\nOUTPUT_BIN ZCHANGE ZCHANGE ZCHANGE ZCHANGE ZCHANGE DOMAIN",
       "RSU output -- Too many RSU output requested", "cannot take \"DOMAIN\": output 11, of at most 10", 4},
      {"RST_OVERWRITE", kInput1, "no ON, OFF or DEFAULT after RST_OVERWRITE"},
      {"RST_OVERWRITE ON please", kInput1, "cannot take \"please\": RST_OVERWRITE reads one word after it"},
      {"PAUSE_AT_END maybe", kInput1, "cannot take \"maybe\": not ON, OFF or DEFAULT"},
      {"ECHO a.txt b.txt", kInput1, "cannot take \"b.txt\": ECHO reads one word after it"},
      {"ECHO_INCR run more", kInput1, "cannot take \"more\": ECHO_INCR reads one word after it"},
      {"ECHO e\x1B[31mcho.txt", kInput1, "echo file name holding a control character: e\\x1B[31mcho.txt"},
      {"ECHO_INCR csi\x9B.txt", kInput1, "echo file name holding a control character: csi\\x9B.txt"},
      {"ECHO_INCR missing/run", "Cannot OPEN the echo file", "the echo file missing/run-0001 cannot be opened"},
      {"ECHO missing.d/echo.txt", "Cannot OPEN the echo file", "the echo file missing.d/echo.txt cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    console.clear();
    settings = {};
    EXPECT_EQ(ExitStatus([&] { Read("ECHO echo.txt\nXYZ_FILE\n" + c.line + "\n"); }), 1);
    const std::string shown = rio::visible_name(c.line.substr(c.line.rfind('\n') + 1));
    EXPECT_TRUE(ConsoleHas(Refusal(c.lead, c.number, shown, c.why))) << console;
    EXPECT_EQ(testkit::Occurrences(console, "--- ERROR ---"), 1) << console;
    EXPECT_EQ(console.find('\x1B'), std::string::npos);   // a terminal escape is shown, not sent
    EXPECT_FALSE(settings.xyzFile);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename(), "landrix.setup");
  }
}

// A tab is a blank between words, wherever it stands.
TEST_F(SetupFileTest, TabsSeparateWordsAsBlanksDo) {
  Read("OUTPUT\tZCHANGE\nOUTPUT ZCHANGE\tYIELD\nRST_OVERWRITE\tON\n\tNO_THREADS\t1\t\n\t# a comment\n");
  EXPECT_EQ(requests.RSUCount, 3) << console;
  const auto options = OutputOptionKeywords();
  const auto yield = std::find_if(options.begin(), options.end(),
                                  [](std::string_view k) { return rio::trim_right(k) == "YIELD"; });
  EXPECT_EQ(requests.RSUOption[2], static_cast<int>(yield - options.begin()) + 1);
  EXPECT_TRUE(settings.rstOverwrite);
  EXPECT_EQ(settings.threads, 1);
  EXPECT_EQ(console.find("Incomprehensible"), std::string::npos) << console;
  EXPECT_TRUE(SetupReplacesRestarts(Folder()));
}

// A setup file saved with CR-only line ends, or mixed ones, has its lines as typed.
TEST_F(SetupFileTest, LinesEndAtALineFeedACarriageReturnOrBoth) {
  Read("OUTPUT ZCHANGE\rRST_OVERWRITE ON\r\n# a comment\rNO_THREADS 2\r");
  EXPECT_EQ(requests.RSUCount, 1) << console;
  EXPECT_TRUE(settings.rstOverwrite);
  EXPECT_EQ(settings.threads, 2);
  EXPECT_EQ(console.find(" --- "), std::string::npos) << console;
  EXPECT_TRUE(SetupReplacesRestarts(Folder()));
}

// A line of `head`, blanks, and `word` starting in byte `column`, then `tail`.
std::string Placed(const std::string& head, int column, const std::string& word, const std::string& tail = "") {
  return head + std::string(static_cast<std::size_t>(column - 1) - head.size(), ' ') + word + tail;
}

// Lines are read whole: words across byte 80 and past it are taken as every other word, a
// word too many past it is refused as anywhere else; comments are left alone at any length.
TEST_F(SetupFileTest, LinesAreReadWhole) {
  Read(Placed("OUTPUT YIELD", 74, "ZCHANGE", "  SED_FLUX") + "\n" + Placed("OUTPUT", 73, "SED_FLUX_POTENTIAL") +
       "\n" + Placed("NO_THREADS", 80, "12") + "\n" + Placed("RST_OVERWRITE", 90, "ON") + "\n" +
       Placed("", 82, "XYZ_FILE") + "\n" + Placed("ECHO", 79, "a\xC3\xB1o.txt") + "\nNOECHO\n" +
       Placed("# a comment", 78, "across 80") + "\n" + Placed("!", 90, "SED_FLUX") + "\n");
  const std::vector<int> codes(requests.RSUOption.begin(), requests.RSUOption.begin() + requests.RSUCount);
  EXPECT_EQ(codes, (std::vector<int>{1, 3, 26, 27})) << console;
  EXPECT_EQ(settings.threads, 12);
  EXPECT_TRUE(settings.rstOverwrite);
  EXPECT_TRUE(settings.xyzFile);
  EXPECT_NE(testkit::ReadFile(Path("a\xC3\xB1o.txt")).find(" Echo File : "), std::string::npos);
  EXPECT_EQ(console.find(" --- "), std::string::npos) << console;   // no error, no warning

  EXPECT_EQ(ExitStatus([&] { Read(Placed("NO_THREADS", 80, "12", " 3") + "\n"); }), 1);
  EXPECT_TRUE(ConsoleHas(Refusal("Incomprehensible input 1 in landrix.setup file", 1,
                                 Placed("NO_THREADS", 80, "12", " 3"),
                                 "cannot take \"3\": NO_THREADS reads one word after it")))
      << console;
}

TEST_F(SetupFileTest, OnlyAFileWithoutKeywordLinesIsEmpty) {
  const std::string warning = "  --- WARNING --- landrix.setup file appears TO be empty";
  Read("XYZ_FILE\n");
  EXPECT_TRUE(settings.xyzFile);
  EXPECT_FALSE(ConsoleHas(warning)) << console;
  for (const std::string text : {"", "\n", "# only\n! comments\n\n   \n"}) {
    console.clear();
    Read(text);
    EXPECT_TRUE(ConsoleHas(warning)) << rio::visible_name(text);
  }
}

TEST_F(SetupFileTest, EchoIncrOpensTheFirstFreeNumberedName) {
  dir.write("log-0001.txt", "");
  dir.write("log-0002.txt", "");
  Read("ECHO_INCR log.txt\nNOECHO\nECHO_INCR run\n");
  EXPECT_NE(testkit::ReadFile(Path("log-0003.txt")).find(" Echo File : "), std::string::npos);
  EXPECT_TRUE(ConsoleHas(" -- Echoing to file log-0003.txt"));
  EXPECT_TRUE(std::filesystem::exists(Path("run-0001")));
  EXPECT_TRUE(testkit::ReadFile(Path("log-0002.txt")).empty());
}

// The number goes before the file name's own last dot, or at its end: never into a folder's
// name, whether the folder's name holds a dot or is "." or "..".
TEST_F(SetupFileTest, EchoIncrNumbersTheFileNameNotItsFolder) {
  std::filesystem::create_directories(Path("logs.d/sub"));
  Read("ECHO_INCR logs.d/run\nNOECHO\nECHO_INCR logs.d/run.txt\nNOECHO\nECHO_INCR ./run\nNOECHO\n"
       "ECHO_INCR logs.d/sub/../run\nNOECHO\n");
  for (const char* made : {"logs.d/run-0001", "logs.d/run-0001.txt", "run-0001", "logs.d/run-0002"})
    EXPECT_NE(testkit::ReadFile(Path(made)).find(" Echo File : "), std::string::npos) << made;
  // logs.d/sub/../run is logs.d/run, whose run-0001 the first line made.
  EXPECT_TRUE(ConsoleHas(" -- Echoing to file logs.d/sub/../run-0002")) << console;
  EXPECT_FALSE(ConsoleHas("  -- Unable TO OPEN the log file")) << console;
}

// An echo file that cannot be opened for another reason than a missing folder (a folder of
// that name) ends the run when its line is carried out, before the lines after it.
TEST_F(SetupFileTest, AnEchoFileThatCannotBeOpenedEndsTheRun) {
  std::filesystem::create_directories(Path("taken"));
  EXPECT_EQ(ExitStatus([&] { Read("ECHO taken\nXYZ_FILE\n"); }), 1);
  EXPECT_TRUE(ConsoleHas(Refusal("Cannot OPEN the echo file", 1, "ECHO taken", "the echo file taken cannot be opened")))
      << console;
  EXPECT_FALSE(settings.xyzFile);
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken")));
}

// Without a name the refusal names the default echo file the line would have opened.
TEST_F(SetupFileTest, ADefaultEchoFileThatCannotBeOpenedIsNamed) {
  std::filesystem::create_directories(Path("echo.txt"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const int status = ExitStatus([&] { Read("ECHO\n"); });
  std::filesystem::current_path(before);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(ConsoleHas(Refusal("Cannot OPEN the echo file", 1, "ECHO", "the echo file echo.txt cannot be opened")))
      << console;
}

TEST_F(SetupFileTest, EchoWithoutNameUsesTheDefaultEchoFile) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Read("ECHO\nXYZ_FILE\nNOECHO\n");
  std::filesystem::current_path(before);
  EXPECT_TRUE(ConsoleHas(" -- Echoing to file"));
  const std::string echo = testkit::ReadFile(Path("echo.txt"));
  EXPECT_NE(echo.find(" -- XYZ output files to be generated"), std::string::npos) << echo;
}

}  // namespace
}  // namespace landrix::testing
