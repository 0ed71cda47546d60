// A chooser that hands back a prepared choice and keeps the request it was given.
#pragma once

#include "file_chooser.h"

namespace filepick_test {

class FakeChooser : public filechooser::FileChooser {
 public:
  explicit FakeChooser(filechooser::Choice choice) : choice_(std::move(choice)) {}
  filechooser::Choice Choose(const filechooser::Request& request) override {
    request_ = request;
    return choice_;
  }
  const filechooser::Request& request() const { return request_; }

 private:
  filechooser::Choice choice_;
  filechooser::Request request_;
};

inline filechooser::Choice Confirmed(std::string folder, std::vector<std::string> names) {
  filechooser::Choice c;
  c.confirmed = true;
  c.folder = std::move(folder);
  c.names = std::move(names);
  return c;
}

}  // namespace filepick_test
