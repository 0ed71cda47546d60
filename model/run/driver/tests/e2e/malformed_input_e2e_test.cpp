// Malformed input files and answers: every one ends landrix with its message and a
// non-zero status, leaving every file that was there before as it was; files that are
// merely unusual (CRLF line ends, names with blanks) run like ordinary ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bounded_run.h"
#include "failing_runs.h"
#include "one_error_run.h"
#include "scratch_dir.h"

namespace {

using landrix_e2e::ExpectEndedByOneError;
using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;
using testkit::ReadFile;

// A 6 by 5 restart file written by landrix itself (RunTime 2), shared by every case.
class MalformedInput : public testkit::ScratchTest {
 protected:
  // Builds one restart file for the whole suite before any case runs, so each case cuts or edits a
  // copy of a file written by landrix itself. ScratchAnswers({2}, "base", edits) gives the answers
  // "\n\n1\n2\nbase\n0\n\n\n1\n2\n3\n6\n4\n5\n43\n0.5\n0\n1\n": no restart and no boundary file,
  // one output at time 2 named base, then parameters 1, 3, 4 and 43 set to 2, 6, 5 and 0.5, then
  // the start answer.
  static void SetUpTestSuite() {
    // Held by a static pointer so the folder and its files stay alive across every test of the
    // suite; TearDownTestSuite deletes it.
    base_ = new testkit::ScratchDir;
    // Every run in this suite gets the same setup line, here and in each per-case folder, so the
    // only difference between runs is the input under test.
    testkit::WriteFile(base_->file("landrix.setup"), "NO_THREADS 1\n");
    const RunResult r =
        RunBounded(*base_, landrix_e2e::ScratchAnswers({2}, "base", {{1, "2"}, {3, "6"}, {4, "5"}, {43, "0.5"}}));
    // A failed run stops the setup here, with the console shown, before restart_ is assigned.
    ASSERT_EQ(r.status, 0) << r.console;
    // The output name is the answered name, a dash, the time padded to seven digits and the .rst2
    // extension: name base and time 2 give base-0000002.rst2. The whole text is kept so that later
    // cases can write it unchanged or cut and edit it.
    restart_ = new std::string(ReadFile(base_->file("base-0000002.rst2")));
  }
  // Frees what SetUpTestSuite made; deleting a null pointer does nothing, so this also runs when
  // the setup stopped early.
  static void TearDownTestSuite() {
    delete restart_;
    delete base_;
  }

  // Splits the saved restart afresh on each call, so each caller gets its own vector to change
  // without touching restart_.
  static std::vector<std::string> RestartLines() { return testkit::SplitLines(*restart_); }
  // Rejoins lines with a newline after each one, including the last, stopping after `count` lines;
  // the npos default keeps all of them. Joined(lines, 20) gives the first 20 lines, which the
  // cases use to cut the file inside its parameter block, and 40 cuts it among the node records.
  static std::string Joined(const std::vector<std::string>& lines, std::size_t count = std::string::npos) {
    std::string text;
    for (std::size_t k = 0; k < lines.size() && k < count; ++k) text += lines[k] + "\n";
    return text;
  }
  // The restart file with line `number` (from 1) replaced.
  static std::string RestartWithLine(std::size_t number, const std::string& line) {
    // Works on a fresh copy of the lines, so the saved restart never changes between cases.
    std::vector<std::string> lines = RestartLines();
    // `number` counts from 1; at() throws std::out_of_range for 0, whose unsigned subtraction
    // wraps to a huge index, and for numbers past the last line. RestartWithLine(26, " 99999")
    // replaces the fixed-point count, the same line that NodeRecords reads as lines[25].
    lines.at(number - 1) = line;
    return Joined(lines);
  }

  // The restart file with its Domain_X replaced (third value of the second line).
  static std::string RestartWithDomainX(const std::string& value) {
    // Reads the words of the second line, the one that holds the grid size.
    std::istringstream in(RestartLines().at(1));
    std::string line;
    int k = 0;
    // Rebuilds the line word by word, each word after a single blank, with the third word (k == 2)
    // swapped for `value`. The other words are kept, but the original column spacing is not, so
    // the expected messages still show Domain_Y = 5.
    for (std::string v; in >> v; ++k) line += " " + (k == 2 ? value : v);
    return RestartWithLine(2, line);
  }

