#include "gridded_xyz_input.h"

#include <cmath>
#include <memory>
#include <string>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "input_choice.h"
#include "output_details.h"
#include "prep_console.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

namespace prep {

namespace {

struct Point {
  double x = 0, y = 0, z = 0;
};

void Fail(std::string_view message) {
  RunPrepState& s = RunPrep();
  s.GriddedXyzName = BlankName();
  s.InputKind = "    ";
  shell::WarningBox(message);
}

void NotAGrid(const Point& a, const Point& b) {
  ConsoleRecord(rio::FreeRecord().text(" First two lines of the file are"));
  ConsoleRecord(rio::FreeRecord().d(a.x).d(a.y).d(a.z));
  ConsoleRecord(rio::FreeRecord().d(b.x).d(b.y).d(b.z));
  Fail("First two lines of file are not a valid gridded XYZ data file");
}

// Points before the first record whose y (x first) or x (y first) differs from the first
// point's; records 1 and 2 have been read. 0 when no such record comes.
int FirstDimension(rio::ListReader& in, const Point& first, bool xRunsFirst) {
  int m = 1;
  for (double x = 0, y = 0;;) {
    const rio::Status st = xRunsFirst ? in.read(x, y) : in.read(x);
    if (st != rio::Status::Ok) return 0;
    ++m;
    if (xRunsFirst ? y != first.y : x != first.x) return m;
  }
}

// Records of the file, blank lines not counted; -1 on a read error.
long CountRecords(rio::LineSource& file) {
  if (!file.rewind()) return -1;
  long count = 0;
  std::string line;
  rio::Status st;
  while ((st = file.read_line(line)) == rio::Status::Ok)
    if (!rio::trim_right(line).empty()) ++count;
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
  const bool xRunsFirst = a.x != b.x && a.y == b.y;
  if (!xRunsFirst && !(a.x == b.x && a.y != b.y)) return NotAGrid(a, b);
  const double d = std::trunc(std::fabs(xRunsFirst ? b.x - a.x : b.y - a.y));
  // A spacing below one unit would give the model a zero grid spacing.
  if (d == 0.0) return NotAGrid(a, b);
  ConsoleRecord(rio::FreeRecord().text("Bottom left hand corner  (").d(a.x).text(",").d(a.y).text(")"));

  ConsoleRecord(rio::FreeRecord().text(xRunsFirst ? " --- File written by X" : " --- File written by Y"));
  const int m = FirstDimension(in, a, xRunsFirst);
  if (m == 0) return Fail("Error when trying to determine the first dimension in the file");
  ConsoleRecord(rio::FreeRecord().text(" --- First dimension in file is ").i(m));
  const long records = CountRecords(*file);
  if (records < 0) return Fail("Error when trying to determine the first dimension in the file");
  file.reset();   // the run preparation reads the points from the start again

  const int q = static_cast<int>(records / m);
  const int nxp = xRunsFirst ? m : q;
  const int nyp = xRunsFirst ? q : m;
  s.XRunsFirst = xRunsFirst;
  s.EastRange = {a.x, a.x + (nxp - 1) * d};
  s.NorthRange = {a.y, a.y + (nyp - 1) * d};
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

  TakeGriddedInput("grd1");
  s.SubsampleStep = 1;
  int& dialog = GriddedXyz().subsamplingDialog;
  shell::InputNumber("Subsampling Spacing", "", 1, SubSamplingCB, dialog);
  // Without a free dialog slot the step stays 1 and the choice goes on.
  if (dialog == 0) {
    ConsoleRecord(rio::FreeRecord().text("SubSampling").i(1));
    shell::OutputFileDetailsDialog();
  }
}

void SubSamplingCB() {
  RunPrepState& s = RunPrep();
  const int dialog = shell::CurrentDialog();
  if (shell::DialogButton(dialog) == 1) {
    int step = 0;
    const std::string text = shell::GetFieldText(dialog, 1);
    if (rio::read_from_line(text, step) == rio::Status::Ok && step >= 1) {
      s.SubsampleStep = step;
      ConsoleRecord(rio::FreeRecord().text("SubSampling").i(step));
    } else {
      s.SubsampleStep = 1;
    }
  } else {
    s.SubsampleStep = 1;
    ConsoleRecord(rio::FreeRecord().text("SubSampling").i(1));
  }
  shell::ReleaseDialog(dialog);
  GriddedXyz().subsamplingDialog = 0;
  shell::MakeMainWindowCurrent();
  shell::OutputFileDetailsDialog();
}

}  // namespace prep
