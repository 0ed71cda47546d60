// Echo file, error log, channel numbers and the support settings by name.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace support {

void EchoFileControl(int action, std::string_view name);   // 0 open, 1 close, 2 suspend, 3 resume
// False when an echo file was asked for and could not be opened.
bool EchoFileWritable();
// The echo file's name: the last one given, else the default.
std::string_view EchoFileNameInUse();
void ErrorFileControl(int action, std::string_view name);  // 0 name+enable, 1 close+disable, 2 stop, 3 resume
void OpenErrorFile();
void InitMessages(int echoAction, std::string_view echoName, int errorAction, std::string_view errorName);

// Channel numbers: the highest from 99 down to 1 that no open file uses, 0 when none.
int FreeUnit();
// Registers an open text file under a free channel and returns the channel (0: none free).
// A reader that only needs a channel number may claim one with nullptr.
int ClaimUnit(rio::RecordAppender* file);
void ReleaseUnit(int unit);
rio::RecordAppender* UnitFile(int unit);   // nullptr when the channel is not in use
// Every channel free again.
void ResetUnits();

void SUPPORT_SET(std::string_view name, int value);
void SUPPORT_SET(std::string_view name, bool value);
void SUPPORT_GET(std::string_view name, int& value);

// The header line written at the top of both logs (title then time and date).
std::string LogHeaderLine(std::string_view title);

}  // namespace support
