#include "keywords.h"

namespace support {

// Looks the name up as the readers open it, so that a file they would find counts as there.
bool FileExists(bool flag, std::string_view name) {
  if (!flag) return false;
  return rio::file_exists(rio::resolve_path(rio::trim_right(name)));
}

}  // namespace support
