// The DXF scan and its entity readers over small hand-made drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dxf_scan.h"
#include "extraction.h"
#include "point_file.h"
#include "scratch_dir.h"

namespace {

using cadharvest::ExtractionExtent;
using cadharvest::ExtractionWindow;
using cadharvest::ScanEnd;

// A drawing written as its lines joined by '|'.
std::string Drawing(std::string lines) {
  // Each '|' becomes a line end and one more is added, so an empty segment is a blank line:
  // "0|LINE||1" holds a blank group-code line and "0|POINT|10|" a blank value line.
  std::replace(lines.begin(), lines.end(), '|', '\n');
  return lines + "\n";
}

// Built by the same formatter the point file uses, so expected records compare as whole lines;
// FieldsAreF15_3AndF9_3 pins the formatter's output.
std::string Record(double x, double y, double z) {
  std::string r;
  cadharvest::AppendPointRecord(r, x, y, z);
  return r;
}

// What one scan leaves behind: how it ended, the reader's counters, the point file and log read
// back as lines, and the console split into lines.
struct Scan {
  ScanEnd end = ScanEnd::Done;
  int stop = -1;   // exit status of a stop, -1 when the scan returned
  bool at_end_of_file = false;
  std::int64_t points = 0, lines = 0;
  ExtractionExtent extent;
  std::vector<std::string> records;
  std::vector<std::string> console, log;
  // Each passed-over entity name with its count, in order of first appearance.
  std::vector<std::pair<std::string, std::int64_t>> passed_over;
};

class CadharvestScan : public testkit::ScratchTest {
 public:
  // The point file out.raw and the error log live in the scratch directory; the log is removed
  // once it has been read, so each Run starts without one.
  Scan Run(const std::string& lines, const ExtractionWindow& w = {}) {
    const auto input = rio::LineSource::from_string(Drawing(lines), "in.dxf");
    cadharvest::PointFile points;
    EXPECT_TRUE(points.open(Path("out.raw")));
    cadharvest::Console console;
    cadharvest::ErrorLog log(Path("cadharvestError.log"));
    Scan s;
    {
      // The context is built from the input, point file, console and log, and it ends in this
      // scope, before the file and log are closed and read.
      cadharvest::ReaderContext ctx(*input, points, console, log);
      try {
        // A ProgramStop leaves end at its default Done, so the failing cases check stop instead.
        s.end = cadharvest::ScanDxf(ctx, w, s.extent);
      } catch (const cadharvest::ProgramStop& stop) {
        s.stop = stop.status;
      }
      s.at_end_of_file = ctx.AtEndOfFile;
      s.points = ctx.PointCount;
      s.lines = ctx.LineCount;
      s.passed_over = ctx.PassedOver;
    }
    // Closed after a stop as well, so records written before the failure are read back, as the
    // failure cases with one record expect.
    points.close();
    cadharvest::CloseErrorLog(log);
    s.records = testkit::ReadLines(Path("out.raw"));
    s.console = testkit::SplitLines(console.text());
    s.log = testkit::ReadLines(Path("cadharvestError.log"));
    std::filesystem::remove(Path("cadharvestError.log"));
    return s;
  }
};

// One drawing fragment and the records it must produce, in order.
struct PointsCase {
  const char* what;
  const char* lines;                  // after the leading "0", before "0|EOF"
  std::vector<std::string> records;
};

// Declared ahead of the tests that call it and defined after them.
void ExpectRecords(CadharvestScan& test, const std::vector<PointsCase>& cases, const ExtractionWindow& w = {});

// With the default window, the z limits drop -100 and 12000 but keep -99.5 and 11999.9. The origin
// is dropped only when x and y are both zero. A 38 gives z whether it comes before 30, after it or
// alone. A repeated code keeps its last value, and only the first item of a value line counts.
TEST_F(CadharvestScan, PointsAndVertices) {
  const std::vector<PointsCase> cases = {
      {"x y z", "POINT|8|0|10|5|20|7|30|250", {Record(5, 7, 250)}},
      {"38 after 30", "POINT|10|5|20|7|30|250|38|99", {Record(5, 7, 99)}},
      {"38 before 30", "POINT|10|5|20|7|38|99|30|250", {Record(5, 7, 99)}},
      {"38 alone gives z", "POINT|10|5|20|7|38|99", {Record(5, 7, 99)}},
      {"no z", "POINT|10|5|20|7", {}},
      {"no y", "POINT|10|5|30|7", {}},
      {"origin", "POINT|10|0.0|20|0|30|250", {}},
      {"x only zero", "POINT|10|0|20|3|30|250", {Record(0, 3, 250)}},
      {"z at the lower limit", "POINT|10|5|20|7|30|-100", {}},
      {"z at the upper limit", "POINT|10|5|20|7|30|12000.0", {}},
      {"z inside the limits", "POINT|10|5|20|7|30|-99.5|0|POINT|10|5|20|7|30|11999.9",
       {Record(5, 7, -99.5), Record(5, 7, 11999.9)}},
      {"a repeated code overwrites", "POINT|10|1|10|5|20|7|30|250", {Record(5, 7, 250)}},
      {"padded codes, exponent and trailing-point values", "POINT|   10  |1.5E+02|20|-2.5e-1|30|672.",
       {Record(150, -0.25, 672)}},
      {"further items on a value line", "POINT|10|5 6|20|7,8|30|9", {Record(5, 7, 9)}},
      {"vertex", "VERTEX|10|1|20|2|30|3|0|VERTEX|10|4|20|5|38|6", {Record(1, 2, 3), Record(4, 5, 6)}},
      {"names in any case, padded or abbreviated", "point|10|1|20|1|30|1|0|  Vertex  |10|2|20|2|30|2|0|POI|10|3|20|3|30|3",
       {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 3)}},
      {"inside a block definition", "BLOCK|2|B|0|POINT|10|1|20|2|30|3|0|ENDBLK", {Record(1, 2, 3)}},
      {"polyline header at the origin, then its vertices",
       "POLYLINE|66|1|10|0|20|0|30|250|0|VERTEX|10|1|20|2|30|3|0|VERTEX|10|4|20|5|30|6|0|SEQEND",
       {Record(1, 2, 3), Record(4, 5, 6)}},
      {"polyline header off the origin", "POLYLINE|10|5|20|7|30|250", {Record(5, 7, 250)}},
  };
  ExpectRecords(*this, cases);
}

