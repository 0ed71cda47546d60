#include <filesystem>
#include <system_error>

#include "keywords.h"

namespace support {

bool FileExists(bool flag, std::string_view name) {
  if (!flag) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(std::string(rio::trim_right(name))), ec);
}

}  // namespace support
