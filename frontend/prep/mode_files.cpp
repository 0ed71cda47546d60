/*
 * Checks that each mode whose current value needs a file has one to hand. The file must be named
 * by the starting restart's header and must exist. The refusals of both modes are joined into one
 * text, which is empty when nothing is missing. A gridded input always gives a refusal for a mode
 * that asks for a file, since its starting file names none.
 */
#include "mode_files.h"

#include <string_view>

#include "keywords.h"
#include "model_parameters.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "run_prep_state.h"

namespace prep {

namespace {

namespace pn = landrix::pn;

struct ModeFile {
  int parameter;
  std::string_view label;
  int file;
  std::string_view what;
};
// Each entry pairs a mode parameter with the header file it needs and with the words used in the
// refusal.
constexpr ModeFile kModeFiles[] = {{pn::ModeMCarlo, "ModeMCarlo", pn::MonteCarlo, "Monte-Carlo input file"},
                                   {pn::RunTime, "RunTime", pn::Control, "control file"}};

// ModeMCarlo asks for its file only at 2; RunTime asks only at -3 or -4.
bool AsksForItsFile(int parameter, int value) {
  return parameter == pn::ModeMCarlo ? value == 2 : value == -3 || value == -4;
}

// The name the run will take, from its starting restart: the answers do not give it.
std::string FileOfTheRun(int file, const RunPrepState& s) {
  if (s.InputKind != "rst2") return {};   // the starting file of a gridded input names none
  // File numbers are negative here: -1 takes the header's first name and -2 its second.
  return std::string(rio::trim_right(s.RestartHeaderFiles[static_cast<std::size_t>(-file - 1)]));
}

}  // namespace

std::string ModeFileRefusal() {
  const RunPrepState& s = RunPrep();
  const std::string restart(rio::trim_right(s.StartRestartName));
  std::string why;
  for (const ModeFile& m : kModeFiles) {
    const int value = shell::CurrentParameters().Integer(m.parameter);
    if (!AsksForItsFile(m.parameter, value)) continue;
    const std::string mode = std::string(m.label) + " " + std::to_string(value) + " (" +
                             std::string(shell::PageTitle(shell::PageOfParameter(m.parameter))) + ")";
    const std::string name = FileOfTheRun(m.file, s);
    std::string said;
    if (name.empty())
      said = mode + " needs a " + std::string(m.what) + ", which no page offers and " +
             (s.InputKind == "rst2" ? restart : std::string("a gridded input's starting file")) +
             " does not name: start from a restart whose header names one, run landrix from answers of your own, "
             "or set another " + std::string(m.label);
    else if (!support::FileExists(true, name))
      said = mode + " needs the " + std::string(m.what) + " " + name + " that " + restart +
             " names, which does not exist: put it there, or set another " + std::string(m.label);
    // Refusals are joined by "; ".
    if (!said.empty()) why += (why.empty() ? "" : "; ") + said;
  }
  return why;
}

}  // namespace prep
