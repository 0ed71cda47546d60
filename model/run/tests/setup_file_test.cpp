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

  // Each line must be said as an incomprehensible setup line.
  void ExpectIncomprehensible(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
      EXPECT_TRUE(ConsoleHas(std::string("  --- ERROR --- Incomprehensible input 1 in landrix.setup file ") + line))
          << line << "\n" << console;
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

// A folder in the setup file's place is said as what it is, once; the defaults stay.
TEST_F(SetupFileTest, AFolderIsNotReadAsTheSetupFile) {
  std::filesystem::create_directory(Path("landrix.setup"));
  Read();
  EXPECT_EQ(settings.threads, 5);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- " + Folder() + "landrix.setup is a folder, not a file: the setup file is "
                         "not read"))
      << console;
  EXPECT_EQ(console.find("Incomprehensible"), std::string::npos) << console;
}

TEST_F(SetupFileTest, DebugFileWinsOverTheSetupFile) {
  dir.write("landrix.setup", "XYZ_FILE\nNO_THREADS 3\n");
  Read("NO_THREADS 1\n# the debug file\n", "landrix.debug.setup");
  EXPECT_TRUE(settings.debug);
  EXPECT_EQ(settings.threads, 1);
  EXPECT_FALSE(settings.xyzFile);
}

