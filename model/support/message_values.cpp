// Builds the one line of a message with values and hands it to Message.
#include "message_values.h"

#include <string>

#include "messages.h"
#include "recordio.h"

namespace support {

namespace {

constexpr std::size_t kLineLength = 1000;

bool HonoursSettings(MsgFamily f) { return f == MsgFamily::I || f == MsgFamily::R; }

std::string FreeForm(const MsgValue& v) {
  switch (v.kind) {
    case MsgValue::Kind::Int:
      return rio::free_int(v.i);
    case MsgValue::Kind::Real32:
      return rio::free_real32(static_cast<float>(v.x));
    case MsgValue::Kind::Real64:
      break;
  }
  return rio::free_real64(v.x);
}

// The value as it stands in the line: its field moved to the left, trailing blanks dropped.
std::string Render(MsgFamily family, const MsgValue& v, bool first) {
  std::string field;
  int width = 0, decimals = 0;
  MESSAGEGETI(1, width);
  MESSAGEGETI(4, decimals);
  if (HonoursSettings(family) && v.kind == MsgValue::Kind::Int && width > 0) {
    rio::put_I(field, v.i, width);
  } else if (HonoursSettings(family) && v.kind == MsgValue::Kind::Real32 && (width > 0 || (first && decimals > 0))) {
    rio::put_F(field, v.x, width > 0 ? width : 20, decimals);
  } else {
    field = FreeForm(v);
  }
  return std::string(rio::trim_right(rio::trim_left(field)));
}

// Puts the value directly behind the first p characters; the buffer holds 1000.
void PlaceValue(std::string& line, std::size_t p, const std::string& value) {
  line.resize(p, ' ');
  line += value;
  if (line.size() > kLineLength) line.resize(kLineLength);
}

}  // namespace

void MessageValues(int level, MsgFamily family, std::span<const MsgPair> pairs) {
  if (pairs.empty()) return;
  std::string line(pairs[0].text.substr(0, kLineLength));
  if (pairs[0].value) PlaceValue(line, line.size(), Render(family, *pairs[0].value, true));
  for (std::size_t k = 1; k < pairs.size(); ++k) {
    const std::size_t kept = rio::trim_right(line).size();
    const std::size_t p = kept + pairs[k].text.size();
    if (p > kLineLength) break;
    line.resize(kept);
    line += pairs[k].text;
    if (!pairs[k].value) break;
    PlaceValue(line, p, Render(family, *pairs[k].value, false));
  }
  Message(level, rio::trim_right(line));
}

}  // namespace support
