/*
 * Reads the model's setup file and carries out its keyword lines. SetupFileName picks the debug
 * file when it exists. ReadSetupLines checks every line and ends the run on the first refusal, so
 * CarryOut acts only once the whole file has passed. It then applies each line in file order to
 * the settings, the output requests, the echo file and the timing output. SetupReplacesRestarts
 * reads and checks the same file but acts only on RST_OVERWRITE, and ReadDefaultDirectory takes
 * the folder prefix from the second line of its own file.
 */
#include "setup_file.h"

#include <memory>
#include <vector>

#include "console.h"
#include "cputime.h"
#include "keywords.h"
#include "logs.h"
#include "messages.h"
#include "recordio.h"
#include "setup_lines.h"

namespace landrix {

namespace {

// Longest directory prefix kept from the second line; longer lines are cut to this many
// characters.
constexpr std::size_t kPrefixLength = 255;
// An echo file that cannot be opened ends the run, naming the setup line, before any output.
void OpenEcho(const std::string& name, const std::string& setupName, const SetupLine& line) {
  // Mode 0 opens the named echo file; if it cannot be written, the run ends through
  // RefuseSetupLine naming this setup line.
  support::EchoFileControl(0, name);
  if (!support::EchoFileWritable())
    RefuseSetupLine(setupName, line, kEchoNotOpened, EchoNotOpened(support::EchoFileNameInUse()));
  // The timing summary is sent to the echo file's unit, fetched under "echofileunit", so it lands
  // in the same file as the echo.
  int unit = 0;
  support::SUPPORT_GET("echofileunit", unit);
  support::SetTimingOutput(true, unit);
  support::Message(0, "-- Echoing to file " + std::string(rio::trim_right(name)));
}

// A line that ReadSetupLines took.
void CarryOut(const std::string& setupName, const SetupLine& line, SetupSettings& settings,
              OutputRequests& requests) {
  int pos = line.pos;
  switch (line.keyword) {
    case kOutput:
    case kOutputBin:
      // Mode 1 marks RSU output and mode 2 marks RSU plus binary; pos starts just after the
      // keyword, where the option words begin.
      SetupOutputOptions(line.upper, pos, line.keyword == kOutput ? 1 : 2, requests);
      break;
    case kEcho:
    case kEchoIncr:
      OpenEcho(EchoFileName(line), setupName, line);
      break;
    case kNoEcho:
      // Mode 1 closes the echo, and timing output goes back off, undoing an earlier ECHO line in
      // the file.
      support::EchoFileControl(1, " ");
      support::SetTimingOutput(false, 0);
      break;
    case kPauseAtEnd:
      support::ReadModeOption(settings.pauseAtEnd, line.typed, pos, "PAUSE AT END", false);
      break;
    case kRstOverwrite:
      support::ReadModeOption(settings.rstOverwrite, line.typed, pos, "RST OVERWRITE", false);
      break;
    case kNoThreads:
      ReadThreadCount(line, settings.threads);
      break;
    case kXyzFile:
      settings.xyzFile = true;
      support::Message(0, "-- XYZ output files to be generated");
      break;
    default:
      break;
  }
}

}  // namespace

std::string ReadDefaultDirectory(std::string_view file) {
  std::string prefix;
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(file));
  if (!src) return prefix;
  std::string line;
  // The first line is read and thrown away; the prefix is the second line, and a failure on either
  // read leaves it blank.
  if (src->read_line(line) != rio::Status::Ok || src->read_line(line) != rio::Status::Ok) return prefix;
  prefix = line.substr(0, kPrefixLength);
  return prefix;
}

namespace {

// The setup file the model reads from the folder: "landrix.debug.setup" when present.
std::string SetupFileName(std::string_view folder, bool& debug) {
  const std::string d(rio::trim_right(folder));
  // The debug file wins whenever it exists, and `debug` records which file was chosen.
  debug = support::FileExists(true, d + "landrix.debug.setup");
  return d + (debug ? "landrix.debug.setup" : "landrix.setup");
}

}  // namespace

// A missing file gives false; each RST_OVERWRITE line overwrites `replaces`, so the last such line
// in the file decides.
bool SetupReplacesRestarts(std::string_view folder) {
  bool debug = false;
  const std::string name = SetupFileName(folder, debug);
  bool replaces = false;
  if (!support::FileExists(true, name)) return replaces;
  for (const SetupLine& line : ReadSetupLines(name)) {
    int pos = line.pos;
    if (line.keyword == kRstOverwrite) support::ReadModeOption(replaces, line.typed, pos, "RST OVERWRITE", false);
  }
  return replaces;
}

void SetupFileReader(std::string_view folder, SetupSettings& settings, OutputRequests& requests) {
  // Defaults are set before the file is looked at, so a missing file leaves threads at 5 and no
  // RSU requests.
  settings.threads = 5;
  requests.RSUCount = 0;
  const std::string name = SetupFileName(folder, settings.debug);
  if (!support::FileExists(true, name)) {
    // A missing file is not an error: its name goes to the console and a level-4 message follows.
    support::ConsoleWrite(rio::FreeRecord().text(name).str());
    support::Message(4, "No #" + name + "# file");
    return;
  }
  // Every line is checked before the first is carried out: an echo file is output too.
  const std::vector<SetupLine> lines = ReadSetupLines(name);
  // File order matters here: an ECHO followed by NOECHO leaves echo off, and OUTPUT lines fill RSU
  // slots in the order they appear.
  for (const SetupLine& line : lines) CarryOut(name, line, settings, requests);
  // Empty means nothing to carry out: one keyword line is a whole setup (NO_THREADS alone).
  if (lines.empty()) support::Message(4, "landrix.setup file appears TO be empty");
}

}  // namespace landrix
