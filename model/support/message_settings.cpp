// Value width and decimals of the messages with values.
#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace support {

namespace {

struct MessageSettings {
  int width = 0;      // key 1
  int decimals = 0;   // key 4
};

MessageSettings g_settings;

[[noreturn]] void UnknownKey(std::string_view routine, int key) {
  std::string text = "Unknown Variable in call to ";
  text += routine;
  text += " = ";
  // The key as free-form output writes it into a 20-character field, leading blank kept.
  text += rio::trim_right(rio::fixed(rio::FreeRecord().i(key).str(), 20));
  Message(1, text);
  StopRun(1);   // not reached: level 1 ends the run
}

}  // namespace

void MESSAGESETI(int key, int value) {
  switch (key) {
    case 1:
      g_settings.width = value;
      break;
    case 2:
    case 3:
      break;
    case 4:
      g_settings.decimals = value;
      break;
    default:
      UnknownKey("MESSAGESETI", key);
  }
}

void MESSAGEGETI(int key, int& value) {
  switch (key) {
    case 1:
      value = g_settings.width;
      break;
    case 4:
      value = g_settings.decimals;
      break;
    default:
      UnknownKey("MESSAGEGETI", key);
  }
}

void ResetMessageSettings() { g_settings = MessageSettings{}; }

}  // namespace support
