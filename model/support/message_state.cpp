/*
 * Owns the one MessageState behind messages and logs, and writes to or closes its two files. Each
 * write or close acts only on a file that is really open, so a log that failed to open is skipped;
 * a failed close is reported on the console and makes the run end non-zero.
 */
#include "message_state.h"

#include "console.h"
#include "logs.h"

namespace support {

namespace {
MessageState g_state;
}  // namespace

MessageState& Messaging() { return g_state; }

void WriteEcho(const std::string& record) {
  if (g_state.echoFile && g_state.echoFile->is_open()) g_state.echoFile->line(record);
}

void WriteErrorLog(const std::string& record) {
  if (g_state.errorFile && g_state.errorFile->is_open()) g_state.errorFile->line(record);
}

void CloseEchoFile() {
  if (g_state.echoFile && g_state.echoFile->is_open()) {
    if (!g_state.echoFile->close()) {
      ConsoleWrite(" -- Error writing the log file " + g_state.echoFile->name());
      g_state.logWriteFailed = true;
    }
    ReleaseUnit(g_state.echoChannel);
  }
  g_state.echoOpen = false;
}

void CloseErrorFile() {
  if (g_state.errorFile && g_state.errorFile->is_open()) {
    if (!g_state.errorFile->close()) {
      ConsoleWrite(" -- Error writing the log file " + g_state.errorFile->name());
      g_state.logWriteFailed = true;
    }
    ReleaseUnit(g_state.errorChannel);
  }
}

void ResetMessageState() {
  CloseEchoFile();
  CloseErrorFile();
  // Both files are closed first, so their records are kept before the fresh state drops the
  // appenders.
  g_state = MessageState{};
}

}  // namespace support