  // Shared by every test of the suite; set in SetUpTestSuite and freed in TearDownTestSuite.
  static testkit::ScratchDir* base_;
  // The text of base-0000002.rst2, written once and then copied, cut or edited by the cases.
  static std::string* restart_;
};
// The out-of-class definitions start both pointers as null until the suite setup runs.
testkit::ScratchDir* MalformedInput::base_ = nullptr;
std::string* MalformedInput::restart_ = nullptr;

// One case of the table in EndsWithItsMessageAndKeepsEveryFile: the files to write, the standard
// input to answer with, and the texts the console must hold.
struct Case {
  // Label passed to SCOPED_TRACE, so a failed expectation names its case.
  std::string what;
  std::map<std::string, std::string> files;   // written before the run (besides the setup file)
  // Standard-input text fed to the run, one answer per line.
  std::string answers;
  std::vector<std::string> texts;             // each must stand in the console
};

// Restart "r.rst2", no boundary file, one output at 2 named "out", start time 0, Start.
const std::string kRestartRun = "r.rst2\n\n1\n2\nout\n0\n0\n1\n";
// Boundary file "c.bnd" only, one output at 5 named "b", RunTime 5.
const std::string kBoundaryRun = "\nc.bnd\n1\n5\nb\n0\n\n1\n5\n43\n0.5\n0\n1\n";
// A scratch run of 8 by 6 with output at 3, with further edits.
std::string ScratchRun(const landrix_e2e::Edits& more) {
  // Sets parameters 1, 3, 4 and 43 to 3, 8, 6 and 0.5, which gives the 8 by 6 grid that the region
  // and factor files of this suite are built for.
  landrix_e2e::Edits edits = {{1, "3"}, {3, "8"}, {4, "6"}, {43, "0.5"}};
  // Edits from `more` come after the base ones, so a number given again is answered again later.
  // ScratchRun({{1, "-3"}, {-9, "s.ctl"}}) first sets 1 to 3, then to -3, then names s.ctl.
  edits.insert(edits.end(), more.begin(), more.end());
  return landrix_e2e::ScratchAnswers({3}, "m", edits);
}
// Six rows of eight characters, to follow an "8 6" size line. The '^' in the second row, second
// column, is the outlet; the case that moves it to column 1 is reported as outlet (1,2).
const std::string kBoundaryRows = "........\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n";

// Uplift by region over the whole 8 by 6 grid of ScratchRun, each node's by the factor of
// f.rsu; outputs at 0 and 3, so that a file read late would leave one written.
const std::string kFactorUplift = "LANDRIX uplift\n\n\n\nUPLIFT D_REGION_T 0 10 0.01 a.rgn f.rsu\n";
std::string WholeRegion() {
  std::string text = "REGIONS\n\n\n\n 8 6\n";
  for (int j = 1; j <= 6; ++j) text += "11111111\n";
  return text;
}
// An RSU table of nx by ny nodes holding `rows` of its node rows, each factor 1.
std::string FactorTable(int nx, int ny, int rows) {
  // Six header lines, ending with the size line " nx ny 1" and the 'FACTOR' line, so the first
  // factor row is the file's seventh line.
  std::string text = "LANDRIX  8.33\n RSU output from LANDRIX\n\n\n " + std::to_string(nx) + " " + std::to_string(ny) +
                     " 1\n 'FACTOR' \n";
  // Each row is "  0.10000E+01", 13 characters plus its newline. A full table of the 8 by 6 grid
  // needs 48 rows; FactorTable(8, 6, 40) stops at the file's 46th line (6 + 40), the line the
  // cut-short cases expect in their error.
  for (int k = 0; k < rows; ++k) text += "  0.10000E+01\n";
  return text;
}
std::string FactorRun(const std::string& uplift = "u.upl", const std::string& output = "m") {
  // Outputs at times 0 and 3 named `output`. Parameter 9 set to 3 and model file -3 naming
  // `uplift` are the same pair the uplift cases use, so FactorRun("same.upl", "s") runs the same
  // grid with another uplift file.
  return landrix_e2e::ScratchAnswers({0, 3}, output, {{1, "3"}, {3, "8"}, {4, "6"}, {43, "0.5"}, {9, "3"}, {-3, uplift}});
}

// The files of one run in a fresh folder, the setup file with them.
void WriteRunFiles(testkit::ScratchDir& folder, const std::map<std::string, std::string>& files) {
  // The setup file is written first, so an entry of `files` with the same name would replace it.
  folder.write("landrix.setup", "NO_THREADS 1\n");
  for (const auto& [name, text] : files) folder.write(name, text);
}
// ScratchRun with outputs at 0 and 3, so that a file read late would leave one written.
std::string RunFromYearZero(const landrix_e2e::Edits& more) {
  // Same base edits as ScratchRun, with `more` appended after them.
  landrix_e2e::Edits edits = {{1, "3"}, {3, "8"}, {4, "6"}, {43, "0.5"}};
  edits.insert(edits.end(), more.begin(), more.end());
  // Asking for an output at time 0 as well as 3 means a run that fails only after reading would
  // leave m-0000000.rst2 behind, which the error cases expect not to happen.
  return landrix_e2e::ScratchAnswers({0, 3}, "m", edits);
}

// Every case runs in a fresh folder that also holds an earlier output and an unrelated file. Each
// must end with a positive status and its messages, and every file present before must be
// unchanged afterwards.
TEST_F(MalformedInput, EndsWithItsMessageAndKeepsEveryFile) {
  // The explicit length of 24 keeps the embedded NUL bytes, which a plain C-string constructor
  // would stop at. The 600 bytes of 0xff and 200 NUL bytes that follow make 824 bytes of non-text
  // input.
  const std::string binary = std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24) +
                             std::string(600, '\xff') + std::string(200, '\0');
  // Copied once here, so the cut cases (20 and 40 lines) can share it.
  const std::vector<std::string> lines = RestartLines();
  // Cases that name no file in `files`, such as the missing restart, rely on the run not finding
  // it. The last case gives only the first output answers and then ends standard input.
  const Case cases[] = {
      {"restart cut in its parameter block", {{"r.rst2", Joined(lines, 20)}}, kRestartRun,
       {" -- Opening Input RST file header = r.rst2", "  --- ERROR --- Premature end of RST2 file"}},
      {"restart cut among its nodes", {{"r.rst2", Joined(lines, 40)}}, kRestartRun,
       {" -- Opening Input RST file body = r.rst2", "  --- ERROR --- Premature end of RST2 file"}},
      {"more fixed points than the lists hold", {{"r.rst2", RestartWithLine(26, " 99999")}}, kRestartRun,
       {"  --- ERROR --- Error reading header of RST2 file"}},
      {"grid far larger than the file", {{"r.rst2", RestartWithDomainX("2000000000")}},
       kRestartRun, {"  --- ERROR --- Invalid grid size in r.rst2: Domain_X = 2000000000, Domain_Y = 5"}},
      {"negative grid size", {{"r.rst2", RestartWithDomainX("-3")}},
       kRestartRun, {"  --- ERROR --- Invalid grid size in r.rst2: Domain_X = -3, Domain_Y = 5"}},
      {"word among the parameters", {{"r.rst2", RestartWithLine(3, "         4         x")}}, kRestartRun,
       {"  --- ERROR --- Error reading header of RST2 file"}},
      {"word in a node record",
       {{"r.rst2", RestartWithLine(36, " .2011E+00 abc 0.0018 0.1019958214E+02 1 1 0.0000E+00 0.0000E+00")}},
       kRestartRun, {"  --- ERROR --- Error reading body of RST2 file 3 2"}},
      {"binary junk as a text restart", {{"r.rst2", binary}}, kRestartRun,
       {"  --- ERROR --- RST2 file contains a bad header"}},
      {"binary junk as a binary restart", {{"r.rst3", binary}}, "r.rst3\n\n1\n2\nout\n0\n0\n1\n",
       {" Header reading with .RST3 files not supported", "  --- ERROR --- Unable to read header of RST file"}},
      {"missing restart file", {}, kRestartRun,
       {" Requested RST file does not exist", " One of the required input files does not exist"}},
      {"boundary cut short", {{"c.bnd", "catchment\n8 6\n........\n.^**....\n"}}, kBoundaryRun,
       {" -- Opening BND file = c.bnd", "  --- ERROR --- Premature end of BND file at Line = 3: c.bnd holds 2 of its 6 rows"}},
      {"boundary size far larger than the file", {{"c.bnd", "catchment\n80000 60000\n" + kBoundaryRows}},
       kBoundaryRun, {"  --- ERROR --- Invalid grid size in c.bnd: Domain_X = 80000, Domain_Y = 60000"}},
      {"boundary size not a number", {{"c.bnd", "catchment\n8 x\n" + kBoundaryRows}}, kBoundaryRun,
       {"  --- ERROR --- Premature end of BND file in header: c.bnd has no size line nx ny (line 2)"}},
      {"blank inside a boundary row",
       {{"c.bnd", "catchment\n8 6\n........\n.^** ...\n.****...\n.*1111*.\n.*****..\n........\n"}}, kBoundaryRun,
       {"  --- ERROR --- Invalid space in boundary file c.bnd at position (i, j) = (     5,     2)"}},
      {"boundary without an outlet", {{"c.bnd", "catchment\n8 6\n........\n........\n........\n........\n........\n........\n"}}, kBoundaryRun,
       {"  --- ERROR --- No Outlet node has been specified in the boundary file c.bnd"}},
      {"word in a control file criterion", {{"s.ctl", "LANDRIX control\nHYP_INT_< abc 7\n"}},
       ScratchRun({{1, "-3"}, {-9, "s.ctl"}}),
       {"Invalid Termination Criteria in Control File = s.ctl, line 2: \"HYP_INT_< ABC 7\" (the line reads HYP_INT_< "
        "criterion maximum-iterations)"}},
      {"required control file missing", {}, ScratchRun({{1, "-3"}, {-9, "nothere.ctl"}}),
       {"Required Control File Does Not Exist = nothere.ctl"}},
      {"direction file cut short", {{"d.dir", " LANDRIX DIRECTIONS\nc\nc\nc\n 8 6\n11111111\n"}},
       ScratchRun({{8, "2"}, {-4, "d.dir"}}), {"Premature end of data in the contour bank file"}},
      {"LAYER file without its header", {{"l.lay", "NOT A LAYER FILE\n\n\n\n"}}, ScratchRun({{11, "4"}, {-7, "l.lay"}}),
       {"Invalid header in LAYER Model File: l.lay, line 1: \"NOT A LAYER FILE\" (line 1 begins with the word LANDRIX)"}},
      {"runoff grid cut short", {{"g.run", "LANDRIX RUNOFF\n\n\n\n 3 2\n 1.0 2.0 3.0\n"}},
       ScratchRun({{12, "1"}, {-2, "g.run"}}), {"  --- ERROR --- Reading the runoff grid file failed: file g.run, line 6"}},
      {"uplift file naming a missing region file",
       {{"u.upl", "LANDRIX uplift\n\n\n\nUPLIFT DEFAULT 0.5 nothere.rgn\n"}}, ScratchRun({{9, "3"}, {-3, "u.upl"}}),
       {"  --- ERROR --- Error opening region file nothere.rgn"}},
      {"region file of the wrong size",
       {{"u.upl", "LANDRIX uplift\n\n\n\nUPLIFT DEFAULT 0.5 a.rgn\n"}, {"a.rgn", "REGIONS\n\n\n\n 9 6\n........\n"}},
       ScratchRun({{9, "3"}, {-3, "u.upl"}}), {"  --- ERROR --- Line 5 of u.upl, \"UPLIFT DEFAULT 0.5 a.rgn\", cannot be carried out: its region file a.rgn "
        "cannot be read: Size of region file (9,6) does not match rst2 file (8,6) for region file = a.rgn"}},
      {"word for the number of outputs", {}, "\n\nabc\n",
       {"Line 3 of standard input, \"abc\", cannot be carried out as the answer to \"No of times for RESTART "
        "output\": Not a whole number"}},
      {"answers ending among the output times", {}, "\n\n2\n5\n", {"LANDRIX_MAIN"}},
  };
  // Cases run one after another, each in its own folder, so one case's files never reach another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir folder;
    // `before` is both what is written and what is checked afterwards, so the case's own input
    // files are also required to be left unchanged.
    std::map<std::string, std::string> before = c.files;
    before["landrix.setup"] = "NO_THREADS 1\n";
    // kRestartRun answers out at time 2, so a run that went on to its output would overwrite this
    // text and fail the check below.
    before["out-0000002.rst2"] = "an earlier output\n";   // what a finished run would have written
    before["notes.txt"] = "kept\n";
    // Map order decides the writing order; names are unique, so each file is written once.
    for (const auto& [name, text] : before) folder.write(name, text);
    const RunResult r = RunBounded(folder, c.answers);
    // A status above zero is required, so both a successful run and a negative status fail the
    // case.
    EXPECT_GT(r.status, 0) << r.console;
    // Each text only has to appear somewhere in the console, not as a whole line, so a message may
    // carry more after it.
    for (const std::string& text : c.texts)
      EXPECT_NE(r.console.find(text), std::string::npos) << text << "\n" << r.console;
    // Byte-for-byte comparison of each file's text as written before the run.
    for (const auto& [name, text] : before) EXPECT_EQ(ReadFile(folder.file(name)), text) << name;
  }
}

