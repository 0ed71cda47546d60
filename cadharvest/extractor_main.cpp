/*
 * Runs the extractor. It prints the banner, asks for five file names and four window bounds, then
 * checks and echoes the window. The path is chosen by the input name's extension. DXF input goes
 * through ScanDxf and XYZ input through ReadXyzPoints; both write kept points into the point file
 * through one ReaderContext. RAW input only closes the point file without records. Any fatal
 * condition throws ProgramStop. MAIN catches it and then closes the error log, so a log that
 * cannot be written can still turn a success into status 1.
 */
#include "extractor_main.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "cmdtext.h"
#include "control_characters.h"
#include "dxf_scan.h"
#include "file_identity.h"
#include "xyz_path.h"

namespace cadharvest {
namespace {

// This is the width each name answer is padded to and checked against; KindOfInput pads to it too.
constexpr int kNameField = 80;
// A float value widened to double, printed in the banner as a 5-wide field with 2 decimals.
const double kVersion = double(2.04f);

// These are the answers as given. The bounds become an ExtractionWindow only through WindowOf,
// where only positive values apply.
struct Answers {
  std::string input, spot_heights, contour_banks, points, bank_drawing;
  double top = 0.0, bottom = 0.0, right = 0.0, left = 0.0;
};

// Prints the text as one free-format record and ends the run with status 1. Unlike ReportSpaced,
// it writes nothing to the error log.
[[noreturn]] void StopWith(Console& console, const std::string& text) {
  console.line(rio::FreeRecord().text(text).str());
  throw ProgramStop{kFailureStatus};
}

// A whole-line name answer, blank-padded to its field. A name holding a control character
// is refused, shown escaped; a longer name is refused rather than cut: a cut name would
// open, or create, some other file.
std::string AskName(rio::ListReader& reader, Console& console, std::string_view prompt, std::string_view label) {
  console.prompt(prompt);
  std::string line;
  const rio::Status st = reader.read_line(line);
  // Any status but Ok counts as no answer, whether the end or an error. The empty line first ends
  // the prompt's open line.
  if (st != rio::Status::Ok) {
    console.line("");
    StopWith(console, " -- ERROR -- No answer to \"" + std::string(label) + "\"");
  }
  // A line end or terminal escape in a name would reach the console and the files.
  const std::string refusal = rio::control_character_refusal(
      rio::trim_right(line), " -- ERROR -- Name holding a control character for \"" + std::string(label) + "\": ");
  if (!refusal.empty()) {
    console.line("");
    StopWith(console, refusal);
  }
  // Length is measured after trailing blanks are cut, so an 80-character name padded with blanks
  // passes. Leading blanks count toward the limit.
  if (rio::trim_right(line).size() > static_cast<std::size_t>(kNameField)) {
    console.line("");
    StopWith(console, " -- ERROR -- Name longer than 80 characters for \"" + std::string(label) + "\"");
  }
  // The result is padded to 80 characters; callers trim it again before using it as a path.
  return rio::fixed(line, kNameField);
}

// Unlike a name prompt, a number prompt is a whole line. The label in messages is the prompt
// without its leading blanks, for example "Top Northing".
double AskNumber(rio::ListReader& reader, Console& console, std::string_view prompt) {
  console.line(prompt);
  double v = 0.0;
  const rio::Status st = reader.read(v);
  const std::string label(rio::trim_left(prompt));
  if (st == rio::Status::End) StopWith(console, " -- ERROR -- No answer to \"" + label + "\"");
  // On a parse error, the program's own message is printed first, then the reader's error text as
  // the stopping line.
  if (st == rio::Status::Error) {
    console.line(rio::FreeRecord().text(" -- ERROR -- The answer to \"" + label + "\" is not a number").str());
    StopWith(console, reader.error_text());
  }
  // "nan" and "inf" read as values but bound nothing.
  if (!std::isfinite(v)) StopWith(console, " -- ERROR -- The answer to \"" + label + "\" is not a number");
  return v;
}

// One ListReader reads the whole answer source, so the order of answers is fixed: the five names
// one line each, then top, bottom, right and left.
Answers AskAll(rio::LineSource& source, Console& console) {
  rio::ListReader reader(source);
  Answers a;
  a.input = AskName(reader, console, "Input DXF file of the WHOLE REGION?  : ", "Input DXF file of the WHOLE REGION?");
  a.spot_heights = AskName(reader, console, "Output SPOT HEIGHT  data file?  : ", "Output SPOT HEIGHT  data file?");
  a.contour_banks =
      AskName(reader, console, " Output  CONTOUR BANK data file?  : ", "Output  CONTOUR BANK data file?");
  a.points = AskName(reader, console, "Output  PAVIN .raw data file?  : ", "Output  PAVIN .raw data file?");
  a.bank_drawing = AskName(reader, console, "Output  PAVIN .dxf file of CONTOUR BANKS?  : ",
                           "Output  PAVIN .dxf file of CONTOUR BANKS?");
  console.line("");
  console.line("");
  console.line("  DEFINE REGION OF INTEREST");
  console.line("");
  a.top = AskNumber(reader, console, "  Top Northing");
  a.bottom = AskNumber(reader, console, "  Bottom Northing");
  a.right = AskNumber(reader, console, "  Right Eastern");
  a.left = AskNumber(reader, console, "  Left Eastern");
  return a;
}

void PrintBanner(Console& console) {
  console.line(" Extract data from a dxf file, V" + rio::F(kVersion, 5, 2));
  console.line(rio::FreeRecord().text(std::string(38, '-')).str());
  console.line(rio::FreeRecord().text("  Reads (1) V14 .dxf files (2) .xyz files (3) .raw files").str());
  console.line("");
}

// A pair is checked only when both bounds are positive, since a bound of zero or less does not
// apply. Equal bounds stop as well: top 500 with bottom 500 stops, while top 500 with bottom 0
// passes.
void CheckWindow(Console& console, const Answers& a) {
  const auto stop = [&](const char* text) {
    console.line(text);
    throw ProgramStop{kFailureStatus};
  };
  if (a.bottom > 0.0 && a.top > 0.0 && a.top <= a.bottom) stop("Top Northing < Bottom Northing");
  if (a.left > 0.0 && a.right > 0.0 && a.right <= a.left) stop("Top Easting < Bottom Easting");
}

// Prints the four bounds as answered, even those that do not apply, followed by the fixed
// elevation limits from the window.
void EchoWindow(Console& console, const Answers& a, const ExtractionWindow& w) {
  const auto row = [&](const char* label, double v) { console.line(rio::FreeRecord().text(label).d(v).str()); };
  console.line("");
  console.line(rio::FreeRecord().text("INPUT BOUNDARIES").str());
  console.line(rio::FreeRecord().text("----------------").str());
  row("Top Northing    ", a.top);
  row("Bottom Northing ", a.bottom);
  row("Right Eastern   ", a.right);
  row("Left Eastern    ", a.left);
  row("Lowest Allowable Elevation   ", w.lowest);
  row("Highest Allowable Elevation  ", w.highest);
}

std::string Trimmed(const std::string& name) { return std::string(rio::trim_left(rio::trim_right(name))); }

// For example, Counted(1, "point", "points") gives "1 point", and a count of 0 gives "0 points".
std::string Counted(std::int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

// A run whose input gave no point fails, saying why, and leaves an earlier point file as it
// was: the gridding step would grid nothing.
int NoPointRead(ReaderContext& ctx, const std::string& input_name, std::string_view why) {
  // The text goes to the console and the log through ReportSpaced. The function always returns
  // status 1, so callers can return it directly.
  ReportSpaced(ctx, " -- ERROR -- No point read from " + input_name + ": " + std::string(why) + "; nothing written");
  return kFailureStatus;
}

// The counts that close an XYZ run; a file that gave no point fails, with what its lines
// were.
int CloseXyzRun(ReaderContext& ctx, const XyzTally& tally, const std::string& input_name) {
  // The counts line is printed before the outcome is decided, so a failing run still shows how
  // many lines were passed over.
  ctx.console.line(rio::FreeRecord()
                       .text(Counted(ctx.PointCount, "point", "points") + " written, " +
                             std::to_string(ctx.OutsideCount) + " outside the window or the elevation limits, " +
                             Counted(tally.passed_over, "line", "lines") + " passed over")
                       .str());
  if (ctx.PointCount > 0) return 0;
  // The causes are tried in this order: empty, NUL bytes, all points outside, no usable line. A
  // file with both NUL bytes and outside points therefore reports the NUL bytes.
  if (ctx.LineCount == 0) return NoPointRead(ctx, input_name, "it is empty");
  if (tally.nul_bytes)
    return NoPointRead(ctx, input_name,
                       "it holds NUL bytes, as UTF-16 (\"Unicode\") and binary files do; save it as plain or UTF-8 text");
  if (ctx.OutsideCount > 0)
    return NoPointRead(ctx, input_name, "none of its points lies inside the window and the elevation limits");
  return NoPointRead(ctx, input_name, "no line holds x y z (three numbers separated by blanks or commas)");
}

// The summary that closes a drawing read to its end, or to the end of its file; a drawing
// that gave no point fails.
int CloseDxfRun(ReaderContext& ctx, const ExtractionExtent& extent, bool cut_short, const std::string& input_name) {
  // The summary is printed even when no point was kept. Its range then shows the untouched extent
  // of ±1e40 and a dimension of 2e40.
  PrintSummary(ctx.console, ctx.PointCount, extent);
  // For example, passed-over counts of TEXT 3 and ARC 1 print "4 entities passed over, not read: 3
  // TEXT, 1 ARC".
  if (!ctx.PassedOver.empty()) {
    std::int64_t total = 0;
    std::string names;
    for (const auto& [name, count] : ctx.PassedOver) {
      total += count;
      names += (names.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    }
    ctx.console.line(
        rio::FreeRecord().text(Counted(total, "entity", "entities") + " passed over, not read: " + names).str());
  }
  // The warning is both printed and logged, but it does not change the status: a cut drawing that
  // gave points still returns 0.
  if (cut_short) {
    // What is missing from the point file: the drawing past its last line, and an entity
    // that line ends inside.
    const std::string cut = " -- WARNING -- The drawing ends without its EOF entity: it may have been cut short after line " +
                            rio::free_int(ctx.LineCount) + ": an entity cut there and anything after it are not read";
    ctx.console.line(rio::FreeRecord().text(cut).str());
    WriteErrorLog(ctx.log, cut);
  }
  if (ctx.PointCount > 0) return 0;
  // A drawing whose points all fell outside is told apart from one that offered no point at all.
  if (ctx.OutsideCount > 0)
    return NoPointRead(ctx, input_name, "none of its points lies inside the window and the elevation limits");
  return NoPointRead(ctx, input_name, "it holds no POINT, LINE, 3DFACE, VERTEX or LWPOLYLINE that gives a point");
}

// The reading path of a DXF or XYZ input; its records take the point file's place at the end.
int Extract(InputKind kind, rio::LineSource& input, PointFile& points, const std::string& point_name,
            const std::string& input_name, Console& console, ErrorLog& log, const ExtractionWindow& w) {
  // The extent starts inverted at ±1e40, so the first kept point sets both ends of each axis.
  ReaderContext ctx(input, points, console, log);
  ExtractionExtent extent;
  int status = 0;
  if (kind == InputKind::Xyz) {
    XyzTally tally;
    // False from ReadXyzPoints means the input could not be read. A readable file with no points
    // is judged by CloseXyzRun instead.
    if (ReadXyzPoints(ctx, w, tally)) {
      status = CloseXyzRun(ctx, tally, input_name);
    } else {
      ReportSpaced(ctx, " -- ERROR -- Unrecoverable error while reading input file in MAIN");
      status = kFailureStatus;
    }
  } else {
    // All four ScanEnd values are handled. Reader failures inside ScanDxf do not return here; they
    // throw ProgramStop straight to MAIN.
    switch (ScanDxf(ctx, w, extent)) {
      case ScanEnd::Done: status = CloseDxfRun(ctx, extent, false, input_name); break;
      case ScanEnd::CutShort: status = CloseDxfRun(ctx, extent, true, input_name); break;
      case ScanEnd::NoData:
        ReportSpaced(ctx, " -- ERROR -- No valid data found in input file");
        status = kFailureStatus;
        break;
      case ScanEnd::ReadError:
        ReportSpaced(ctx, " -- ERROR -- Unrecoverable error while reading input file in MAIN");
        status = kFailureStatus;
        break;
    }
  }
  // A failed reading leaves an earlier point file as it was.
  if (status == 0 && !points.close()) StopWith(console, " -- ERROR -- Cannot write point file " + point_name);
  return status;
}

// The window is checked and echoed before any file is opened. The point file is opened before the
// input kind is acted on, so it is opened even for a refused input.
int Run(rio::LineSource& answers, Console& console, ErrorLog& log) {
  PrintBanner(console);
  const Answers a = AskAll(answers, console);
  CheckWindow(console, a);
  const ExtractionWindow w = WindowOf(a.top, a.bottom, a.right, a.left);
  EchoWindow(console, a, w);
  // The kind is taken from the answered name, before the path is resolved.
  const InputKind kind = KindOfInput(a.input);

  // Only the input name is resolved. Messages show the trimmed answer rather than the resolved
  // path.
  const std::string input_name = rio::resolve_path(Trimmed(a.input));
  const std::string point_name = Trimmed(a.points);
  const auto input = rio::LineSource::open_file(input_name);
  if (!input) StopWith(console, " -- ERROR -- Cannot open input file " + Trimmed(a.input));
  // Opened once: a pipe or device under the name is written in place, never opened again.
  PointFile points;
  if (!points.open(point_name)) StopWith(console, " -- ERROR -- Cannot open point file " + point_name);

  switch (kind) {
    // The refusal and the name go to both the console and the log, each as its own line; the point
    // file is never closed.
    case InputKind::Refused: {
      static constexpr std::string_view kRefused = " -- ERROR -- unsupported input file type";
      console.line(rio::FreeRecord().text(kRefused).str());
      console.line(rio::FreeRecord().text(Trimmed(a.input)).str());
      WriteErrorLog(log, kRefused);
      WriteErrorLog(log, Trimmed(a.input));
      return kFailureStatus;
    }
    // The input is not read; the point file is closed with no records, and status 0 is returned.
    case InputKind::Raw:
      if (!points.close_without_records()) StopWith(console, " -- ERROR -- Cannot write point file " + point_name);
      return 0;
    case InputKind::Dxf:
    case InputKind::Xyz:
      // Both checks run before any record is written. They use rio::same_file, so they go by the
      // files the names reach and not by spelling alone.
      if (rio::same_file(input_name, point_name))
        StopWith(console, " -- ERROR -- The point file " + point_name + " is the input file: nothing written");
      if (rio::same_file(log.file_name, point_name))
        StopWith(console, " -- ERROR -- The point file " + point_name + " is the error log: nothing written");
      return Extract(kind, *input, points, point_name, Trimmed(a.input), console, log, w);
  }
  // Reached only if kind holds a value outside the four cases.
  return kFailureStatus;
}

}  // namespace

// The name is padded to 80 characters and left-justified, and its last four characters before the
// trailing blanks are compared with the upper-case extensions. For example, "  MAP.DXF" has
// trimmed length 7 and the tail ".DXF". A name shorter than four characters is refused.
InputKind KindOfInput(const std::string& name) {
  std::string upper = rio::fixed(name, kNameField);
  cmdtext::LeftJustify(upper, kNameField);
  const int n = cmdtext::TrimmedLength(upper, kNameField);
  if (n < 4) return InputKind::Refused;
  const std::string_view tail = std::string_view(upper).substr(static_cast<std::size_t>(n - 4), 4);
  if (tail == ".DXF") return InputKind::Dxf;
  if (tail == ".XYZ") return InputKind::Xyz;
  if (tail == ".RAW") return InputKind::Raw;
  return InputKind::Refused;
}

// Each side applies only when its bound is positive, so an answer of 0 or less leaves that side
// open. The elevation limits keep their defaults of -100 and 12000.
ExtractionWindow WindowOf(double top, double bottom, double right, double left) {
  ExtractionWindow w;
  w.left = left;
  w.right = right;
  w.bottom = bottom;
  w.top = top;
  w.left_on = left > 0.0;
  w.right_on = right > 0.0;
  w.bottom_on = bottom > 0.0;
  w.top_on = top > 0.0;
  return w;
}

void PrintSummary(Console& console, std::int64_t points, const ExtractionExtent& e) {
  const auto line = [&](const rio::FreeRecord& r) { console.line(r.str()); };
  console.line("");
  line(rio::FreeRecord().text("            GRAND TOTAL ").i(points).text(" data pts extracted"));
  console.line("");
  line(rio::FreeRecord().text("                              DATA RANGE"));
  line(rio::FreeRecord().text("                        ---------------------"));
  // Each range line shows the smallest value and then the largest, as widened by KeepPoint.
  line(rio::FreeRecord().text("   Easting    ").d(e.min_easting).d(e.max_easting));
  line(rio::FreeRecord().text("   Northing   ").d(e.min_northing).d(e.max_northing));
  line(rio::FreeRecord()
           .text("   Dimension   ")
           .d(std::abs(e.max_easting - e.min_easting))
           .text(" x ")
           .d(std::abs(e.max_northing - e.min_northing)));
  console.line("");
  console.line("");
  line(rio::FreeRecord().text(" ================================="));
  line(rio::FreeRecord().text("  || Done Extracting .dxf file || "));
  line(rio::FreeRecord().text(" ================================="));
  console.line("");
}

// A ProgramStop thrown anywhere in Run ends up here with its status. The error log is closed in
// every case, and a failed close sets the status to 1 even after a success.
int MAIN(rio::LineSource& answers, Console& console) {
  ErrorLog log;
  int status = kFailureStatus;
  try {
    status = Run(answers, console, log);
  } catch (const ProgramStop& stop) {
    status = stop.status;
  }
  if (!CloseErrorLog(log)) {
    console.line(rio::FreeRecord().text(" -- ERROR -- Cannot write ").text(log.file_name).str());
    status = kFailureStatus;
  }
  return status;
}

}  // namespace cadharvest
