// A program started with a standard descriptor closed (`landrix < answers >&-`, as some
// schedulers start programs) would give that number to the first file it opens, and its
// console, answers or errors would then be that file's. The null device takes the place.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "recordio.h"

namespace rio {

void open_closed_standard_descriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open by now: the lowest free number is this one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened == fd) continue;
    // Without the null device no file of this run could be told from the console: none is
    // opened, and nothing can be said.
    ::_exit(1);
  }
}

}  // namespace rio