// A restart the model cannot read and an output it cannot write end the run as errors do,
// in both builds: said once with the ERROR tag, a line of LandrixErrors.txt, status 1, and
// nothing left behind but the error log.
TEST_F(MalformedInput, RestartAndOutputFileErrorsAreSaidOnceAsErrors) {
  // One case of the file errors: the files and answers of the run, and the error text expected
  // after the tag.
  struct FileCase {
    std::string what;
    std::map<std::string, std::string> files;
    std::string answers;
    std::string error;   // the text after the tag
    // After the files are written, each name here is removed and made a directory, so the run
    // finds a folder where it expects a file.
    std::vector<std::string> folders = {};   // made where a file is named
  };
  // Builds an uplift file that names a.rgn and f.rsu, the whole-grid region file and the given
  // factor table. The case that needs f.rsu to be a folder passes an empty table and then lists
  // f.rsu in `folders`.
  const auto factors = [](const std::string& table) {
    return std::map<std::string, std::string>{{"u.upl", kFactorUplift}, {"a.rgn", WholeRegion()}, {"f.rsu", table}};
  };
  // The prefix that every factor-table error carries: the model file, its fifth line quoted, and
  // the table named by that line.
  const std::string factorLine = "Line 5 of u.upl, \"UPLIFT D_REGION_T 0 10 0.01 a.rgn f.rsu\", cannot be carried out: "
                                 "its RSU factor table f.rsu cannot be read: ";
  // The smaller and larger tables are written whole (20 rows for 5 by 4, 80 for 10 by 8), so only
  // their size lines disagree with the 8 by 6 grid.
  const FileCase cases[] = {
      {"truncated restart", {{"r.rst2", Joined(RestartLines(), 40)}}, kRestartRun, "Premature end of RST2 file"},
      {"unsupported restart", {{"r.txt", *restart_}}, "r.txt\n\n1\n2\nout\n0\n0\n1\n",
       "r.txt is not a supported restart file"},
      {"missing restart", {}, kRestartRun, " One of the required input files does not exist"},
      {"unwritable output folder", {{"r.rst2", *restart_}}, "r.rst2\n\n1\n2\ngone/out\n0\n0\n1\n",
       "Unable TO OPEN a RST2 output file: gone/out-0000002.rst2"},
      {"restart that is a folder", {}, kRestartRun, "r.rst2 is a folder, not a file", {"r.rst2"}},
      {"boundary that is a folder", {}, kBoundaryRun, "c.bnd is a folder, not a file", {"c.bnd"}},
      // Column 1 lies outside the window the model computes: the outlet would hold no node.
      {"boundary whose only outlet is in column 1",
       {{"c.bnd", "catchment\n8 6\n........\n^***....\n.****...\n.*1111*.\n.*****..\n........\n"}}, kBoundaryRun,
       "No working outlet is left in boundary file c.bnd: its outlet (1,2) lies in the first row or column, outside "
       "the window the model computes, and the catchment would have no exit"},
      {"uplift factors of a smaller grid", factors(FactorTable(5, 4, 20)), FactorRun(),
       factorLine + "Size of RSU file f.rsu (5,4) does not match the model grid (8,6)"},
      {"uplift factors of a larger grid", factors(FactorTable(10, 8, 80)), FactorRun(),
       factorLine + "Size of RSU file f.rsu (10,8) does not match the model grid (8,6)"},
      {"uplift factors cut short", factors(FactorTable(8, 6, 40)), FactorRun(),
       factorLine + "Reading a node row of the RSU file failed: file f.rsu, line 46"},
      {"uplift factors that are a folder", factors(""), FactorRun(), "f.rsu is a folder, not a file", {"f.rsu"}},
      {"restricted directions that are a folder", {}, ScratchRun({{8, "2"}, {-4, "d.dir"}}),
       "d.dir is a folder, not a file", {"d.dir"}},
      {"control file that is a folder", {}, ScratchRun({{1, "-3"}, {-9, "c.ctl"}}), "c.ctl is a folder, not a file",
       {"c.ctl"}},
  };
  // Each program is run against every case, so each error must read the same in both.
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const FileCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      folder.write("landrix.setup", "NO_THREADS 1\n");
      for (const auto& [name, text] : c.files) folder.write(name, text);
      // Runs after the files are written: remove() clears any file written under the name (it does
      // nothing if there is none), and then a directory takes its place.
      for (const std::string& name : c.folders) {
        std::filesystem::remove(folder.file(name));
        std::filesystem::create_directory(folder.file(name));
      }
      // The expected error is the text after the tag; the program is passed so the check runs each
      // build in turn.
      ExpectEndedByOneError(folder, c.answers, program, c.error);
    }
  }
}

// A boundary file's outlet in row 1 is lost when the window is raised to 2: with another
// outlet working the run goes on, naming the lost one once at its start.
TEST_F(MalformedInput, BoundaryOutletLostToTheFirstRowIsNamed) {
  // The outlet in the top row is lost, but the one at (2,2) still drains the catchment, so the run
  // must finish.
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    testkit::ScratchDir folder;
    folder.write("landrix.setup", "NO_THREADS 1\n");
    // Row 1 holds '^' in column 3, reported as outlet (3,1); row 2 holds the outlet at (2,2) that
    // is kept.
    folder.write("c.bnd", "catchment\n8 6\n..^.....\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n");
    const RunResult r = RunBounded(folder, kBoundaryRun, 120, program);
    EXPECT_EQ(r.status, 0) << r.console;
    // The trailing newline makes the count match whole lines only, and the warning must appear
    // exactly once, not once per time step.
    EXPECT_EQ(testkit::Occurrences(r.console, "  --- WARNING --- Resetting the lower boundaries loses outlet (3,1) of "
                                              "boundary file c.bnd (first row or column): it holds no node; the other "
                                              "outlets drain the catchment\n"),
              1)
        << r.console;
    // kBoundaryRun answers one output named b at time 5, so this file shows that the run went on
    // to its end.
    EXPECT_TRUE(std::filesystem::exists(folder.file("b-0000005.rst2")));
  }
}

