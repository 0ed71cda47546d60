// The support switches by name.
#include <string>

#include "logs.h"
#include "message_state.h"
#include "messages.h"

namespace support {

namespace {

// Names compare after being cut to 20 characters and put in capitals.
bool Is(std::string_view name, std::string_view accepted) {
  // Only name is upper-cased, so each accepted name must already be written in capitals.
  return rio::same_text(rio::upper(rio::fixed(name, 20)), accepted);
}

// Reports the routine and the name with trailing blanks cut, so "nothing  " shows as "nothing", as
// a level-1 message.
[[noreturn]] void Unknown(std::string_view routine, std::string_view name) {
  std::string text = "Unknown Variable in call to ";
  text += routine;
  text += " = ";
  text += rio::trim_right(name);
  Message(1, text);
  StopRun(1);   // not reached: level 1 ends the run
}

}  // namespace

// The int form sets only the two status switches; the unit names can be read but not set, so
// SUPPORT_SET("echofileunit", 3) ends the run.
void SUPPORT_SET(std::string_view name, int value) {
  MessageState& s = Messaging();
  if (Is(name, "ECHOFILESTATUS")) {
    s.echoStatus = value;
  } else if (Is(name, "ERRORFILESTATUS")) {
    s.errorStatus = value;
  } else {
    Unknown("SUPPORT_SET", name);
  }
}

// The bool form accepts only PROMPT, which sets the screen switch; an int name such as
// ECHOFILESTATUS ends the run here.
void SUPPORT_SET(std::string_view name, bool value) {
  if (!Is(name, "PROMPT")) Unknown("SUPPORT_SET", name);
  Messaging().screen = value;
}

// Reads the two statuses and the two log channels; PROMPT has no int reading and ends the run.
void SUPPORT_GET(std::string_view name, int& value) {
  const MessageState& s = Messaging();
  if (Is(name, "ECHOFILESTATUS")) {
    value = s.echoStatus;
  } else if (Is(name, "ERRORFILESTATUS")) {
    value = s.errorStatus;
  } else if (Is(name, "ECHOFILEUNIT")) {
    value = s.echoChannel;
  } else if (Is(name, "ERRORFILEUNIT")) {
    value = s.errorChannel;
  } else {
    Unknown("SUPPORT_GET", name);
  }
}

}  // namespace support
