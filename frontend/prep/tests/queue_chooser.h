// A file chooser for front-end tests: answers the open-file dialogs in turn with a name in
// the current folder, or "" for a cancel; cancels once the answers run out. With checked
// set it runs the request's check as the dialog does: a refused answer is kept in
// refusals and the next answer is taken in the same dialog.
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
    const std::string folder = std::filesystem::current_path().string();
    while (!answers.empty()) {
      const std::string name = answers.front();
      answers.pop_front();
      if (name.empty()) return {};
      const std::string why = checked && r.check ? r.check(folder + "/" + name) : "";
      if (why.empty()) return {true, "", folder, {name}};
      refusals.push_back(why);
    }
    return {};
  }
  std::deque<std::string> answers;
  std::vector<filechooser::Request> requests;
  bool checked = false;
  std::vector<std::string> refusals;
};

}  // namespace prep::testing
