// A file chooser for front-end tests: answers the open-file dialogs in turn with a name in
// the current folder, or "" for a cancel; cancels once the answers run out.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "file_chooser.h"

namespace prep::testing {

class QueueChooser : public filechooser::FileChooser {
 public:
  filechooser::Choice Choose(const filechooser::Request& r) override {
    requests.push_back(r);
    if (answers.empty()) return {};
    const std::string name = answers.front();
    answers.pop_front();
    if (name.empty()) return {};
    return {true, "", std::filesystem::current_path().string(), {name}};
  }
  std::deque<std::string> answers;
  std::vector<filechooser::Request> requests;
};

}  // namespace prep::testing
