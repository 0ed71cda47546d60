#include "platform_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "recordio.h"

extern char** environ;

namespace shell {

namespace {

pid_t WaitFor(pid_t pid, int& status) {
  pid_t r;
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  return r;
}

bool RegularFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int RunCommandFile(std::string_view name) {
  const std::string path = "./" + std::string(name);
  std::string shell = "/bin/sh";
  if (!RegularFile(path)) return 127;
  std::vector<char*> argv;
  if (::access(path.c_str(), X_OK) != 0) argv.push_back(shell.data());
  std::string file = path;
  argv.push_back(file.data());
  argv.push_back(nullptr);

  rio::flush_console();
  std::fflush(stderr);
  pid_t pid = 0;
  // posix_spawn runs the file as named: no PATH search.
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 127;
  int status = 0;
  if (WaitFor(pid, status) < 0) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

bool StartDetached(const std::string& program, const std::string& argument) {
  // Everything the children need is made before fork: after it they only make system calls.
  std::string prog = program, arg = argument;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  rio::flush_console();
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The middle process starts the program and ends at once, so that the program is
    // adopted by init and never stays a zombie of the front end.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      if (null > 2) ::close(null);
    }
    ::execv(argv[0], argv);
    const int error = errno;
    ssize_t written;
    do {
      written = ::write(report[1], &error, sizeof error);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  WaitFor(child, status);
  // The pipe closes on a successful exec; an errno arrives when the exec failed.
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  const bool middleOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return middleOk && got == 0;
}

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      std::string folder(buffer.data());
      if (folder.empty() || folder.back() != '/') folder += '/';
      return folder;
    }
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace shell
