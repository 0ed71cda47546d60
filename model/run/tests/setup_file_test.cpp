#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logs.h"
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

TEST_F(SetupFileTest, DebugFileWinsOverTheSetupFile) {
  dir.write("landrix.setup", "XYZ_FILE\nNO_THREADS 3\n");
  Read("NO_THREADS 1\n# the debug file\n", "landrix.debug.setup");
  EXPECT_TRUE(settings.debug);
  EXPECT_EQ(settings.threads, 1);
  EXPECT_FALSE(settings.xyzFile);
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
  Read("NO 4\nNO_THREADS\nNO_THREADS many\nFROBNICATE\nRST_OVERWRITE DEFAULT\nXYZ_FILE\n");
  EXPECT_EQ(settings.threads, 5);
  EXPECT_FALSE(settings.rstOverwrite);
  EXPECT_TRUE(settings.xyzFile);
  // Each refusal names the word it could not take after the line.
  for (const char* line : {"NO 4 -- cannot take \"NO\": more than one keyword begins so",
                           "NO_THREADS -- no thread count after NO_THREADS",
                           "NO_THREADS many -- cannot take \"many\": not a whole number",
                           "FROBNICATE -- cannot take \"FROBNICATE\": no such keyword"})
    EXPECT_TRUE(ConsoleHas(std::string("  --- ERROR --- Incomprehensible input 1 in landrix.setup file ") + line))
        << line << "\n" << console;
  EXPECT_TRUE(ConsoleHas(" -- Mode RST OVERWRITE set TO DEFAULT VALUE=OFF"));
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

TEST_F(SetupFileTest, NearlyEmptyFileIsWarnedAboutAfterTakingEffect) {
  Read("XYZ_FILE\n");
  EXPECT_TRUE(settings.xyzFile);
  EXPECT_TRUE(ConsoleHasAfter(" -- XYZ output files to be generated",
                              "  --- WARNING --- landrix.setup file appears TO be empty"));
  console.clear();
  Read("# only\n# comments\n");
  EXPECT_FALSE(ConsoleHas("  --- WARNING --- landrix.setup file appears TO be empty"));
  Read("");
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- landrix.setup file appears TO be empty"));
}

TEST_F(SetupFileTest, EchoIncrOpensTheFirstFreeNumberedName) {
  dir.write("log-0001.txt", "");
  dir.write("log-0002.txt", "");
  Read("ECHO_INCR " + Path("log.txt") + "\nNOECHO\nECHO_INCR " + Path("run") + "\n");
  EXPECT_NE(testkit::ReadFile(Path("log-0003.txt")).find(" Echo File : "), std::string::npos);
  EXPECT_TRUE(ConsoleHas(" -- Echoing to file " + Path("log-0003.txt")));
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