// Model file lines the run cannot carry out as written (a word that is no section, a
// command or mode that is none of its list, a value that is NaN or infinite, a control file
// without its RunTime's criterion) end it at reading, before the year-0 output: status 1,
// the one error naming the file and the line (or node), a line of LandrixErrors.txt, no
// file written. Rows marked `early` run in both builds.
TEST_F(MalformedInput, ModelFileLinesTheRunCannotCarryOutEndIt) {
  // One line-error case: the files of the run, the edits that point the run at them, the expected
  // error, and whether the other build runs the case too.
  struct LineCase {
    std::string what;
    std::map<std::string, std::string> files;
    landrix_e2e::Edits edits;
    std::string error;   // the text after the tag
    // Only rows with early set run under the program that is not LANDRIX_PROGRAM.
    bool early = false;
  };
  // Header line plus three blank lines, so the first body line is the file's fifth, the line the
  // messages name.
  const std::string head = "LANDRIX model file\n\n\n\n";
  // Suffix of the section-word errors, appended after the bad word.
  const std::string sections =
      " is no section of a model file (EROSION, RUNOFF, UPLIFT, AGGRADATION, CHANNEL, ERODIBILITY, LAYER, TRANSPORT)";
  // Each pair sets a mode parameter and the model file it reads: parameter 9 at 3 for uplift and 2
  // for aggradation, both reading file -3.
  const landrix_e2e::Edits uplift = {{9, "3"}, {-3, "u.upl"}}, aggradation = {{9, "2"}, {-3, "u.upl"}};
  const landrix_e2e::Edits erodibility = {{11, "2"}, {-1, "e.mdl"}}, layers = {{11, "4"}, {-7, "l.lay"}};
  const landrix_e2e::Edits control = {{1, "-3"}, {-9, "s.ctl"}};
  // Adds the whole-grid a.rgn beside the model file, since most of the lines name it.
  const auto with = [](const std::string& name, const std::string& text) {
    return std::map<std::string, std::string>{{name, text}, {"a.rgn", WholeRegion()}};
  };
  std::string factors = FactorTable(8, 6, 48);
  factors.replace(factors.find("'FACTOR' \n") + 10 + 10 * 14, 13, "  NaN");   // the 11th node row: node (3,2)
  std::string tabbed = WholeRegion();
  // find() hits the first row; +9 moves to the start of the second row and +3 to its fourth
  // character, which becomes a tab: position (4,2) in the expected error.
  tabbed.replace(tabbed.find("11111111\n11111111") + 9 + 3, 1, "\t");   // row 2, column 4
  // Each expected error is matched after the tag. The depth-coefficient case names no line text,
  // only "c1 and c2".
  const LineCase cases[] = {
      {"section word mistyped", with("u.upl", head + "UPLFT DEFAULT 0.5 a.rgn\n"), uplift,
       "Line 5 of u.upl, \"UPLFT DEFAULT 0.5 a.rgn\", cannot be carried out: UPLFT" + sections, true},
      {"uplift command mistyped", with("u.upl", head + "UPLIFT DEFALT 0.5 a.rgn\n"), uplift,
       "Line 5 of u.upl, \"UPLIFT DEFALT 0.5 a.rgn\", cannot be carried out: DEFALT is no UPLIFT command (DEFAULT, "
       "D_T, D_XY_T, D_REGION_T)", true},
      {"erodibility section misspelt", with("e.mdl", head + "# doubled\nERODABILITY RELATIVE 2.0 a.rgn\n"), erodibility,
       "Line 6 of e.mdl, \"ERODABILITY RELATIVE 2.0 a.rgn\", cannot be carried out: ERODABILITY" + sections},
      {"erodibility mode that is none", with("e.mdl", head + "ERODIBILITY DEFAULT 2.0 a.rgn\n"), erodibility,
       "Line 5 of e.mdl, \"ERODIBILITY DEFAULT 2.0 a.rgn\", cannot be carried out: DEFAULT is no mode of ERODIBILITY "
       "lines (RELATIVE, ABSOLUTE); the line reads ERODIBILITY RELATIVE|ABSOLUTE b1 region-file", true},
      {"erodibility value missing", with("e.mdl", head + "ERODIBILITY RELATIVE a.rgn\n"), erodibility,
       "Line 5 of e.mdl, \"ERODIBILITY RELATIVE a.rgn\", cannot be carried out: its values are missing or unreadable; "
       "the line reads ERODIBILITY RELATIVE|ABSOLUTE b1 region-file"},
      {"erosion value NaN", with("e.mdl", head + "EROSION ABSOLUTE 0.01 nan 2 a.rgn\n"), {{11, "3"}, {-1, "e.mdl"}},
       "Non-finite value (NaN or Infinity) in e.mdl: line 5, \"EROSION ABSOLUTE 0.01 nan 2 a.rgn\""},
      {"depth coefficient infinite", {{"e.mdl", head + " inf 1.5\n"}}, {{11, "1"}, {-1, "e.mdl"}},
       "Non-finite value (NaN or Infinity) in e.mdl: c1 and c2, line 5"},
      {"runoff region value NaN", with("r.mdl", head + "RUNOFF ABSOLUTE NaN 0.25 a.rgn\n"), {{12, "3"}, {-2, "r.mdl"}},
       "Non-finite value (NaN or Infinity) in r.mdl: line 5, \"RUNOFF ABSOLUTE NaN 0.25 a.rgn\""},
      {"runoff grid value infinite", {{"g.run", "LANDRIX RUNOFF\n\n\n\n 3 2\n 1.0 inf 3.0\n 4.0 5.0 6.0\n"}},
       {{12, "1"}, {-2, "g.run"}},
       "Non-finite value (NaN or Infinity) in g.run: runoff rate of node (2,1) of the runoff grid, line 6", true},
      {"inflow value NaN", {{"q.run", "LANDRIX RUNOFF\n\n\n\n 1\n 3 3 nan 0.5\n"}}, {{12, "2"}, {-2, "q.run"}},
       "Non-finite value (NaN or Infinity) in q.run: inflow point 1, line 6"},
      {"region file behind an uplift over the whole grid", with("u.upl", head + "UPLIFT D_T 0 10 0.5 a.rgn\n"), uplift,
       "Line 5 of u.upl, \"UPLIFT D_T 0 10 0.5 a.rgn\", cannot be carried out: it holds more than the line reads; "
       "the line reads UPLIFT D_T t1 t2 rate", true},
      {"uplift rate NaN", with("u.upl", head + "UPLIFT D_T 0 10 nan\n"), uplift,
       "Non-finite value (NaN or Infinity) in u.upl: line 5, \"UPLIFT D_T 0 10 nan\"", true},
      {"aggradation rate infinite", with("u.upl", head + "AGGRADATION -inf a.rgn\n"), aggradation,
       "Non-finite value (NaN or Infinity) in u.upl: line 5, \"AGGRADATION -inf a.rgn\""},
      {"uplift factor NaN", {{"u.upl", kFactorUplift}, {"a.rgn", WholeRegion()}, {"f.rsu", factors}}, uplift,
       "Line 5 of u.upl, \"UPLIFT D_REGION_T 0 10 0.01 a.rgn f.rsu\", cannot be carried out: its RSU factor table "
       "f.rsu cannot be read: Non-finite value (NaN or Infinity) in f.rsu: column 1 of node (3,2), line 17"},
      {"tab in a region row", {{"u.upl", head + "UPLIFT DEFAULT 0.5 a.rgn\n"}, {"a.rgn", tabbed}}, uplift,
       "Line 5 of u.upl, \"UPLIFT DEFAULT 0.5 a.rgn\", cannot be carried out: its region file a.rgn cannot be read: "
       "Invalid control character (code 9) in region file a.rgn at position (i, j) = (     4,     2)"},
      {"control keyword mistyped", {{"s.ctl", "LANDRIX control\nHYP_INT< 0.9 3\n"}}, control,
       "Line 2 of s.ctl, \"HYP_INT< 0.9 3\", cannot be carried out: HYP_INT< is no control file keyword (NULL, "
       "HYP_INT_<, HYP_INT_>)", true},
      {"control file without the RunTime's criterion", {{"s.ctl", "LANDRIX control\nHYP_INT_> 0.9 3\n"}}, control,
       "Control file s.ctl holds no HYP_INT_< line, the criterion of RunTime = -3 (HYP_INT_< criterion "
       "maximum-iterations)"},
      {"LAYER command mistyped", {{"l.lay", head + "LAYER CAPING 0.5\n"}}, layers,
       "Line 5 of l.lay, \"LAYER CAPING 0.5\", cannot be carried out: CAPING is no LAYER command (EROSION, "
       "ERODIBILITY, RUNOFF, ANGLE_OF_REPOSE, CREEP, REGION_MASK, REGION_ACTIVE, CAPPING, Z, BILINEAR, "
       "BILINEAR_CLAMPED, DEM, THICKNESS, DETACHMENT, REGION_CLIP, TRACER_1, TRACER_2, TRACER_3, TRACER_4, "
       "TRACER_5, NUMBER_TRACERS)"},
      {"LAYER value infinite", {{"l.lay", head + "LAYER CAPPING 0.5\nLAYER Z inf\n"}}, layers,
       "Non-finite value (NaN or Infinity) in l.lay: line 6, \"LAYER Z inf\"", true},
  };
  // The build under LANDRIX_PROGRAM runs every row; any other program runs only the early ones.
  for (const char* program : landrix_e2e::BothPrograms()) {
    const bool early = std::string(program) != LANDRIX_PROGRAM;
    for (const LineCase& c : cases) {
      // Rows not marked early are skipped for the other build.
      if (early && !c.early) continue;
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      // Writes the setup file, then the case's files.
      WriteRunFiles(folder, c.files);
      // RunFromYearZero asks for outputs at 0 and 3, so a run that ends at reading has written
      // neither.
      ExpectEndedByOneError(folder, RunFromYearZero(c.edits), program, c.error);
    }
  }
}

