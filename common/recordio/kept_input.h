// An input that a program reads in two passes, its header first and the whole later.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "recordio.h"

namespace rio {

// A regular file is opened afresh for each pass. A pipe or device gives its bytes only once:
// its first opening reads them all and keeps them, and a later opening of the same name
// reads the kept bytes. nullptr when the file cannot be opened or read.
class KeptInput {
 public:
  std::unique_ptr<LineSource> open(const std::string& path);

 private:
  std::string path_;
  std::optional<std::string> bytes_;
};

}  // namespace rio
