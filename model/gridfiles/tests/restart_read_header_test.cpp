/*
 * Tests ReadRST2Header, which reads only the start of a text restart file. It takes the version,
 * the parameter block with version upgrades applied, and the fixed-point count. WriteHeaderOnly
 * writes a generated file that stops after the count. Call runs the reader inside ExitOf and
 * captures its bool result, with the version and count landing in fixture fields. Tests cover the
 * version 8, 6 and 7.02 layouts, refused or missing names, read failures per layout under both
 * IOStop settings, and a missing count.
 */
#include <gtest/gtest.h>

#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::Rst2Text;

class HeaderRead : public testing::RestartTest {
 protected:
  // Only the parts up to the point count: the header reader never looks further.
  std::string WriteHeaderOnly(const Rst2Text& rst, int pointCount) {
    std::string text = rst.Text();   // no points, no nodes: it ends with the count " 0"
    // With no points and no nodes the text ends in " 0\n". Dropping those three characters and
    // appending, say, 12 gives " 12\n".
    text.resize(text.size() - 3);
    text += " " + std::to_string(pointCount) + "\n";
    testing::WriteFile(path, text);
    return path;
  }
  std::optional<int> Call(const std::string& name, bool& result) {
    // Runs the reader inside ExitOf so a test can see whether the run ended; result is set only
    // when it returns.
    return ExitOf([&] { result = ReadRST2Header(name, version, nfixed); });
  }
  std::string path = Path("start.rst2");
  double version = 0.0;
  // Starts at -1 so a read count of 0 is distinguishable from no read.
  std::int32_t nfixed = -1;
};

TEST_F(HeaderRead, ReadsVersionParametersAndPointCountWithUpgrades) {
  Rst2Text rst;
  rst.header = " LANDRIX         8.09";
  rst.params = Rst2Text::Sized(DefaultParameters(), 120, 80);
  rst.params.i(pn::DirReg) = 3;
  rst.params.r(pn::b1) = 0.125;
  rst.params.name(-9) = rio::fixed("control.txt", 80);
  bool ok = false;
  EXPECT_FALSE(Call(WriteHeaderOnly(rst, 12), ok).has_value());
  EXPECT_TRUE(ok);
  // The version is held at float precision, so 8.09 compares equal only after passing through
  // float.
  EXPECT_EQ(version, double(8.09f));
  EXPECT_EQ(nfixed, 12);
  ParameterBlock expected = rst.params;
  expected.i(pn::DirReg) = 1;   // 8.09 is below 8.16
  EXPECT_EQ(ModelParameters(), expected);
  // A successful read prints only the line naming the file it opened.
  EXPECT_EQ(console, "  -- Opening Input RST file header = " + path + "\n");
}

// In the version-6 read, a ModeSoil preset to 4 comes back as 0, and GridXY and SoilRate take
// fixed values. In the 7.02 read, only name(-1) comes from the file.
TEST_F(HeaderRead, Version6AndVersion702Layouts) {
  Rst2Text v6;
  v6.header = " LANDRIX 6.99";
  v6.layout = Rst2Text::Layout::V6;
  v6.nameLines = 0;
  ModelParameters().i(pn::ModeSoil) = 4;
  bool ok = false;
  EXPECT_FALSE(Call(WriteHeaderOnly(v6, 3), ok).has_value());
  EXPECT_TRUE(ok);
  EXPECT_EQ(ModelParameters().i(pn::ModeSoil), 0);
  EXPECT_EQ(ModelParameters().r(pn::GridXY), 1.0);
  EXPECT_EQ(ModelParameters().r(pn::SoilRate), 0.0);
  EXPECT_EQ(nfixed, 3);
  EXPECT_TRUE(ConsoleHas("  -- Input V6 RST2 file"));

  // This reset keeps program state from the version-6 read out of the 7.02 read.
  Program() = ProgramParameters{};
  ModelParameters().name(-2) = rio::fixed("kept", 80);
  Rst2Text v7;
  v7.header = " LANDRIX 7.02";
  v7.nameLines = 1;
  v7.params.name(-1) = rio::fixed("first", 80);
  v7.params.name(-2) = rio::fixed("never read", 80);
  EXPECT_FALSE(Call(WriteHeaderOnly(v7, 0), ok).has_value());
  EXPECT_TRUE(ok);
  EXPECT_EQ(ModelParameters().name(-1), rio::fixed("first", 80));
  EXPECT_EQ(ModelParameters().name(-2), rio::fixed("kept", 80));
}