// A file that the answers or a model file's line ask for and that cannot be opened ends the
// run before the year-0 output, in both builds, naming the file and what asked for it: the
// run cannot be carried out as asked (a missing aggradation file too, which would otherwise
// give a run without the aggradation it asks for). A LAYER line's names are read upper-cased.
TEST_F(MalformedInput, MissingModelFilesEndTheRunNamingWhatAsksForThem) {
  // One missing-file case: the edits, any model file written, the opener's error and the text
  // naming what asked for the file.
  struct MissingCase {
    landrix_e2e::Edits edits;
    std::map<std::string, std::string> files;
    std::string error, askedBy;
  };
  const std::string head = "LANDRIX model file\n\n\n\n";
  // Tail of every expected error, after the opener's message and the part naming what asked for
  // the file.
  const std::string asks = " asks for this file: the run cannot be carried out without it";
  // The first eleven cases name a missing file in the answers; the rest name it in a model file's
  // fifth line. For LAYER lines the message gives the name upper-cased (NO.RGN, NO.RST2).
  const MissingCase cases[] = {
      {{{9, "2"}, {-3, "no.upl"}}, {}, "Error opening Aggradation Model file no.upl",
       "ModeUplift = 2 (model file -3, Uplift)"},
      {{{9, "3"}, {-3, "no.upl"}}, {}, "Error opening Uplift Model file no.upl", "ModeUplift = 3 (model file -3, Uplift)"},
      {{{11, "1"}, {-1, "no.mdl"}}, {}, "Error opening erosion file no.mdl", "ModeErode = 1 (model file -1, Erosion)"},
      {{{11, "2"}, {-1, "no.mdl"}}, {}, "Error opening erosion file no.mdl", "ModeErode = 2 (model file -1, Erosion)"},
      {{{11, "3"}, {-1, "no.mdl"}}, {}, "Error opening erosion file no.mdl", "ModeErode = 3 (model file -1, Erosion)"},
      {{{11, "4"}, {-7, "no.lay"}}, {}, "Error opening LAYER model file no.lay", "ModeErode = 4 (model file -7, Layers)"},
      {{{12, "1"}, {-2, "no.run"}}, {}, "Error opening file Rainfall File =no.run",
       "ModeRunoff = 1 (model file -2, Runoff)"},
      {{{12, "2"}, {-2, "no.run"}}, {}, "Error opening file for ModeRunoff = 2 in no.run",
       "ModeRunoff = 2 (model file -2, Runoff)"},
      {{{12, "3"}, {-2, "no.run"}}, {}, "Error opening runoff model file no.run",
       "ModeRunoff = 3 (model file -2, Runoff)"},
      {{{8, "2"}, {-4, "no.dir"}}, {}, "Error opening the contour bank file no.dir",
       "ModeDir = 2 (model file -4, Directions)"},
      {{{1, "-3"}, {-9, "no.ctl"}}, {}, "Required Control File Does Not Exist = no.ctl",
       "RunTime = -3 (model file -9, Control)"},
      {{{11, "2"}, {-1, "e.mdl"}}, {{"e.mdl", head + "ERODIBILITY RELATIVE 2 no.rgn\n"}},
       "Error opening region file no.rgn", "Line 5 of e.mdl, \"ERODIBILITY RELATIVE 2 no.rgn\","},
      {{{9, "2"}, {-3, "u.upl"}}, {{"u.upl", head + "AGGRADATION 0.01 no.rgn\n"}}, "Error opening region file no.rgn",
       "Line 5 of u.upl, \"AGGRADATION 0.01 no.rgn\","},
      {{{9, "3"}, {-3, "u.upl"}}, {{"u.upl", head + "UPLIFT D_REGION_T 0 10 0.01 a.rgn no.rsu\n"}, {"a.rgn", WholeRegion()}},
       "Error opening RSU factor table no.rsu", "Line 5 of u.upl, \"UPLIFT D_REGION_T 0 10 0.01 a.rgn no.rsu\","},
      {{{11, "4"}, {-7, "l.lay"}}, {{"l.lay", head + "LAYER REGION_MASK no.rgn\n"}}, "Error opening region file NO.RGN",
       "Line 5 of l.lay, \"LAYER REGION_MASK no.rgn\","},
      {{{11, "4"}, {-7, "l.lay"}}, {{"l.lay", head + "LAYER DEM 1 no.rst2\n"}}, "Error opening DEM restart file NO.RST2",
       "Line 5 of l.lay, \"LAYER DEM 1 no.rst2\","},
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const MissingCase& c : cases) {
      // Traced by askedBy, since several cases share the same error text.
      SCOPED_TRACE(std::string(program) + ": " + c.askedBy);
      testkit::ScratchDir folder;
      WriteRunFiles(folder, c.files);
      // Built as the reader's error, "; ", what asked for the file, then `asks`: e.g. "Error
      // opening erosion file no.mdl; ModeErode = 1 (model file -1, Erosion) asks for this file:
      // ...".
      ExpectEndedByOneError(folder, RunFromYearZero(c.edits), program, c.error + "; " + c.askedBy + asks);
    }
  }
}

// A region file or factor table that a model file's line names and that opens but cannot be
// read (of another grid, cut short, a blank or a bad size line) ends the run before the
// year-0 output, in both builds: one error naming the model file, the line and its text,
// then the reader's own words about the file.
TEST_F(MalformedInput, NamedFilesThatCannotBeReadEndTheRunNamingTheLine) {
  // file is the model file written, line its body line, named how the message names the region or
  // factor file, and error the reader's own words.
  struct UnreadCase {
    std::string what;
    landrix_e2e::Edits edits;
    std::string file, line, named, error;
  };
  const std::string head = "LANDRIX model file\n\n\n\n";
  // Starts from the full whole-grid region file.
  std::string spaced = WholeRegion();
  // The last row's eight characters run from size-9 to size-2 with the newline at size-1, so
  // size-5 is the fifth column of row 6: position (5,6) in the expected error.
  spaced[spaced.size() - 5] = ' ';
  std::string cut = "REGIONS\n\n\n\n 8 6\n";
  // Four of the six rows the size line gives, so the reader reports "4 of its 6 rows".
  for (int j = 1; j <= 4; ++j) cut += "11111111\n";
  // Every case writes all of these files. small.rgn holds its 48 characters with no line breaks,
  // yet its error is about the size (7,6), found before any row is read. f.rsu has 40 of its 48
  // rows and fails at the file's 46th line.
  const std::map<std::string, std::string> regions = {
      {"spaced.rgn", spaced}, {"cut.rgn", cut}, {"sizeless.rgn", "REGIONS\n\n\n\n eight six\n"},
      {"small.rgn", "REGIONS\n\n\n\n 7 6\n" + std::string(6 * 8, '1')}, {"a.rgn", WholeRegion()},
      {"f.rsu", FactorTable(8, 6, 40)}};
  const UnreadCase cases[] = {
      {"erosion", {{11, "3"}, {-1, "e.mdl"}}, "e.mdl", "EROSION ABSOLUTE 0.01 1 2 spaced.rgn", "region file spaced.rgn",
       "Invalid space in region file spaced.rgn at position (i, j) = (     5,     6)"},
      {"erodibility", {{11, "2"}, {-1, "e.mdl"}}, "e.mdl", "ERODIBILITY RELATIVE 2 cut.rgn", "region file cut.rgn",
       "Premature end of RGN file at Line = 5: cut.rgn holds 4 of its 6 rows"},
      {"runoff", {{12, "3"}, {-2, "r.mdl"}}, "r.mdl", "RUNOFF ABSOLUTE 0.5 0.25 sizeless.rgn",
       "region file sizeless.rgn", "Reading the size line of the region file failed: file sizeless.rgn, line 5"},
      {"aggradation", {{9, "2"}, {-3, "u.upl"}}, "u.upl", "AGGRADATION 0.01 small.rgn", "region file small.rgn",
       "Size of region file (7,6) does not match rst2 file (8,6) for region file = small.rgn"},
      {"uplift region", {{9, "3"}, {-3, "u.upl"}}, "u.upl", "UPLIFT D_XY_T 0 10 0.05 cut.rgn", "region file cut.rgn",
       "Premature end of RGN file at Line = 5: cut.rgn holds 4 of its 6 rows"},
      {"uplift factors", {{9, "3"}, {-3, "u.upl"}}, "u.upl", "UPLIFT D_REGION_T 0 10 0.01 a.rgn f.rsu",
       "RSU factor table f.rsu", "Reading a node row of the RSU file failed: file f.rsu, line 46"},
      {"LAYER region mask", {{11, "4"}, {-7, "l.lay"}}, "l.lay", "LAYER REGION_MASK spaced.rgn",
       "region file SPACED.RGN", "Invalid space in region file SPACED.RGN at position (i, j) = (     5,     6)"},
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const UnreadCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      std::map<std::string, std::string> files = regions;
      // The model file's text is the header and the case's line, which is therefore the file's
      // fifth line.
      files[c.file] = head + c.line + "\n";
      WriteRunFiles(folder, files);
      // Assembled exactly as the model reports it: the file, the quoted line, how the named file
      // is called, then the reader's error.
      ExpectEndedByOneError(folder, RunFromYearZero(c.edits), program,
                            "Line 5 of " + c.file + ", \"" + c.line + "\", cannot be carried out: its " + c.named +
                                " cannot be read: " + c.error);
    }
  }
}

// A tab between the words of a model file's line is a blank: the files run as with blanks,
// node for node, in both builds (a region file's rows, character grids, still refuse one).
TEST_F(MalformedInput, TabsBetweenModelFileWordsReadAsBlanks) {
  // A tab inside the header line as well, so the header check must also treat it as a blank.
  const std::string head = "LANDRIX\tmodel file\n\n\n\n";
  struct TabCase {
    std::string what, file, tabbed;
    landrix_e2e::Edits edits;
  };
  // Each case tabs its body words differently: leading tabs, tabs between all words, or some words
  // split by blanks.
  const TabCase cases[] = {
      {"uplift", "u.upl", head + "\tUPLIFT\tD_XY_T\t0 10\t0.05\ta.rgn\n", {{9, "3"}, {-3, "u.upl"}}},
      {"erodibility", "e.mdl", head + "ERODIBILITY\tRELATIVE\t3\ta.rgn\n", {{11, "2"}, {-1, "e.mdl"}}},
      {"runoff", "r.mdl", head + "RUNOFF\tABSOLUTE 0.5\t0.25\ta.rgn\n", {{12, "3"}, {-2, "r.mdl"}}},
      {"layers", "l.lay", head + "LAYER\tCAPPING\t0.5\n", {{11, "4"}, {-7, "l.lay"}}},
      {"control", "s.ctl", "LANDRIX\tcontrol\nHYP_INT_>\t0.99\t3\n", {{1, "-4"}, {-9, "s.ctl"}}},
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const TabCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      // Tabs become blanks one for one, so the two texts differ only in those characters.
      std::string blanks = c.tabbed;
      std::replace(blanks.begin(), blanks.end(), '\t', ' ');
      std::vector<std::string> records;
      // Runs the tabbed file first and its blank form second, each in a fresh folder, keeping the
      // two outputs apart.
      for (const std::string& text : {c.tabbed, blanks}) {
        testkit::ScratchDir folder;
        folder.write("landrix.setup", "NO_THREADS 1\n");
        folder.write("a.rgn", WholeRegion());
        folder.write(c.file, text);
        landrix_e2e::Edits edits = {{3, "8"}, {4, "6"}, {43, "0.5"}};
        // The control case leaves parameter 1 out because its own edits set it to -4. For the
        // others, 1 = 3 goes first, giving e.g. {1,3},{3,8},{4,6},{43,0.5},{9,3},{-3,u.upl} for
        // uplift.
        if (c.what != "control") edits.insert(edits.begin(), {1, "3"});
        edits.insert(edits.end(), c.edits.begin(), c.edits.end());
        // One output at time 3 named m, giving m-0000003.rst2.
        const RunResult r = RunBounded(folder, landrix_e2e::ScratchAnswers({3}, "m", edits), 120, program);
        // A failed run stops the whole test here, since later comparisons need both outputs.
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_FALSE(std::filesystem::exists(folder.file("LandrixErrors.txt")));
        // The whole output file is compared, header included, not only its node records.
        records.push_back(ReadFile(folder.file("m-0000003.rst2")));
      }
      // Guards against two empty texts comparing equal when the output was never written.
      EXPECT_FALSE(records[0].empty());
      EXPECT_EQ(records[0], records[1]);
    }
  }
}

