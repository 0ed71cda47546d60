/*
 * Reports messages by level to the console, the echo file and the error log, and ends the run.
 * Each text becomes one record: a blank, an error or warning prefix chosen by level, then the
 * text. The error log is opened only when the first message of level 1 to 4 reaches it, so
 * errorOpened also records that something was logged. Levels 1 and 3 add any end note as a further
 * error, then StopRun closes the logs, prints the closing lines and throws ProgramExit. EndNote
 * and EndLead swap the shared note and lead in for their lifetime.
 */
#include "messages.h"

#include <utility>
#include <vector>

#include "console.h"
#include "logs.h"
#include "message_state.h"
#include "recordio.h"

namespace support {

namespace {

const char kErrorPrefix[] = " --- ERROR --- ";
const char kWarningPrefix[] = " --- WARNING --- ";
const char kErrorsNotice[] = "-- ERRORS occurred during the LANDRIX run";

bool KnownLevel(int level) { return level >= 0 && level <= 4; }
bool EndsRun(int level) { return level == 1 || level == 3; }

std::string Record(int level, std::string_view text) {
  std::string r = " ";
  if (level == 1 || level == 2) r += kErrorPrefix;
  if (level == 3 || level == 4) r += kWarningPrefix;
  r += rio::trim_right(text);
  return r;
}

bool ToErrorLog(int level) {
  const MessageState& s = Messaging();
  return level >= 1 && s.errorEnabled && s.errorLogging;
}

std::string CheckText(std::string_view lead) {
  std::string t(lead);
  t += rio::trim_right(Messaging().errorName);
  t += " for more information";
  return t;
}

// The end note, once, as an error of its own, when a message ends the run.
void SayEndNote(int level) {
  // The note is taken out before the nested Message(1, ...) so that call finds none and does not
  // repeat it; level 1 then ends the run inside that nested call.
  if (!EndsRun(level) || Messaging().endNote.empty()) return;
  const std::string note = std::move(Messaging().endNote);
  Messaging().endNote.clear();
  Message(1, note);
}

}  // namespace

// The outer note is kept and put back by the destructor, so nested EndNote objects restore each
// other in order.
EndNote::EndNote(std::string note) : before_(std::move(Messaging().endNote)) { Messaging().endNote = std::move(note); }
EndNote::~EndNote() { Messaging().endNote = std::move(before_); }
EndLead::EndLead(std::string lead) : before_(std::move(Messaging().endLead)) { Messaging().endLead = std::move(lead); }
EndLead::~EndLead() { Messaging().endLead = std::move(before_); }

namespace {
std::string Led(int level, std::string_view text) {
  if (!EndsRun(level)) return std::string(text);
  return Messaging().endLead + std::string(text);
}
}  // namespace

void Message(int level, std::string_view text) {
  if (!KnownLevel(level)) return;
  const std::string record = Record(level, Led(level, text));
  MessageState& s = Messaging();
  if (s.screen) ConsoleWrite(record);
  // A warning or an error shows at once, whatever the run does next.
  if (s.screen && level >= 1) ConsoleFlush();
  if (s.echo) WriteEcho(record);
  if (ToErrorLog(level)) {
    OpenErrorFile();
    WriteErrorLog(record);
  }
  SayEndNote(level);
  if (EndsRun(level)) StopRun(1);
}

void WriteFailure(int level, std::string_view text) {
  Messaging().logWriteFailed = true;
  Message(level, text);
}

void MessageLines(int level, std::span<const std::string> lines) {
  if (!KnownLevel(level)) return;
  MessageState& s = Messaging();
  std::vector<std::string> led;
  // The lead goes on the first line only, and the lines are copied just when there is a lead to
  // add.
  if (!lines.empty() && EndsRun(level) && !s.endLead.empty()) {
    led.assign(lines.begin(), lines.end());
    led.front() = Led(level, led.front());
    lines = led;
  }
  if (s.screen) {
    for (const auto& l : lines) ConsoleWrite(Record(level, l));
    if (level >= 1) ConsoleFlush();
  }
  if (s.echo)
    for (const auto& l : lines) WriteEcho(Record(level, l));
  if (ToErrorLog(level)) {
    OpenErrorFile();
    for (const auto& l : lines) WriteErrorLog(Record(level, l));
  }
  SayEndNote(level);
  if (EndsRun(level)) StopRun(1);
}

void CloseLogs(bool* errorsLogged) {
  MessageState& s = Messaging();
  // Read before the error log is closed: errorOpened says whether any error or warning reached it.
  if (errorsLogged) *errorsLogged = s.errorOpened;
  if (s.echo) {
    if (s.errorOpened) {
      WriteEcho(rio::FreeRecord().text(kErrorsNotice).str());
      WriteEcho(rio::FreeRecord().text(CheckText("   Check ")).str());
      WriteEcho("");
    }
    CloseEchoFile();
    s.echo = false;
  }
  if (s.errorOpened) CloseErrorFile();
}

void StopRun(int status) {
  bool errorsLogged = false;
  CloseLogs(&errorsLogged);
  // A normal end still returns 1 when a log or output could not be written.
  if (status == 0 && Messaging().logWriteFailed) status = 1;
  ConsoleWrite("");
  if (errorsLogged) {
    ConsoleWrite(rio::FreeRecord().text(kErrorsNotice).str());
    ConsoleWrite(rio::FreeRecord().text(CheckText("Check ")).str());
    ConsoleWrite("");
  }
  ConsoleWrite(rio::FreeRecord().text("CALCULATIONS DONE ... RETURN to exit").str());
  // The answer itself does not matter; end of input counts as the awaited line.
  std::string ignored;
  ConsoleInput().read_line(ignored);
  // RunProgram catches this and returns the status from main.
  throw ProgramExit{status};
}

}  // namespace support
