#include "logs.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <system_error>

#include "console.h"
#include "cputime.h"
#include "message_state.h"

namespace support {

namespace {

// Zero-padded numbers joined by one separator, as in hh:mm:ss and dd-mm-yyyy.
struct Digits {
  int value;
  int width;
};
void PutJoined(std::string& out, char separator, std::initializer_list<Digits> fields) {
  bool first = true;
  for (const Digits& f : fields) {
    if (!first) out += separator;
    first = false;
    rio::put_I0(out, f.value, f.width, f.width);
  }
}

// The header's three records go in together, before any message.
void WriteHeader(rio::RecordAppender& file, std::string_view title) {
  std::string header = LogHeaderLine(title);
  header += "\n  ";
  header.append(50, '-');
  header += "\n\n";
  file.lines(header);
}

// Opens a log for writing (replacing an old file) under a free channel; 0 when it cannot.
// Every record reaches the file as it comes: a run ended by a signal, or killed, keeps them.
int OpenLog(std::unique_ptr<rio::RecordAppender>& file, const std::string& name) {
  file = std::make_unique<rio::RecordAppender>();
  // A fixed name: a link or other entry under it is refused, never written through.
  if (!file->open(name, rio::RecordAppender::Start::Emptied)) {
    ConsoleWrite(" -- Unable TO OPEN the log file " + name);
    // The run goes on without it, but a log asked for and not written fails the run.
    Messaging().logWriteFailed = true;
    return 0;
  }
  return ClaimUnit(file.get());
}

}  // namespace

std::string LogHeaderLine(std::string_view title) {
  const LocalTime t = WallClockNow();
  std::string h = " ";
  h += title;
  h += "Time = ";
  PutJoined(h, ':', {{t.hour, 2}, {t.minute, 2}, {t.second, 2}});
  h += '.';
  rio::put_I0(h, t.millisecond, 3, 3);
  h += " Date = ";
  PutJoined(h, '-', {{t.day, 2}, {t.month, 2}, {t.year, 4}});
  return h;
}

void EchoFileControl(int action, std::string_view name) {
  MessageState& s = Messaging();
  switch (action) {
    case 0: {
      if (!s.echoOpen) {
        const std::string_view given = rio::trim_right(name);
        if (!given.empty()) s.echoName = std::string(given);
        s.echoChannel = OpenLog(s.echoFile, s.echoName);
        s.echoOpen = true;
        s.echo = true;
      }
      // A second open keeps the first file and adds another header to it.
      if (s.echoFile && s.echoFile->is_open()) WriteHeader(*s.echoFile, " Echo File : ");
      break;
    }
    case 1:
      if (s.echoOpen) {
        s.echo = false;
        CloseEchoFile();
      }
      break;
    case 2:
      s.echo = false;
      break;
    case 3:
      s.echo = true;
      break;
    default:
      break;
  }
}

bool EchoFileWritable() {
  const MessageState& s = Messaging();
  return !s.echoOpen || (s.echoFile && s.echoFile->is_open());
}

std::string_view EchoFileNameInUse() { return Messaging().echoName; }

void ErrorFileControl(int action, std::string_view name) {
  MessageState& s = Messaging();
  switch (action) {
    case 0: {
      const std::string_view given = rio::trim_right(name);
      if (!given.empty()) {
        s.errorName = std::string(given);
        std::error_code ec;   // a log that cannot be removed is left as it is
        // An earlier log goes; a folder of that name is the user's and stays.
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(s.errorName, ec)))
          std::filesystem::remove(s.errorName, ec);
      }
      s.errorEnabled = true;
      s.errorLogging = true;
      break;
    }
    case 1:
      if (s.errorEnabled) {
        s.errorEnabled = false;
        CloseErrorFile();
        s.errorOpened = false;
        s.errorLogging = false;
      }
      break;
    case 2:
      s.errorLogging = false;
      break;
    case 3:
      s.errorLogging = true;
      break;
    default:
      break;
  }
}

void OpenErrorFile() {
  MessageState& s = Messaging();
  if (s.errorOpened || !s.errorEnabled) return;
  s.errorChannel = OpenLog(s.errorFile, s.errorName);
  if (s.errorFile->is_open()) WriteHeader(*s.errorFile, " Error Log File : ");
  s.errorOpened = true;
}

void InitMessages(int echoAction, std::string_view echoName, int errorAction, std::string_view errorName) {
  MessageState& s = Messaging();
  if (s.initialised) return;
  s.initialised = true;
  EchoFileControl(echoAction, echoName);
  ErrorFileControl(errorAction, errorName);
}

}  // namespace support
