// The open-file dialog as filepick uses it: several existing files of one folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "file_chooser.h"

namespace filepick {

// The list holds at most this many names.
inline constexpr std::size_t kMaxNames = 100;

struct DialogResult {
  bool confirmed = false;
  std::string error;                // the chooser's reason for refusing the choice
  std::string directory;            // with a closing "/"; empty when nothing was chosen
  std::vector<std::string> names;   // at most kMaxNames, in the chooser's order
  std::size_t leftOut = 0;          // names chosen beyond kMaxNames
};

DialogResult MultiSelectFileDialog(const std::vector<filechooser::Filter>& filters, filechooser::FileChooser& chooser);

}  // namespace filepick