// A model file is read whole as written or not at all, in both builds: a file that holds no
// line of the sections its mode reads, a line longer than is read, values past what the
// layout reads (a count of records, a row's size, a command's values), a header, size, count
// or point the reader cannot take, and a window or most years no year can meet end the run
// before the year-0 output with one error, naming the file and the line.
TEST_F(MalformedInput, ModelFilesReadAsWrittenOrNotAtAll) {
  struct RefusedCase {
    std::string what;
    std::map<std::string, std::string> files;
    landrix_e2e::Edits edits;
    std::string error;   // the text after the tag
  };
  const std::string head = "LANDRIX model file\n\n\n\n";
  const std::string cannot = "; the run cannot be carried out as asked";
  const std::string inflow = "LANDRIX RUNOFF\n\n\n\n";
  const std::string longLine = "UPLIFT D_T 0 10 0.05" + std::string(990, ' ') + "2";
  const std::string nineOnes = " 1 1 1 1 1 1 1 1 1\n";
  std::string larger = "REGIONS\n\n\n\n 9 6\n";
  for (int j = 1; j <= 6; ++j) larger += "111111111\n";
  const auto with = [](const std::string& name, const std::string& text) {
    return std::map<std::string, std::string>{{name, text}, {"a.rgn", WholeRegion()}};
  };
  const landrix_e2e::Edits erosion2 = {{11, "2"}, {-1, "e.mdl"}}, erosion1 = {{11, "1"}, {-1, "e.mdl"}};
  const landrix_e2e::Edits uplift3 = {{9, "3"}, {-3, "u.upl"}}, uplift2 = {{9, "2"}, {-3, "u.upl"}};
  const landrix_e2e::Edits inflowRun = {{12, "2"}, {-2, "q.run"}}, gridRun = {{12, "1"}, {-2, "g.run"}};
  const landrix_e2e::Edits layers = {{11, "4"}, {-7, "l.lay"}}, control = {{1, "-4"}, {-9, "s.ctl"}};
  const RefusedCase cases[] = {
      {"erodibility file of EROSION lines", with("e.mdl", head + "EROSION ABSOLUTE 0.05 1.5 2.0 a.rgn\n"), erosion2,
       "Model file e.mdl holds no ERODIBILITY line, the section ModeErode = 2 (model file -1, Erosion) reads: its body "
       "(line 5 on) holds only lines of other sections (EROSION on line 5)" + cannot},
      {"erosion file of an UPLIFT line", with("e.mdl", head + "UPLIFT D_T 1 3 0.5\n"), {{11, "3"}, {-1, "e.mdl"}},
       "Model file e.mdl holds no EROSION or ERODIBILITY line, the sections ModeErode = 3 (model file -1, Erosion) "
       "reads: its body (line 5 on) holds only lines of other sections (UPLIFT on line 5)" + cannot},
      {"runoff file of comments", with("r.mdl", head + "# RUNOFF REL 2 1 a.rgn, to come\n"), {{12, "3"}, {-2, "r.mdl"}},
       "Model file r.mdl holds no RUNOFF line, the section ModeRunoff = 3 (model file -2, Runoff) reads: its body "
       "(line 5 on) holds no line" + cannot},
      {"aggradation file of an UPLIFT line", with("u.upl", head + "UPLIFT D_T 1 3 0.5\n"), uplift2,
       "Model file u.upl holds no AGGRADATION line, the section ModeUplift = 2 (model file -3, Uplift) reads: its body "
       "(line 5 on) holds only lines of other sections (UPLIFT on line 5)" + cannot},
      {"uplift line on line 2", with("u.upl", "LANDRIX\nUPLIFT D_T 1 3 0.5\n"), uplift3,
       "Model file u.upl holds no UPLIFT line, the section ModeUplift = 3 (model file -3, Uplift) reads: its body "
       "(line 5 on) holds no line, and line 2, \"UPLIFT D_T 1 3 0.5\", stands on lines 2 to 4, which the layout never "
       "reads" + cannot},
      {"uplift line past 1000 characters", with("u.upl", head + longLine + "\n"), uplift3,
       "Line 5 of u.upl, \"" + longLine.substr(0, 80) + "...\", cannot be carried out: it is 1011 characters long, "
       "more than the 1000 a line of a model file is read to"},
      {"uplift window reversed", with("u.upl", head + "UPLIFT D_T 3 1 0.05\n"), uplift3,
       "Line 5 of u.upl, \"UPLIFT D_T 3 1 0.05\", cannot be carried out: its window ends (t2 = 1.0) before it starts "
       "(t1 = 3.0), so no year would have its uplift; the line reads UPLIFT D_T t1 t2 rate"},
      {"inflow count below its records", {{"q.run", inflow + " 1\n 3 3 1 1\n 4 4 1 1\n"}}, inflowRun,
       "Line 7 of q.run, \"4 4 1 1\", cannot be carried out: it stands after the inflow points its count on line 5 "
       "gives (1), where the file's layout reads nothing more"},
      {"inflow count above its records", {{"q.run", inflow + " 2\n 3 3 1 1\n"}}, inflowRun,
       "Inflow file q.run ends at line 6, after 1 of the 2 inflow points its count on line 5 gives"},
      {"inflow count beyond the lists", {{"q.run", inflow + " 99999\n 3 3 1 1\n"}}, inflowRun,
       "Too many inflow points in q.run, line 5: 99999 > 2000"},
      {"inflow point off the grid", {{"q.run", inflow + " 2\n 3 3 1 1\n 25 30 1 1\n"}}, inflowRun,
       "Coordinates of inflow point incorrect in q.run, line 7: (25,30)"},
      {"inflow file without its header", {{"q.run", "LANDRIX RUNOF\n\n\n\n 1\n 3 3 1 1\n"}}, inflowRun,
       "Specified file for ModeRunoff =2 is not a LANDRIX runoff DATA file: q.run, line 1: \"LANDRIX RUNOF\" (line 1 "
       "begins with LANDRIX RUNOFF)"},
      {"fifth value of an inflow point", {{"q.run", inflow + " 1\n 3 3 1 1 9\n"}}, inflowRun,
       "Line 6 of q.run, \"3 3 1 1 9\", cannot be carried out: it holds more than is read: an inflow point reads i j "
       "area value"},
      {"third value on the depth coefficients' line", {{"e.mdl", "\n\n\n\n 0.5 1 2\n"}}, erosion1,
       "Line 5 of e.mdl, \"0.5 1 2\", cannot be carried out: it holds more than is read: the file holds c1 and c2 "
       "(from line 5 on) and nothing more"},
      {"line after the depth coefficients", {{"e.mdl", "\n\n\n\n 0.5\n 1\n\n 7\n"}}, erosion1,
       "Line 8 of e.mdl, \"7\", cannot be carried out: it stands after c1 and c2, where the file's layout reads "
       "nothing more"},
      {"fourth value on a runoff grid row of three", {{"g.run", inflow + " 3 2\n 1 2 3 4\n 4 5 6\n"}}, gridRun,
       "Line 6 of g.run, \"1 2 3 4\", cannot be carried out: it holds more than is read: a row of the runoff grid "
       "holds nr = 3 runoff rates"},
      {"third value on the runoff grid's size line", {{"g.run", inflow + " 3 2 1\n 1 2 3\n 4 5 6\n"}}, gridRun,
       "Line 5 of g.run, \"3 2 1\", cannot be carried out: it holds more than is read: line 5 holds nr and mr, the "
       "columns and rows of the runoff grid"},
      {"runoff grid row past its size", {{"g.run", inflow + " 3 2\n 1 2 3\n 4 5 6\n 7 8 9\n"}}, gridRun,
       "Line 8 of g.run, \"7 8 9\", cannot be carried out: it stands after the rows its size on line 5 gives (2), "
       "where the file's layout reads nothing more"},
      {"runoff grid a column larger than the grid", {{"g.run", inflow + " 9 2\n" + nineOnes + nineOnes}}, gridRun,
       "Size of runoff grid (9,2) does not fit the model grid (8,6): g.run, line 5: \"9 2\" (a runoff grid is 2 by 2 "
       "nodes or more and at most the model grid, which is 3 by 3 or more)"},
      {"runoff grid file with a lower-case header", {{"g.run", "landrix runoff\n\n\n\n 3 2\n 1 2 3\n 4 5 6\n"}}, gridRun,
       "Specified Runoff file  is not a LANDRIX runoff DATA file: g.run, line 1: \"landrix runoff\" (line 1 is LANDRIX "
       "RUNOFF alone)"},
      {"LAYER region mask a column larger than the grid", {{"l.lay", head + "LAYER REGION_MASK b.rgn\n"}, {"b.rgn", larger}},
       layers, "Line 5 of l.lay, \"LAYER REGION_MASK b.rgn\", cannot be carried out: its region file B.RGN cannot be "
       "read: Region file B.RGN has 9 x 6 nodes, more than the model's grid (8 x 6)"},
      {"values after LAYER BILINEAR_CLAMPED", {{"l.lay", head + "LAYER BILINEAR_CLAMPED 1 2\n"}}, layers,
       "Line 5 of l.lay, \"LAYER BILINEAR_CLAMPED 1 2\", cannot be carried out: it holds more than its LAYER "
       "BILINEAR_CLAMPED command reads"},
      {"control file's most years 0", {{"s.ctl", "LANDRIX control\nHYP_INT_> 0.9 0\n"}}, control,
       "Line 2 of s.ctl, \"HYP_INT_> 0.9 0\", cannot be carried out: its most years to run, 0, would end the run after "
       "its first year whatever the criterion: give 1 or more (HYP_INT_> criterion maximum-iterations)"},
      {"control file's most years not a whole number", {{"s.ctl", "LANDRIX control\nHYP_INT_> 0.9 100.0\n"}}, control,
       " Invalid Termination Criteria in Control File = s.ctl, line 2: \"HYP_INT_> 0.9 100.0\" (its most years to run, "
       "100.0, is not a whole number; the line reads HYP_INT_> criterion maximum-iterations)"},
      {"control file's header", {{"s.ctl", "# LANDRIX control\nHYP_INT_> 0.9 3\n"}}, control,
       " Invalid Header in Control File = s.ctl, line 1: \"# LANDRIX control\" (its first word must begin with "
       "LANDRIX)"},
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      WriteRunFiles(folder, c.files);
      ExpectEndedByOneError(folder, RunFromYearZero(c.edits), program, c.error);
    }
  }
}

