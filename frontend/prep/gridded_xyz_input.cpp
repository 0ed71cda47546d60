#include "gridded_xyz_input.h"

#include <cmath>
#include <memory>
#include <string>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "gridded_xyz_nodes.h"
#include "input_choice.h"
#include "output_details.h"
#include "starting_files.h"
#include "prep_console.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

namespace prep {

namespace {

// The number dialog's prompt, which names its one field in a refusal too.
constexpr std::string_view kSubsamplingPrompt = "Subsampling Spacing";

struct Point {
  double x = 0, y = 0, z = 0;
};

void Fail(std::string_view message) {
  RunPrepState& s = RunPrep();
  s.GriddedXyzName = BlankName();
  s.InputKind = "    ";
  shell::SayInWarningBox(message);
}

void NotAGrid(const Point& a, const Point& b) {
  ConsoleRecord(rio::FreeRecord().text(" First two lines of the file are"));
  ConsoleRecord(rio::FreeRecord().d(a.x).d(a.y).d(a.z));
  ConsoleRecord(rio::FreeRecord().d(b.x).d(b.y).d(b.z));
  Fail("First two lines of file are not a valid gridded XYZ data file");
}

// What the reader learns of the file's order: the first point, the spacing, and along
// which coordinate and in which sense the file runs.
struct Layout {
  Point first;
  bool xRunsFirst = true;
  double d = 0.0;
  double innerSense = 1.0, outerSense = 1.0;   // +1 rising, -1 falling
  int m = 0;                                   // points of the first row (column)
};

double Inner(const Layout& l, double x, double y) { return l.xRunsFirst ? x : y; }
double Outer(const Layout& l, double x, double y) { return l.xRunsFirst ? y : x; }

// Points before the first record whose y (x first) or x (y first) leaves the first point's
// line; records 1 and 2 have been read. Sets m and the sense in which the rows follow each
// other; m = 0 when no such record comes.
void FirstDimension(rio::ListReader& in, Layout& l) {
  const double outer0 = Outer(l, l.first.x, l.first.y);
  l.m = 1;
  for (double x = 0, y = 0;;) {
    if (in.read(x, y) != rio::Status::Ok) {
      l.m = 0;
      return;
    }
    ++l.m;
    const double outer = Outer(l, x, y);
    if (!OnGridLine(outer, outer0, 0.0, l.d)) {
      l.outerSense = outer > outer0 ? 1.0 : -1.0;
      return;
    }
  }
}

// Reads every point from the start and checks it lies where the layout puts it. The
// number of points, blank lines not counted; -1 on a read error, -2 for a point off the
// grid (why then says which).
long CountPoints(rio::LineSource& file, const Layout& l, const std::string& name, std::string& why) {
  if (!file.rewind()) return -1;
  rio::ListReader in(file);
  const double inner0 = Inner(l, l.first.x, l.first.y), outer0 = Outer(l, l.first.x, l.first.y);
  long count = 0;
  rio::Status st;
  for (double x = 0, y = 0, z = 0; (st = in.read(x, y, z)) == rio::Status::Ok; ++count) {
    const double n = double(count % l.m), o = double(count / l.m);
    if (!OnGridLine(Inner(l, x, y), inner0, l.innerSense * n, l.d) ||
        !OnGridLine(Outer(l, x, y), outer0, l.outerSense * o, l.d)) {
      why = OffGridText(x, y, name, file.line_number(), l.d);
      return -2;
    }
  }
  return st == rio::Status::End ? count : -1;
}

}  // namespace

GriddedXyzState& GriddedXyz() {
  static GriddedXyzState state;
  return state;
}

void GridXYZ() {
  RunPrepState& s = RunPrep();
  std::unique_ptr<rio::LineSource> file = OpenGriddedInput(s.GriddedXyzName);
  if (!file) return Fail("Premature end of gridded XYZ data file");
  rio::ListReader in(*file);
  Point a, b;
  for (Point* p : {&a, &b}) {
    const rio::Status st = in.read(p->x, p->y, p->z);
    if (st == rio::Status::End) return Fail("Premature end of gridded XYZ data file");
    if (st == rio::Status::Error) {
      shell::WriteConsoleLine(in.error_text());
      return Fail("First two lines of file are not a valid gridded XYZ data file");
    }
  }
  Layout l;
  l.first = a;
  l.xRunsFirst = a.x != b.x && a.y == b.y;
  if (!l.xRunsFirst && !(a.x == b.x && a.y != b.y)) return NotAGrid(a, b);
  // The spacing as the file gives it; every later point is checked against it.
  const double step = l.xRunsFirst ? b.x - a.x : b.y - a.y;
  l.d = std::fabs(step);
  l.innerSense = step > 0.0 ? 1.0 : -1.0;

  ConsoleRecord(rio::FreeRecord().text(l.xRunsFirst ? " --- File written by X" : " --- File written by Y"));
  FirstDimension(in, l);
  if (l.m == 0) return Fail("Error when trying to determine the first dimension in the file");
  const std::string name(rio::trim_right(s.GriddedXyzName));
  std::string why;
  const long records = CountPoints(*file, l, name, why);
  if (records == -2) return Fail(why);
  if (records < 0) return Fail("Error when trying to determine the first dimension in the file");
  file.reset();   // the run preparation reads the points from the start again

  const int m = l.m;
  const int q = static_cast<int>(records / m);
  const int nxp = l.xRunsFirst ? m : q;
  const int nyp = l.xRunsFirst ? q : m;
  const double d = l.d;
  // The grid is placed by its coordinates: its south-west point is the corner, whichever
  // way the file runs.
  s.XRunsFirst = l.xRunsFirst;
  s.XFalls = (l.xRunsFirst ? l.innerSense : l.outerSense) < 0.0;
  s.YFalls = (l.xRunsFirst ? l.outerSense : l.innerSense) < 0.0;
  const double west = s.XFalls ? a.x - (nxp - 1) * d : a.x;
  const double south = s.YFalls ? a.y - (nyp - 1) * d : a.y;
  ConsoleRecord(rio::FreeRecord().text("Bottom left hand corner  (").d(west).text(",").d(south).text(")"));
  ConsoleRecord(rio::FreeRecord().text(" --- First dimension in file is ").i(m));
  s.InputCorner = {west, south};
  s.EastRange = {west, west + (nxp - 1) * d};
  s.NorthRange = {south, south + (nyp - 1) * d};
  s.InputNx = nxp + 1;
  s.InputNy = nyp + 1;
  s.InputGridSpacing = d;
  ConsoleRecord(rio::FreeRecord()
                    .text("GridXYZ input: er, nr, gridspace")
                    .d(s.EastRange[0])
                    .d(s.EastRange[1])
                    .d(s.NorthRange[0])
                    .d(s.NorthRange[1])
                    .d(d)
                    .i(nxp)
                    .i(nyp));

  s.SubsampleStep = 1;
  TakeGriddedInput("grd1");
  int& dialog = GriddedXyz().subsamplingDialog;
  shell::InputNumber(kSubsamplingPrompt, "", 1, SubSamplingCB, dialog);
  // Without a free dialog slot the step stays 1 and the choice goes on.
  if (dialog == 0) {
    ConsoleRecord(rio::FreeRecord().text("SubSampling").i(1));
    shell::OutputFileDetailsDialog();
  }
}

void SubSamplingCB() {
  RunPrepState& s = RunPrep();
  const int dialog = shell::CurrentDialog();
  s.SubsampleStep = 1;
  if (shell::DialogButton(dialog) == 1) {
    // A step that is no whole number of 1 or more is never taken as another.
    std::string why = shell::NotAWholeNumber(dialog, 1, kSubsamplingPrompt);
    const int step = why.empty() ? shell::GetFieldInt(dialog, 1) : 0;
    if (why.empty() && step < 1) why = std::string(kSubsamplingPrompt) + ": below 1";
    if (!why.empty()) return shell::RefuseKeepingOpen(dialog, SubSamplingCB, why);
    s.SubsampleStep = step;
  }
  ConsoleRecord(rio::FreeRecord().text("SubSampling").i(s.SubsampleStep));
  ShowInputFrame();
  shell::ReleaseDialog(dialog);
  GriddedXyz().subsamplingDialog = 0;
  shell::MakeMainWindowCurrent();
  shell::OutputFileDetailsDialog();
}

}  // namespace prep