// An lwpolyline's 38 gives z to every vertex and wins over 30, while a 30 holds for its own vertex
// only, so vertex (2,2) has no z there and is dropped. A 3DFACE drops its fourth corner only when
// it equals a complete third corner in x, y and z after 38 is applied, and a fourth corner at the
// origin is kept.
TEST_F(CadharvestScan, PolylinesLinesAndFaces) {
  const std::vector<PointsCase> cases = {
      {"lwpolyline with 38, closed", "LWPOLYLINE|90|3|70|1|38|120|10|5|20|5|10|6|20|6|10|7|20|7",
       {Record(5, 5, 120), Record(6, 6, 120), Record(7, 7, 120)}},
      {"lwpolyline without 38 and 30", "LWPOLYLINE|90|2|10|5|20|5|10|6|20|6", {}},
      {"lwpolyline vertex at the origin", "LWPOLYLINE|38|120|10|5|20|5|10|0|20|0|10|7|20|7",
       {Record(5, 5, 120), Record(7, 7, 120)}},
      {"lwpolyline 30 holds for its vertex only", "LWPOLYLINE|10|1|20|1|30|9|10|2|20|2|10|3|20|3|30|8",
       {Record(1, 1, 9), Record(3, 3, 8)}},
      {"lwpolyline 38 wins over 30 and holds on", "LWPOLYLINE|10|1|20|1|30|9|38|50|10|2|20|2|30|7",
       {Record(1, 1, 50), Record(2, 2, 50)}},
      {"line", "LINE|10|1|20|2|30|3|11|4|21|5|31|6", {Record(1, 2, 3), Record(4, 5, 6)}},
      {"line 38 after its z", "LINE|10|1|20|2|30|3|11|4|21|5|31|6|38|9", {Record(1, 2, 9), Record(4, 5, 9)}},
      {"line 38 first", "LINE|38|9|10|1|20|2|30|3|11|4|21|5|31|6", {Record(1, 2, 9), Record(4, 5, 9)}},
      {"line without 31", "LINE|10|1|20|2|30|3|11|4|21|5", {Record(1, 2, 3)}},
      {"line with one point twice", "LINE|10|1|20|2|30|3|11|1|21|2|31|3", {Record(1, 2, 3), Record(1, 2, 3)}},
      {"line from the origin", "LINE|10|0|20|0|30|3|11|4|21|5|31|6", {Record(4, 5, 6)}},
      {"triangle face", "3DFACE|10|1|20|1|30|1|11|2|21|2|31|2|12|3|22|3|32|3|13|3|23|3|33|3",
       {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 3)}},
      {"quad differing in z alone", "3DFACE|10|1|20|1|30|1|11|2|21|2|31|2|12|3|22|3|32|3|13|3|23|3|33|4",
       {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 3), Record(3, 3, 4)}},
      {"corner 1 at the origin", "3DFACE|10|0|20|0|30|1|11|2|21|2|31|2|12|3|22|3|32|3|13|3|23|3|33|3",
       {Record(2, 2, 2), Record(3, 3, 3)}},
      {"corner 4 at the origin is kept", "3DF|10|1|20|1|30|1|11|2|21|2|31|2|12|3|22|3|32|3|13|0|23|0|33|3",
       {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 3), Record(0, 0, 3)}},
      {"corner beyond the limits dropped alone", "3DFACE|10|1|20|1|30|-500|11|2|21|2|31|2|12|3|22|3|32|3",
       {Record(2, 2, 2), Record(3, 3, 3)}},
      {"38 makes corners 3 and 4 equal", "3DFACE|10|1|20|1|11|2|21|2|12|3|22|3|32|3|13|3|23|3|33|4|38|7",
       {Record(1, 1, 7), Record(2, 2, 7), Record(3, 3, 7)}},
      {"incomplete corner 3 keeps corner 4", "3DFACE|10|1|20|1|30|1|11|2|21|2|31|2|12|3|22|3|13|3|23|3|33|0",
       {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 0)}},
  };
  ExpectRecords(*this, cases);
}

