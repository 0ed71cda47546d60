// What a program asks of an open-file dialog and what it gets back. The choosers behind
// this interface are the command-line one and the console one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "recordio.h"

namespace filechooser {

// One entry of the dialog's filter list: a name shown to the user and its pattern
// ("*.rst2"; several patterns may stand apart by ";").
struct Filter {
  std::string name;
  std::string pattern;
};

struct Request {
  std::string title;             // empty: the chooser's own title
  std::string note;              // a line the chooser shows with its folder; may be empty
  std::vector<Filter> filters;   // the first is shown at start; none: every file
  bool multiSelect = false;
  bool mustExist = true;
  // The caller's check of each chosen path (folder and name): empty accepts it, anything
  // else is the message shown while the chooser stays open for another choice.
  std::function<std::string(const std::string& path)> check;
};

struct Choice {
  bool confirmed = false;            // false: cancelled or refused
  std::string error;                 // why a choice was refused; empty after a plain cancel
  std::string folder;                // absolute, without a closing separator (except "/")
  std::vector<std::string> names;    // file names without the folder, in the order chosen
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual Choice Choose(const Request& request) = 0;
};

}  // namespace filechooser