// Files that are merely written otherwise run as their plain form, node for node, in both
// builds: every model file, region file and factor table with CR-only line ends; a control
// line and a region file's name longer than 80 characters (read whole); and a LAYER file
// without LAYER lines, which asks for nothing (the run is the one without a LAYER file).
TEST_F(MalformedInput, ModelFilesWrittenOtherwiseRunAsTheirPlainForm) {
  using Files = std::map<std::string, std::string>;
  // One case: a plain set of files and the variant that must give the same node records.
  struct SameCase {
    std::string what;
    Files plain;
    landrix_e2e::Edits edits;
    Files variant;                    // empty: the plain files with CR-only line ends
    landrix_e2e::Edits variantEdits;  // empty: the same edits
    // The control case runs until its file stops it, so its output time differs: 5 for the plain
    // file and 40 for the long-line one.
    std::string output = "m-0000003.rst2";
  };
  // Header and three blank lines, so each body line is the file's fifth.
  const std::string head = "LANDRIX model file\n\n\n\n";
  const std::string inflow = "LANDRIX RUNOFF\n\n\n\n";
  const auto with = [](const std::string& name, const std::string& text) {
    return Files{{name, text}, {"a.rgn", WholeRegion()}};
  };
  // 86 letters plus ".rgn" make a 90-character name, longer than 80.
  const std::string longName = std::string(86, 'r') + ".rgn";
  // A region file with a header of NONE and every node '.', unlike WholeRegion's rows of '1'.
  std::string none = "NONE\n\n\n\n 8 6\n";
  for (int j = 1; j <= 6; ++j) none += "........\n";
  std::string directions = " LANDRIX DIRECTIONS\nc\nc\nc\n 8 6\n";
  // 48 rows after the size line, with every fifth one (k = 0, 5, ..., 45) reading "10101010" and
  // the rest all '1'.
  for (int k = 0; k < 48; ++k) directions += k % 5 == 0 ? "10101010\n" : "11111111\n";
  // Empty variant and variantEdits mean the CR-only copy of the plain files with the same edits.
  // The long-name case also writes `none` under the name cut to 80 characters, so a run that
  // opened that shorter name would give other node records. The tab-only answer case names s.ctl
  // and then clears it without writing that file.
  const SameCase cases[] = {
      {"restricted directions", {{"d.dir", directions}}, {{8, "2"}, {-4, "d.dir"}}, {}, {}},
      {"uplift", with("u.upl", head + "UPLIFT D_XY_T 0 10 0.05 a.rgn\n"), {{9, "3"}, {-3, "u.upl"}}, {}, {}},
      {"uplift factors", {{"u.upl", kFactorUplift}, {"a.rgn", WholeRegion()}, {"f.rsu", FactorTable(8, 6, 48)}},
       {{9, "3"}, {-3, "u.upl"}}, {}, {}},
      {"aggradation", with("u.upl", head + "AGGRADATION 0.01 a.rgn\n"), {{9, "2"}, {-3, "u.upl"}}, {}, {}},
      {"erodibility", with("e.mdl", head + "# doubled\nERODIBILITY RELATIVE 2 a.rgn\n"), {{11, "2"}, {-1, "e.mdl"}}, {}, {}},
      {"depth coefficients", {{"e.mdl", "\n\n\n\n 0.5 1\n"}}, {{11, "1"}, {-1, "e.mdl"}}, {}, {}},
      {"runoff by region", with("r.mdl", head + "RUNOFF ABSOLUTE 2 0.5 a.rgn\n"), {{12, "3"}, {-2, "r.mdl"}}, {}, {}},
      {"runoff grid", {{"g.run", inflow + " 3 2\n 1 2\n 3\n 4 5 6\n"}}, {{12, "1"}, {-2, "g.run"}}, {}, {}},
      {"inflow", {{"q.run", inflow + " 2\n 3 3 50 0\n 5 4 20 0\n"}}, {{12, "2"}, {-2, "q.run"}}, {}, {}},
      {"layers", {{"l.lay", head + "LAYER THICKNESS 0.5\nLAYER CAPPING 0.3\n"}}, {{11, "4"}, {-7, "l.lay"}}, {}, {}},
      {"control", {{"s.ctl", "LANDRIX control\n# never met\nHYP_INT_> 0.99 5\n"}}, {{1, "-4"}, {-9, "s.ctl"}}, {}, {},
       "m-0000005.rst2"},
      {"control line past 80 characters", {{"s.ctl", "LANDRIX control\nHYP_INT_> 0.99 40\n"}}, {{1, "-4"}, {-9, "s.ctl"}},
       {{"s.ctl", "LANDRIX control\nHYP_INT_> 0.99" + std::string(65, ' ') + "40\n"}}, {}, "m-0000040.rst2"},
      {"region file name past 80 characters", with("u.upl", head + "UPLIFT D_XY_T 0 10 0.05 a.rgn\n"),
       {{9, "3"}, {-3, "u.upl"}},
       {{"u.upl", head + "UPLIFT D_XY_T 0 10 0.05 " + longName + "\n"}, {longName, WholeRegion()},
        {longName.substr(0, 80), none}},
       {}},
      // Tabs before and after a header or an answer are blanks.
      {"runoff grid header and file name answer ending in a tab", {{"g.run", inflow + " 3 2\n 1 2 3\n 4 5 6\n"}},
       {{12, "1"}, {-2, "g.run"}}, {{"g.run", "LANDRIX RUNOFF\t\n\n\n\n 3 2\n 1 2 3\n 4 5 6\n"}},
       {{12, "1"}, {-2, "g.run\t"}}},
      {"runoff grid header after a tab", {{"g.run", " " + inflow + " 3 2\n 1 2 3\n 4 5 6\n"}},
       {{12, "1"}, {-2, "g.run"}}, {{"g.run", "\t" + inflow + " 3 2\n 1 2 3\n 4 5 6\n"}}, {}},
      {"inflow header after a tab", {{"q.run", inflow + " 1\n 3 3 50 0\n"}}, {{12, "2"}, {-2, "q.run"}},
       {{"q.run", "\t" + inflow + " 1\n 3 3 50 0\n"}}, {{12, "2"}, {-2, "q.run\t\t"}}},
      {"restricted directions header after a tab", {{"d.dir", directions}}, {{8, "2"}, {-4, "d.dir"}},
       {{"d.dir", "\t" + directions.substr(1)}}, {}},
      {"model file name cleared by a line of tabs", {}, {{43, "0.5"}}, {}, {{-9, "s.ctl"}, {-9, "\t\t"}, {43, "0.5"}}},
      {"LAYER file without LAYER lines", {}, {{11, "4"}},
       {{"l.lay", head + "# no layers yet\nERODIBILITY RELATIVE 2 a.rgn\n"}, {"a.rgn", WholeRegion()}},
       {{11, "4"}, {-7, "l.lay"}}},
  };
  // Takes the files by value, so the case's own map is left as it is; every '\n' becomes '\r'.
  const auto crOnly = [](Files files) {
    for (auto& [name, text] : files) std::replace(text.begin(), text.end(), '\n', '\r');
    return files;
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const SameCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      std::vector<std::vector<std::string>> records;
      // The plain run and its variant, with the variant's files and edits falling back to the
      // CR-only plain files and the same edits when left empty.
      const std::pair<Files, landrix_e2e::Edits> runs[] = {
          {c.plain, c.edits},
          {c.variant.empty() ? crOnly(c.plain) : c.variant, c.variantEdits.empty() ? c.edits : c.variantEdits}};
      for (const auto& [files, edits] : runs) {
        testkit::ScratchDir folder;
        WriteRunFiles(folder, files);
        // Outputs at 0 and 3, like the error tests, so the same answers serve both kinds of case.
        const RunResult r = RunBounded(folder, RunFromYearZero(edits), 120, program);
        ASSERT_EQ(r.status, 0) << r.console;
        // No warning anywhere in the console: the variant must read as cleanly as the plain form.
        EXPECT_EQ(r.console.find("WARNING"), std::string::npos) << r.console;
        EXPECT_FALSE(std::filesystem::exists(folder.file("LandrixErrors.txt")));
        // Only the node records are compared, since NodeRecords drops the header, parameter block
        // and fixed points. It gives an empty list for a file under 26 lines, which the check
        // after the loop catches.
        records.push_back(landrix_e2e::NodeRecords(folder.file(c.output)));
      }
      EXPECT_FALSE(records[0].empty());
      EXPECT_EQ(records[0], records[1]);
    }
  }
}