void ExpectRecords(CadharvestScan& test, const std::vector<PointsCase>& cases, const ExtractionWindow& w) {
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each fragment is wrapped as a drawing: a leading 0, then the fragment, then 0 and EOF.
    const Scan s = test.Run(std::string("0|") + c.lines + "|0|EOF", w);
    EXPECT_EQ(s.stop, -1);
    EXPECT_EQ(s.end, ScanEnd::Done);
    EXPECT_EQ(s.records, c.records);
    EXPECT_EQ(s.points, static_cast<std::int64_t>(c.records.size()));
    EXPECT_TRUE(s.log.empty());
  }
}

// With every side on, points on a bound are kept and points just past one are dropped. Switching
// left and top off lets x 9.999 and y 200.001 through, while x 20.5 and y 99 still fall outside
// right and bottom.
TEST_F(CadharvestScan, WindowSidesBelongToTheWindowAndOnlyAppliedSidesCount) {
  ExtractionWindow w;
  w.left_on = w.right_on = w.bottom_on = w.top_on = true;
  w.left = 10, w.right = 20, w.bottom = 100, w.top = 200;
  const std::string drawing =
      "POINT|10|10|20|100|30|1|0|POINT|10|20|20|200|30|2|0|POINT|10|9.999|20|150|30|3|0|"
      "POINT|10|15|20|200.001|30|4|0|POINT|10|20.5|20|150|30|5|0|POINT|10|15|20|99|30|6";
  ExpectRecords(*this, {{"all sides", drawing.c_str(), {Record(10, 100, 1), Record(20, 200, 2)}}}, w);
  w.left_on = false;
  w.top_on = false;
  ExpectRecords(*this, {{"left and top off", drawing.c_str(),
                         {Record(10, 100, 1), Record(20, 200, 2), Record(9.999, 150, 3), Record(15, 200.001, 4)}}},
                w);
}

