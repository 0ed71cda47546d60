/*
 * Reads a pipe or device whole on its first opening and serves those bytes again when the same
 * name is opened later; regular files and folders are opened directly.
 */
#include "kept_input.h"

#include <sys/stat.h>

#include <cstdio>

namespace rio {

std::unique_ptr<LineSource> KeptInput::open(const std::string& path) {
  if (bytes_ && path == path_) return LineSource::from_string(*bytes_, path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return LineSource::open_file(path);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  std::string bytes;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return nullptr;
  // Only one name is kept at a time: reading another pipe replaces the bytes of the last.
  path_ = path;
  bytes_ = std::move(bytes);
  return LineSource::from_string(*bytes_, path);
}

}  // namespace rio