TEST_F(HeaderRead, NamesItCannotReadAreRefused) {
  bool ok = true;
  // A .RST3 name returns false without ending the run, even before any open is tried.
  EXPECT_FALSE(Call(Path("never-opened.RST3"), ok).has_value());
  EXPECT_FALSE(ok);
  EXPECT_EQ(console, "  Header reading with .RST3 files not supported\n");

  const std::string mixed = Path("run.Rst2");
  // Under the default IOStop the mixed-case name ends the run; with IOStop 0 it only prints and
  // returns false.
  ExpectFileError([&] { ReadRST2Header(mixed, version, nfixed); }, mixed + " is not a supported restart file");
  console.clear();
  SetIOStop(1, 0);
  ok = true;
  EXPECT_FALSE(Call(mixed, ok).has_value());
  EXPECT_FALSE(ok);
  EXPECT_EQ(console, " " + mixed + " is not a supported restart file\n");

  console.clear();
  const std::string missing = Path("missing.rst2");
  EXPECT_FALSE(Call(missing, ok).has_value());
  // The missing name is cut to its first 50 characters in both the printed and the fatal message.
  EXPECT_EQ(console, "  -- Unable TO OPEN the RESTART input file " + missing.substr(0, 50) + "\n");
  SetIOStop(1, 1);
  ExpectFileError([&] { ReadRST2Header(missing, version, nfixed); },
                  "Unable TO OPEN the RESTART input file " + missing.substr(0, 50));
}

TEST_F(HeaderRead, ReadFailuresByLayout) {
  struct Case {
    std::string text;
    const char* message;
  };
  const std::string header8 = " LANDRIX 8.33\n";
  const std::string header6 = " LANDRIX 6.50\n 8\n";
  // The version-6 header carries an extra count line " 8" before its integers. Its messages start
  // with a single space, unlike version 8's "  -- " prefix.
  const Case cases[] = {
      {" VORNIC 8.33\n", " --- FATAL ERROR --- RST2 file contains a bad header"},
      {" LANDRIX eight\n", " --- FATAL ERROR --- RST2 file contains a bad header"},
      {"", " --- FATAL ERROR --- RST2 file contains a bad header"},
      {header8 + " 1 2 3\n", "  -- Premature end of RST2 file"},
      {header8 + " 1 2 3.5\n", "  -- Error reading header of RST2 file"},
      {header6 + " 1 2\n", " Premature end of RST2 file"},
      {header6 + " 1 2 x\n", " Error reading RST2 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int stop : {1, 0}) {
      testing::WriteFile(path, c.text);
      console.clear();
      SetIOStop(1, stop);
      bool ok = true;
      // With IOStop 1 the run ends; with 0 the reader returns false and the message is the last
      // console line.
      EXPECT_EQ(Call(path, ok).has_value(), stop == 1);
      if (stop == 0) {
        EXPECT_FALSE(ok);
      }
      if (stop == 1)
        EXPECT_EQ(ErrorText(), Ended(c.message));
      else
        EXPECT_EQ(ConsoleLines().back(), c.message);
    }
  }
}

TEST_F(HeaderRead, MissingPointCountIsAFileLayerFailure) {
  Rst2Text rst;
  std::string text = rst.Text();
  // Erasing from just after the newline before " 0" removes the count line and everything after
  // it.
  text.erase(text.find("\n 0\n") + 1);
  testing::WriteFile(path, text);
  SetIOStop(1, 0);
  bool ok = true;
  const auto status = Call(path, ok);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  // This failure ends the run despite IOStop 0, and it names the file and the line it expected.
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Reading the fixed-point count failed: file " + path + ", line 25")) << console;
}

}  // namespace
}  // namespace landrix