// What the front end asks before a run: the same answer as the reader's, from the same
// file, with no echo file opened.
TEST_F(SetupFileTest, WhetherRestartsAreReplacedIsReadAsTheReaderReadsIt) {
  struct Case {
    const char* text;
    bool replaces;
  } cases[] = {{"", false},
               {"RST_OVERWRITE ON\n", true},
               {"  rst_overwrite on\n", true},
               // Only a whole line is a comment: a word after the mode makes the line one the
               // reader names and does not take.
               {"  rst_overwrite on  ! replace\n", false},
               {"RST_OVERWRITE\tON\n", true},
               {"RST_OVERWRITE ON\nRST_OVERWRITE OFF\n", false},
               {"RST_OVERWRITE ON\nRST_OVERWRITE DEFAULT\n", false},
               {"ECHO echo.txt\nRST_OVERWRITE ON\n# RST_OVERWRITE OFF\n", true},
               {"RST_OVERWRITE\n", false}};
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

TEST_F(SetupFileTest, BadLinesAreReportedAndPassedOver) {
  Read("NO 4\nNO_THREADS\nNO_THREADS many\nFROBNICATE\nZAP\x1B[2J\nRST_OVERWRITE DEFAULT\nXYZ_FILE\n");
  EXPECT_EQ(settings.threads, 5);
  EXPECT_FALSE(settings.rstOverwrite);
  EXPECT_TRUE(settings.xyzFile);
  // Each refusal names the word it could not take after the line.
  ExpectIncomprehensible({"NO 4 -- cannot take \"NO\": more than one keyword begins so",
                          "NO_THREADS -- no thread count after NO_THREADS",
                          "NO_THREADS many -- cannot take \"many\": not a whole number",
                          "FROBNICATE -- cannot take \"FROBNICATE\": no such keyword",
                          "ZAP\\x1B[2J -- cannot take \"ZAP\\x1B[2J\": no such keyword"});
  EXPECT_TRUE(ConsoleHas(" -- Mode RST OVERWRITE set TO DEFAULT VALUE=OFF"));
  EXPECT_EQ(console.find('\x1B'), std::string::npos);   // a terminal escape is shown, not sent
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

// A keyword line with words its keyword would pass over, or without the words it needs, is
// said as the other bad lines are, and none of it is carried out.
TEST_F(SetupFileTest, LinesHoldingMoreOrLessThanTheirKeywordReadsAreReported) {
  Read("NO_THREADS 1 2\nXYZ_FILE yes\nOUTPUT\nOUTPUT_BIN\nNOECHO now\nRST_OVERWRITE ON please\nRST_OVERWRITE\n"
       "PAUSE_AT_END\nECHO a.txt b.txt\nECHO_INCR run more\n");
  EXPECT_EQ(settings.threads, 5);
  EXPECT_FALSE(settings.xyzFile);
  EXPECT_FALSE(settings.rstOverwrite);
  EXPECT_EQ(requests.RSUCount, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("a.txt")));
  EXPECT_FALSE(std::filesystem::exists(Path("run-0001")));
  ExpectIncomprehensible({"NO_THREADS 1 2 -- cannot take \"2\": NO_THREADS reads one word after it",
                          "XYZ_FILE yes -- cannot take \"yes\": XYZ_FILE reads no word after it",
                          "OUTPUT -- no output quantity after OUTPUT",
                          "OUTPUT_BIN -- no output quantity after OUTPUT_BIN",
                          "NOECHO now -- cannot take \"now\": NOECHO reads no word after it",
                          "RST_OVERWRITE ON please -- cannot take \"please\": RST_OVERWRITE reads one word after it",
                          "RST_OVERWRITE -- no ON, OFF or DEFAULT after RST_OVERWRITE",
                          "PAUSE_AT_END -- no ON, OFF or DEFAULT after PAUSE_AT_END",
                          "ECHO a.txt b.txt -- cannot take \"b.txt\": ECHO reads one word after it",
                          "ECHO_INCR run more -- cannot take \"more\": ECHO_INCR reads one word after it"});
  EXPECT_FALSE(SetupReplacesRestarts(Folder()));
}

// Lines are read in 80 columns: a last word that ends exactly in column 80 is taken whole,
// whatever the keyword.
TEST_F(SetupFileTest, WordsEndingInColumnEightyAreTakenWhole) {
  const auto ending = [](const std::string& head, const std::string& last) {
    return head + std::string(80 - head.size() - last.size(), ' ') + last + "\n";
  };
  Read(ending("OUTPUT YIELD", "ZCHANGE") + ending("NO_THREADS", "3") + ending("RST_OVERWRITE", "ON") +
       ending("", "XYZ_FILE"));
  EXPECT_EQ(requests.RSUCount, 2) << console;
  EXPECT_EQ(requests.RSUOption[1], 3);
  EXPECT_EQ(settings.threads, 3);
  EXPECT_TRUE(settings.rstOverwrite);
  EXPECT_TRUE(settings.xyzFile);
  EXPECT_FALSE(ConsoleHas("Incomprehensible")) << console;
}

// A line of `head`, blanks, and `word` starting in byte `column`, then `tail`.
std::string Placed(const std::string& head, int column, const std::string& word, const std::string& tail = "") {
  return head + std::string(static_cast<std::size_t>(column - 1) - head.size(), ' ') + word + tail;
}

// Past byte 80 of a keyword line: a word that byte 80 cuts ends the run, naming the line and
// the whole word; whole words are said once at level 4 and left; comments are left alone.
TEST_F(SetupFileTest, LinesLongerThanEightyBytes) {
  const std::string kError = "  --- ERROR --- ", kWarning = "  --- WARNING --- ";
  const struct {
    std::string file, name;
    int status;                       // -1: the reader returns
    std::vector<std::string> shown;   // console lines
    int rsu;                          // RSU outputs taken
  } cases[] = {
      {"OUTPUT YIELD\n" + Placed("OUTPUT", 73, "SED_FLUX_POTENTIAL") + "\n", "landrix.setup", 1,
       {kError + "landrix.setup line 2 is cut at byte 80, inside \"SED_FLUX_POTENTIAL\" (bytes 73-90): lines are "
                 "read in 80 bytes",
        kError + Placed("OUTPUT", 73, "SED_FLUX_POTENTIAL")},
       1},
      {"# first\n" + Placed("NO_THREADS", 80, "12", " 3") + "\n", "landrix.debug.setup", 1,
       {kError + "landrix.debug.setup line 2 is cut at byte 80, inside \"12\" (bytes 80-81): lines are read in 80 "
                 "bytes"},
       0},
      // The word is shown whole: byte 80 falls inside the "ñ" of "año".
      {Placed("ECHO", 79, "a\xC3\xB1o.txt") + "\n", "landrix.setup", 1,
       {kError + "landrix.setup line 1 is cut at byte 80, inside \"a\xC3\xB1o.txt\" (bytes 79-86): lines are read "
                 "in 80 bytes"},
       0},
      {Placed("OUTPUT YIELD", 74, "ZCHANGE", "  SED_FLUX  ") + "\n" + Placed("XYZ_FILE", 82, "on") + "\n" +
           std::string(81, ' ') + "NO_THREADS 2\n",
       "landrix.setup", -1,
       {kWarning + "landrix.setup line 1 is longer than 80 bytes (ignored: \"SED_FLUX\")",
        kWarning + "landrix.setup line 2 is longer than 80 bytes (ignored: \"on\")",
        kWarning + "landrix.setup line 3 is longer than 80 bytes (ignored: \"NO_THREADS 2\")"},
       2},
      // Trailing blanks past byte 80 and comments of any length say nothing.
      {Placed("OUTPUT", 74, "ZCHANGE", "    ") + "\n" + Placed("# a comment", 78, "cut across 80") + "\n" +
           Placed("!", 90, "SED_FLUX") + "\n",
       "landrix.setup", -1, {}, 1},
  };
  for (const auto& c : cases) {
    console.clear();
    requests.RSUCount = 0;
    std::filesystem::remove(Path("landrix.debug.setup"));
    EXPECT_EQ(ExitStatus([&] { Read(c.file, c.name); }), c.status) << c.file;
    EXPECT_EQ(requests.RSUCount, c.rsu) << c.file << console;
    for (const std::string& line : c.shown) EXPECT_TRUE(ConsoleHas(line)) << line << "\n" << console;
    int notes = 0;
    for (const std::string& line : ConsoleLines()) notes += line.find("bytes (ignored: ") != std::string::npos;
    EXPECT_EQ(notes, c.status == 1 ? 0 : static_cast<int>(c.shown.size())) << console;
    if (c.status == -1) {
      EXPECT_EQ(settings.threads, 5);
    }
  }
  EXPECT_TRUE(settings.xyzFile);
}

// The echo file's name is refused when it holds a control character (C0, DEL, C1 in UTF-8 or
// as a Latin-1 byte), shown escaped; other UTF-8 names are taken as they are.
TEST_F(SetupFileTest, EchoNamesHoldingControlCharactersAreRefused) {
  const struct {
    std::string line, shown;
  } refused[] = {
      {"ECHO e\x1B[31mcho.txt", "e\\x1B[31mcho.txt"},
      {"ECHO nel\xC2\x85.txt", "nel\\xC2\\x85.txt"},
      {"ECHO_INCR csi\x9B.txt", "csi\\x9B.txt"},
  };
  for (const auto& [line, shown] : refused) {
    console.clear();
    const std::string text = "NO_THREADS 2\n" + line + "\n";
    EXPECT_EQ(ExitStatus([&] { Read(text); }), 1) << shown;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- landrix.setup line 2: echo file name holding a control character: " +
                           shown))
        << console;
    EXPECT_EQ(console.find('\x1B'), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_FALSE(rio::has_control_character(entry.path().filename().string())) << rio::visible_name(entry.path().string());
  }
  Read("ECHO a\xC3\xB1o.txt\nNOECHO\n");
  EXPECT_TRUE(ConsoleHas(" -- Echoing to file a\xC3\xB1o.txt")) << console;
  EXPECT_NE(testkit::ReadFile(Path("a\xC3\xB1o.txt")).find(" Echo File : "), std::string::npos);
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
