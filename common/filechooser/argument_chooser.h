// The choice made on the command line: the names given are a confirmed selection in their
// order; no names is a cancel.
#pragma once

#include <string>
#include <vector>

#include "file_chooser.h"

namespace filechooser {

class ArgumentChooser : public FileChooser {
 public:
  explicit ArgumentChooser(std::vector<std::string> names) : names_(std::move(names)) {}
  // Refused (with the error naming the file): several names for a single selection, a
  // missing file or a folder where files must exist, files from two folders, a name the
  // request's check refuses.
  Choice Choose(const Request& request) override;

 private:
  std::vector<std::string> names_;
};

}  // namespace filechooser
