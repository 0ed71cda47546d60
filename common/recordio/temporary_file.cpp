// A signal whose handler removes the temporary files (an ending signal, or a crash signal
// the program handles) must not come between the making of a temporary file and its entry:
// the handler would not know the file, and the program would end leaving it. Those signals
// are held off for that step; one sent meanwhile is handled as soon as the file is entered.
//
// A held signal that the program itself raises by a fault (a bad pointer) is not held: the
// system ends the program by its default action at once, without the handler. So the held
// step does nothing that can fault: the name is made and copied into the entry before it,
// and within it are only the system call (a bad address is an error return, not a signal)
// and one store into that entry.
#include "temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "crash_signals.h"
#include "ending_signals.h"
#include "uncommitted_outputs.h"

namespace rio::detail {
namespace {

class CleanupSignalsHeld {
 public:
  CleanupSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : kEndingSignals) sigaddset(&held, s);
    // Only those of the program's own handler: a sanitizer's or a debugger's report of a
    // crash is not put off.
    add_handled_crash_signals(held);
    ::pthread_sigmask(SIG_BLOCK, &held, &old_);
  }
  ~CleanupSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
  CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

TemporaryMadeCall temporaryMade = nullptr;

}  // namespace

void observe_temporary_made(TemporaryMadeCall call) { temporaryMade = call; }

int make_temporary(const std::string& path, std::string& name, UncommittedEntry*& entry) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.size() > 200) base.resize(200);   // room for the rest within a name's 255 bytes
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  UncommittedEntry* taken = take_temporary_entry();
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    name = dir + "." + base + ".";
    for (int k = 0; k < 6; ++k) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
    name_temporary(taken, name);
    int fd = -1;
    {
      const CleanupSignalsHeld held;
      // 0666 less the umask, as for any new file; O_EXCL: never an existing entry.
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      error = errno;
      if (fd >= 0) {
        if (temporaryMade) temporaryMade(name.c_str());
        enter_temporary(taken);
      }
    }
    if (fd >= 0) {
      entry = taken;
      return fd;
    }
  }
  release_temporary(taken);
  errno = error;
  return -1;
}

}  // namespace rio::detail