TEST_F(CadharvestScan, ExtentFollowsTheWrittenPoints) {
  // The third point's z of -200 is outside the limits, so its x of 8 and y of 0 leave the extent
  // alone.
  const Scan s = Run("0|POINT|10|5|20|70|30|1|0|POINT|10|-3|20|90|30|1|0|POINT|10|8|20|0|30|-200|0|EOF");
  EXPECT_EQ(s.extent.min_easting, -3);
  EXPECT_EQ(s.extent.max_easting, 5);
  EXPECT_EQ(s.extent.min_northing, 70);
  EXPECT_EQ(s.extent.max_northing, 90);
  // With no point written, the extent keeps its starting values of 1.0e40 and -1.0e40.
  const Scan none = Run("0|EOF");
  EXPECT_EQ(none.extent.min_easting, 1.0e40);
  EXPECT_EQ(none.extent.max_northing, -1.0e40);
}

// A drawing without its EOF entity was cut short: the points decided so far are kept and
// the end says so.
TEST_F(CadharvestScan, EndOfFileInsideAnEntityWritesWhatWasDecided) {
  struct Case {
    const char* what;
    const char* lines;
    std::vector<std::string> records;
  };
  // An entity not closed by a group code 0 is never decided, even when all its codes were read. In
  // the lwpolyline, vertices (5,5) and (6,6) were decided when the next vertex began, while (7,7)
  // was still pending.
  const Case cases[] = {
      {"inside a point", "0|POINT|10|5|20|7|30|250", {}},
      {"on a value line", "0|POINT|10|5|20|7|30", {}},
      {"inside a line", "0|LINE|10|1|20|2|30|3|11|4|21|5|31|6", {}},
      {"inside a face", "0|3DFACE|10|1|20|1|30|1", {}},
      {"lwpolyline: the pending vertex is lost", "0|LWPOLYLINE|38|1|10|5|20|5|10|6|20|6|10|7|20|7",
       {Record(5, 5, 1), Record(6, 6, 1)}},
      {"in a skipped entity", "0|SECTION|2|ENTITIES", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scan s = Run(c.lines);
    EXPECT_EQ(s.stop, -1);
    EXPECT_EQ(s.end, ScanEnd::CutShort);
    EXPECT_TRUE(s.at_end_of_file);
    EXPECT_EQ(s.records, c.records);
  }
}

TEST_F(CadharvestScan, TheEofEntityEndsTheScan) {
  // Lines after EOF are never read: the non-numeric "ignore" gives no console report, and the
  // point after it is not written.
  const Scan s = Run("0|POINT|10|1|20|1|30|1|0|EOF|ignore|invalid|0|POINT|10|2|20|2|30|2|0");
  EXPECT_EQ(s.end, ScanEnd::Done);
  EXPECT_EQ(s.records, std::vector<std::string>{Record(1, 1, 1)});
  EXPECT_TRUE(s.console.empty());
}

TEST_F(CadharvestScan, FirstEntityIsFoundAtTheFirstGroupCodeZero) {
  // Lines before it, numbers or not, are passed over.
  const Scan s = Run("999|comment|  7|x|0|POINT|10|1|20|1|30|1|0|EOF");
  EXPECT_EQ(s.records, std::vector<std::string>{Record(1, 1, 1)});
  // Each of these ends NoData: the first has no 0 line, the second is a single blank line, and the
  // third has 00.5 where a 0 would start an entity.
  for (const char* lines : {"999|comment|SECTION", "", "00.5|1|x"}) {
    SCOPED_TRACE(lines);
    EXPECT_EQ(Run(lines).end, ScanEnd::NoData);
  }
}

// An entity the reader does not know is passed over and counted by name: nothing of it is
// read, so it is no warning (the console and the log stay quiet).
TEST_F(CadharvestScan, UnidentifiedEntitiesArePassedOverAndCounted) {
  // Names are counted upper-cased, so mtext and MTEXT share a count of 2, and the codes 10, 20 and
  // 30 inside mtext give no point.
  const Scan s = Run("0|mtext|10|1|20|2|30|3|1|text|0|END|0|MTEXT|0|POINT|10|1|20|1|30|1|0|EOF");
  EXPECT_EQ(s.records, std::vector<std::string>{Record(1, 1, 1)});
  EXPECT_EQ(s.passed_over, (std::vector<std::pair<std::string, std::int64_t>>{{"MTEXT", 2}, {"END", 1}}));
  EXPECT_TRUE(s.console.empty());
  EXPECT_TRUE(s.log.empty());

  // Many different names, each looked up afresh, and the known ones still found after them.
  std::string many = "0";
  // Forty distinct names come first, then a lowercase point and NAME39 again. The list keeps one
  // entry per name, 40 in all, NAME39's count reaches 2, and both points are still found.
  for (int i = 0; i < 40; ++i) many += "|NAME" + std::to_string(i) + "|0";
  const Scan m = Run(many + "|point|10|1|20|1|30|1|0|NAME39|0|POINT|10|2|20|2|30|2|0|EOF");
  EXPECT_EQ(m.records, (std::vector<std::string>{Record(1, 1, 1), Record(2, 2, 2)}));
  ASSERT_EQ(m.passed_over.size(), 40u);
  EXPECT_EQ(m.passed_over.back(), (std::pair<std::string, std::int64_t>{"NAME39", 2}));
}

// A failing scan's expected last console and log lines, and the number of records written before
// the failure.
struct FailureCase {
  const char* what;
  const char* lines;
  std::string console;   // the last console line
  std::string log;       // the last log line
  std::size_t records;
};

// The T/F flags show, corner by corner, whether x, y and z were read. LINE's T T T T F F means end
// one is complete and end two has x only, since the value of 21 failed. The pending lwpolyline
// vertex shows z as T from its 38, and its first vertex was already written. A bad group code is
// shown in a 50-character field.
TEST_F(CadharvestScan, ReaderFailuresStopTheProgram) {
  const std::string coords = "  -- ERROR -- Error while reading coordinates in ";
  const std::string group = "  -- ERROR -- Unexpected error in interpretting Group Code in ";
  const std::vector<FailureCase> cases = {
      {"word after code 21", "0|POINT|10|9|20|9|30|9|0|LINE|10|1|20|2|30|3|11|4|21|four|31|6|0|EOF",
       coords + "ReadLine T T T T F F", coords + "ReadLine", 1},
      {"blank value line", "0|POINT|10|", coords + "ReadPoint F F F", coords + "ReadPoint", 0},
      {"lone comma", "0|VERTEX|20|2|10|,", coords + "ReadVertex F T F", coords + "ReadVertex", 0},
      {"face", "0|3DFACE|10|1|20|1|30|1|13|x", coords + "Read3DFace T T T F F F F F F F F F", coords + "Read3DFace", 0},
      {"lwpolyline, pending vertex", "0|LWPOLYLINE|38|5|10|1|20|1|10|2|20|?", coords + "ReadLWPolyline T F T",
       coords + "ReadLWPolyline", 1},
      {"polyline", "0|POLYLINE|30|x", coords + "ReadPolyline F F F", coords + "ReadPolyline", 0},
      {"group code in a point", "0|POINT|10|5|abc", group + "ReadPoint" + rio::fixed("abc", 50),
       group + "ReadPoint" + rio::fixed("abc", 50), 0},
      {"blank group code in a line", "0|LINE||1", group + "ReadLine" + std::string(50, ' '),
       group + "ReadLine" + std::string(50, ' '), 0},
      {"value line missing in a skipped entity", "0|TEXT|1", "  Unexpected end of file in ReadNextEntity",
       "  Unexpected end of file in ReadNextEntity", 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Scan s = Run(c.lines);
    EXPECT_EQ(s.stop, cadharvest::kFailureStatus);
    ASSERT_FALSE(s.console.empty());
    EXPECT_EQ(s.console.back(), c.console);
    ASSERT_EQ(s.log.size(), 1u);
    EXPECT_EQ(s.log.back(), c.log);
    EXPECT_EQ(s.records.size(), c.records);
  }
}

// The log line is a leading blank, then the 61-character message, the reader's name and the line's
// first 50 characters. For POLYLINE that is 61 + 12 for ReadPolyline + 50 = 123.
TEST_F(CadharvestScan, GroupCodeLogLinesHoldTheMessageAndFiftyCharacters) {
  const std::string long_line = "this group code line runs on well past fifty characters of text";
  for (const auto& [entity, length] :
       std::vector<std::pair<std::string, std::size_t>>{{"POLYLINE", 123}, {"LWPOLYLINE", 125}, {"LINE", 119}, {"3DFACE", 121}}) {
    SCOPED_TRACE(entity);
    const Scan s = Run("0|" + entity + "|" + long_line);
    ASSERT_EQ(s.log.size(), 1u);
    EXPECT_EQ(s.log[0].size(), 1 + length);   // the log's leading blank, then the text
    EXPECT_EQ(s.log[0].substr(s.log[0].size() - 50), long_line.substr(0, 50));
  }
}

TEST_F(CadharvestScan, BadGroupCodeInASkippedEntityIsReportedOnceThenEchoed) {
  const Scan s = Run("0|TEXT|1|hello|abc|xyz|7|seven|0|POINT|10|1|20|2|30|3|0|EOF");
  EXPECT_EQ(s.stop, -1);
  EXPECT_EQ(s.records, std::vector<std::string>{Record(1, 2, 3)});
  const std::string report = " -- ERROR -- reading Group Code in ReadNextEntity ";
  // Lines from xyz onward are echoed in an 80-character field, up to and including the closing 0;
  // abc itself is not echoed, since echoing starts after its report.
  const std::vector<std::string> console = {" " + report + " 5 " + rio::fixed("abc", 50), " " + rio::fixed("xyz", 80),
                                            " " + rio::fixed("7", 80), " " + rio::fixed("seven", 80),
                                            " " + rio::fixed("0", 80)};
  EXPECT_EQ(s.console, console);
  EXPECT_EQ(s.log, (std::vector<std::string>{" " + report + rio::fixed("abc", 50), " " + report + rio::fixed("xyz", 50)}));
}

TEST_F(CadharvestScan, ProgressEveryTenThousandLinesAndPoints) {
  std::string drawing = "0";
  for (int i = 1; i <= 10000; ++i) drawing += "|POINT|10|" + std::to_string(i) + "|20|1|30|1|0";
  drawing += "|EOF";
  const Scan s = Run(drawing);
  EXPECT_EQ(s.points, 10000);
  // Each point takes 8 lines: POINT, three code and value pairs, and its closing 0. Add to these
  // the first 0 and the EOF name.
  EXPECT_EQ(s.lines, 1 + 8 * 10000 + 1);
  // Line 10000 is the value line of a 30 (line 1 is the first 0, each point takes 8 lines).
  const std::vector<std::string> expected_first = {" 10000  lines input (ReadPoint2)", " 20000  lines input (ReadPoint2)"};
  ASSERT_GE(s.console.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(s.console.begin(), s.console.begin() + 2), expected_first);
  // The 10000th point prints the points line, and no later line reaches a multiple of 10000, so it
  // is the last console line.
  EXPECT_EQ(s.console.back(), " " + std::string(24, ' ') + " 10000  data pts extracted");
  // The 80002 lines hold eight multiples of 10000, each also a multiple of 8 and so the value line
  // of a 30.
  EXPECT_EQ(std::count_if(s.console.begin(), s.console.end(),
                          [](const std::string& l) { return l.find(" lines input (") != std::string::npos; }),
            8);
}

// Fields round to three decimals (0.0005 to 0.001, 11999.9999 to 12000.000), and tiny negatives
// show as 0.000 with no sign. 1e10 fills all 15 characters with no leading blank, while -1e12 and
// 1e15 are too wide and turn to asterisks.
TEST(CadharvestPointRecord, FieldsAreF15_3AndF9_3) {
  struct Case {
    double x, y, z;
    const char* record;
  };
  const Case cases[] = {
      {672500.0, 6242000.5, 250.0, "data sptht      672500.000     6242000.500   250.000"},
      {-4.22994972382185e-014, -0.0004, -99.5, "data sptht           0.000           0.000   -99.500"},
      {0.0005, 1e10, 11999.9999, "data sptht           0.001 10000000000.000 12000.000"},
      {-1e12, 1e15, 1.0, "data sptht *************** ***************     1.000"},
  };
  for (const Case& c : cases) {
    std::string r;
    cadharvest::AppendPointRecord(r, c.x, c.y, c.z);
    EXPECT_EQ(r, c.record);
  }
}

}  // namespace
