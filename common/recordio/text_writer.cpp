// Buffered text output, record by record.
#include "recordio.h"

namespace rio {

bool TextWriter::open(const std::string& path, bool append) {
  name_ = path;
  return out_.open(path, append ? "ab" : "wb");
}

bool TextWriter::create_new(const std::string& path) {
  name_ = path;
  // "x": the check for an existing file and the creation are one step.
  return out_.open(path, "wbx");
}

bool TextWriter::open_whole(const std::string& path, Whole how, Sync sync) {
  name_ = path;
  return out_.open_whole(path, how, sync);
}

bool TextWriter::open_fixed_name(const std::string& path, bool append) {
  name_ = path;
  out_.close();
  std::FILE* f = rio::open_fixed_name(path, append);
  return f && out_.adopt(f);
}

void TextWriter::write(std::string_view raw) { out_.write(raw.data(), raw.size()); }

void TextWriter::line(std::string_view record) {
  write(record);
  out_.write("\n", 1);
}

}  // namespace rio
