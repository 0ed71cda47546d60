// The program-wide record behind Message and the two logs (internal to the support library).
#pragma once

#include <memory>
#include <string>

#include "recordio.h"

namespace support {

struct MessageState {
  // Switches and channels of the reporting path.
  bool screen = true;
  bool echo = false;
  int echoChannel = 0;
  bool errorEnabled = false;
  bool errorLogging = true;
  bool errorOpened = false;   // also the record that an error or warning was logged
  int errorChannel = 0;
  std::string errorName = "errors.txt";

  // The echo file and the error log themselves.
  bool echoOpen = false;
  std::string echoName = "echo.txt";
  int echoStatus = 0;
  int errorStatus = 0;
  bool initialised = false;
  bool logWriteFailed = false;   // a log or an output could not be written: the run ends non-zero
  std::string endNote;           // said after a message that ends the run (see EndNote)
  std::string endLead;           // begins a message that ends the run (see EndLead)
  std::unique_ptr<rio::RecordAppender> echoFile;
  std::unique_ptr<rio::RecordAppender> errorFile;
};

MessageState& Messaging();
// Closes any open log (keeping the file) and returns to the program-start state.
void ResetMessageState();

// Writes a record to the echo file / error log when that file is really open.
void WriteEcho(const std::string& record);
void WriteErrorLog(const std::string& record);
// Closes the echo file, keeping it, and gives its channel back.
void CloseEchoFile();
void CloseErrorFile();

}  // namespace support
