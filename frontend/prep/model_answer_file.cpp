/*
 * Writes the model's answer file from the run-preparation state, the output details and the
 * current parameters, in the order the model asks for them: the restart and boundary names, the
 * output times, each shown parameter as a number line followed by its value, and then the closing
 * answers. CreateLandrixInput also hands back the grid size of the starting frame.
 */
#include "model_answer_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "front_end_state.h"
#include "grid_frame_parameters.h"
#include "output_details.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "run_prep_state.h"

namespace prep {

namespace {

// A parameter is written only when some page shows it, so a hidden parameter gives neither its
// number line nor its value line.
bool Shown(int number) { return shell::PageOfParameter(number) >= 1; }

std::string Text(std::string_view name) { return std::string(rio::trim_right(name)); }

// The model reads a restart answer beginning with "@" as a command file and one beginning
// with "####" as a request for its limits.
std::string RestartAnswer(std::string_view name) {
  std::string answer = Text(name);
  // Putting "./" in front keeps such a name a plain path: "@run.rst2" is written as "./@run.rst2".
  // An empty name stays empty.
  if (!answer.empty() && (answer.front() == '@' || answer.front() == '#')) answer.insert(0, "./");
  return answer;
}

}  // namespace

bool CreateLandrixInput(int& nx, int& ny) {
  shell::WriteConsoleLine("CreateLandrixInput");
  const RunPrepState& st = RunPrep();
  const shell::OutputDetailsState& od = shell::OutputDetails();
  shell::ParameterSet& p = shell::CurrentParameters();

  rio::TextWriter out;
  out.open_whole(kModelAnswerFile, rio::Whole::FixedName);
  out.line(RestartAnswer(st.StartRestartName));
  out.line(Text(st.BoundaryFileName));
  // The count is capped at kMaxOutputTimes. When it is zero, the output name and start time are
  // left out.
  const int count = std::min(od.outputTimeCount, shell::kMaxOutputTimes);
  out.line(rio::I(count, 9));
  if (count > 0) {
    // The restart times are read from index 1 up to the count, so index 0 is never written.
    for (int k = 1; k <= count; ++k) out.line(rio::I(od.restartTimes[static_cast<std::size_t>(k)], 9));
    out.line(Text(od.outputName));
    out.line(rio::I(od.outputStartTime, 9));
  }
  // Integers are numbered 1-20, reals 21-70 and file names -1 to -10, each written as an I9 number
  // line and then its value.
  for (int k = 1; k <= 20; ++k) {
    if (!Shown(k)) continue;
    out.line(rio::I(k, 9));
    out.line(rio::FreeRecord().i(p.Integer(k)).str());
  }
  for (int k = 21; k <= 70; ++k) {
    if (!Shown(k)) continue;
    out.line(rio::I(k, 9));
    out.line(rio::FreeRecord().d_exact(p.Real(k)).str());
  }
  for (int k = -1; k >= -10; --k) {
    if (!Shown(k)) continue;
    out.line(rio::I(k, 9));
    out.line(rio::fixed(p.File(k), kNameWidth));
  }
  for (int answer : {0, 1, 0}) out.line(rio::FreeRecord().i(answer).str());
  const StartingGridFrame frame = shell::FrameOfParameters(p);
  nx = frame.X;
  // nx and ny are set before the file is closed, so the caller gets them even when the write
  // fails.
  ny = frame.Y;
  // The model is run on this file next: a short one must not pass unseen.
  if (out.close()) return true;
  shell::WriteConsoleLine(std::string(" --- Error writing ") + kModelAnswerFile);
  shell::NoteFailedWrite();
  return false;
}

}  // namespace prep
