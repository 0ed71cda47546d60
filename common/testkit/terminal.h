// A pseudo-terminal for a test: a program's console on a terminal, as someone at it sees it.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace testkit {

// The master side, which the test reads, and the name of the terminal a child opens.
class Terminal {
 public:
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    const char* name = ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 ? ::ptsname(master_) : nullptr;
    if (name) slave_ = name;
    // Read as it comes, whatever has come.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~Terminal() {
    if (master_ >= 0) ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool ready() const { return master_ >= 0 && !slave_.empty(); }
  // Opens the terminal (in the child, for its standard output): a descriptor, -1 on failure.
  int open_slave() const { return ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC); }
  // Types `text` at the terminal, as someone at its keyboard would; false when it could not.
  bool type(std::string_view text) {
    while (!text.empty()) {
      const ssize_t n = ::write(master_, text.data(), text.size());
      if (n > 0) {
        text.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      shown();   // a full queue empties as the terminal's output is read
      ::usleep(1000);
    }
    return true;
  }
  // What the terminal has shown so far, its "\r\n" line ends read as "\n".
  const std::string& shown() {
    char block[4096];
    for (ssize_t n; (n = ::read(master_, block, sizeof block)) > 0;) raw_.append(block, static_cast<std::size_t>(n));
    shown_.clear();
    for (std::size_t k = 0; k < raw_.size(); ++k)
      if (!(raw_[k] == '\r' && k + 1 < raw_.size() && raw_[k + 1] == '\n')) shown_ += raw_[k];
    return shown_;
  }

 private:
  int master_ = -1;
  std::string slave_;
  std::string raw_, shown_;
};

}  // namespace testkit
