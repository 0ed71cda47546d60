/*
 * Writes the two answer files that the survey import's outside programs read, one answer to a
 * record, each under its fixed name. Each function returns false when its file cannot be opened or
 * closed.
 */
#include "survey_answer_files.h"

#include <string>

#include "recordio.h"
#include "survey_names.h"

namespace prep {

namespace {

std::string FreeReal(double v) { return rio::FreeRecord().d_exact(v).str(); }

}  // namespace

bool WriteExtractAnswers(const RunPrepState& state) {
  const std::string base = SurveyBase(state.ImportFileName);
  rio::TextWriter out;
  if (!out.open_whole(kExtractAnswerFile, rio::Whole::FixedName)) return false;
  // The survey file's own name comes first, trimmed of its padding and written as a free record.
  out.line(rio::FreeRecord().text(rio::trim_right(state.ImportFileName)).str());
  out.line(base + ".spt");
  out.line(base + ".ctr");
  out.line(PointFileName(state));
  out.line(base + ".ctr.dxf");
  // The window goes as upper north, lower north, upper east, lower east, from the ranges the area
  // dialog stored as {south-west, north-east}.
  out.line(FreeReal(state.NorthRange[1]));
  out.line(FreeReal(state.NorthRange[0]));
  out.line(FreeReal(state.EastRange[1]));
  out.line(FreeReal(state.EastRange[0]));
  return out.close();
}

bool WriteDiscreteAnswers(const RunPrepState& state, double spacing) {
  rio::TextWriter out;
  if (!out.open_whole(kDiscreteAnswerFile, rio::Whole::FixedName)) return false;
  out.line(PointFileName(state));
  // The gridding step's output is named after the survey base, as "<base>.grid.raw".
  out.line(SurveyBase(state.ImportFileName) + ".grid.raw");
  out.line(FreeReal(spacing));
  return out.close();
}

}  // namespace prep
