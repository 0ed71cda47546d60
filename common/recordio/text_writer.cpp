// Buffered text output, record by record.
#include "recordio.h"

namespace rio {

bool TextWriter::open(const std::string& path, bool append) {
  name_ = path;
  return out_.open(path, append ? "ab" : "wb");
}

void TextWriter::write(std::string_view raw) { out_.write(raw.data(), raw.size()); }

void TextWriter::line(std::string_view record) {
  write(record);
  out_.write("\n", 1);
}

}  // namespace rio