// Uplift factors of the model's grid run: factors of 1 over the whole grid uplift as the
// same value everywhere does, node for node, in both builds.
TEST_F(MalformedInput, UpliftFactorsOfTheGridsSizeRun) {
  // Both runs share one folder, told apart by their output names f and s.
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    testkit::ScratchDir folder;
    folder.write("landrix.setup", "NO_THREADS 1\n");
    folder.write("u.upl", kFactorUplift);
    folder.write("a.rgn", WholeRegion());
    folder.write("f.rsu", FactorTable(8, 6, 48));
    // The same window 0 to 10 and rate 0.01 as kFactorUplift, but over the whole grid with no
    // region or factor file.
    folder.write("same.upl", "LANDRIX uplift\n\n\n\nUPLIFT D_T 0 10 0.01\n");
    // FactorRun("u.upl", "f") writes its time-3 output to f-0000003.rst2.
    const RunResult r = RunBounded(folder, FactorRun("u.upl", "f"), 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_FALSE(std::filesystem::exists(folder.file("LandrixErrors.txt")));
    // The second run writes s-0000003.rst2 beside the first run's files in the same folder.
    ASSERT_EQ(RunBounded(folder, FactorRun("same.upl", "s"), 120, program).status, 0);
    const std::vector<std::string> factored = landrix_e2e::NodeRecords(folder.file("f-0000003.rst2"));
    // One record per node of the 8 by 6 grid.
    ASSERT_EQ(factored.size(), 48u);
    EXPECT_EQ(factored, landrix_e2e::NodeRecords(folder.file("s-0000003.rst2")));
  }
}

// Files made on Windows and names with blanks read like any others.
TEST_F(MalformedInput, CrlfFilesAndNamesWithBlanksRunLikeOrdinaryOnes) {
  std::string crlf;
  // Every line of the restart gets a CR before its newline.
  for (const std::string& line : RestartLines()) crlf += line + "\r\n";
  // The setup file ends in CRLF too, so it is read by the same rules as the inputs.
  dir.write("landrix.setup", "NO_THREADS 1\r\n");
  dir.write("win.rst2", crlf);
  dir.write("my start.rst2", *restart_);
  dir.write("plain.rst2", *restart_);
  // The answers also end in CRLF, so the file name read must not keep the CR.
  RunResult r = RunBounded(dir, "win.rst2\r\n\r\n1\r\n2\r\nwin\r\n0\r\n0\r\n1\r\n");
  ASSERT_EQ(r.status, 0) << r.console;
  // Both the input name and the output name hold a blank, giving "my out-0000002.rst2".
  r = RunBounded(dir, "my start.rst2\n\n1\n2\nmy out\n0\n0\n1\n");
  ASSERT_EQ(r.status, 0) << r.console;
  // The reference run from the unchanged restart, in the same folder.
  r = RunBounded(dir, "plain.rst2\n\n1\n2\nplain\n0\n0\n1\n");
  ASSERT_EQ(r.status, 0) << r.console;
  const std::string plain = ReadFile(Path("plain-0000002.rst2"));
  ASSERT_FALSE(plain.empty());
  // Compared whole, byte for byte, so output from CRLF input must hold no CR either.
  EXPECT_EQ(ReadFile(Path("win-0000002.rst2")), plain);
  EXPECT_EQ(ReadFile(Path("my out-0000002.rst2")), plain);
}

// A restart or boundary file that is a pipe gives its bytes once: the header and the body
// are read from one opening, and the run matches the one from the plain file.
TEST_F(MalformedInput, RestartAndBoundaryFilesThatArePipesAreReadOnce) {
  // The reference runs read ordinary files in the fixture's own folder and write out-0000002.rst2
  // and b-0000005.rst2 there.
  dir.write("landrix.setup", "NO_THREADS 1\n");
  dir.write("r.rst2", *restart_);
  dir.write("c.bnd", "catchment\n8 6\n" + kBoundaryRows);
  ASSERT_EQ(RunBounded(dir, kRestartRun).status, 0);
  ASSERT_EQ(RunBounded(dir, kBoundaryRun).status, 0);

  // A second folder where r.rst2 and c.bnd will be named pipes, fed from copies stored as r.txt
  // and c.txt.
  testkit::ScratchDir piped;
  piped.write("landrix.setup", "NO_THREADS 1\n");
  piped.write("r.txt", *restart_);
  piped.write("c.txt", "catchment\n8 6\n" + kBoundaryRows);
  // Each pass makes one of the two pipes and runs its answers; the restart pass leaves c.bnd
  // absent, and the boundary pass leaves r.rst2 as a pipe that kBoundaryRun never names.
  for (const auto& [pipe, from, answers] : {std::tuple{"r.rst2", "r.txt", kRestartRun}, {"c.bnd", "c.txt", kBoundaryRun}}) {
    SCOPED_TRACE(pipe);
    // mkfifo returns 0 on success; mode 0600 lets only the owner read and write. A pipe gives each
    // byte to one read only, so a reader that opened it twice would find nothing the second time.
    ASSERT_EQ(::mkfifo(piped.file(pipe).c_str(), 0600), 0);
    // The writer ends with the run, or after it when the run never opens the pipe.
    testkit::ProgramCall call;
    // cat runs in the background while the shell is replaced by the model under a 120-second
    // limit. Opening a FIFO for writing blocks until a reader opens it, so the writer's 130-second
    // limit is what ends cat if the model never opens the pipe.
    call.arguments = {"-c", std::string("timeout 130 sh -c 'cat ") + from + " > " + pipe + "' & exec timeout 120 " +
                                testkit::ShellQuoted(LANDRIX_PROGRAM)};
    // The answers reach the model's standard input through answers.txt.
    call.answerFile = "answers.txt";
    // "sh" is the program run; its arguments start the writer and then the model in the piped
    // folder.
    const testkit::ProgramRun run = testkit::RunProgram("sh", piped, answers, call);
    EXPECT_EQ(run.status, 0) << run.console;
  }
  // Each output from a piped run must match, byte for byte, the one from the plain file.
  for (const char* output : {"out-0000002.rst2", "b-0000005.rst2"}) {
    const std::string plain = ReadFile(Path(output));
    ASSERT_FALSE(plain.empty()) << output;
    EXPECT_EQ(ReadFile(piped.file(output)), plain) << output;
  }
}

}  // namespace
