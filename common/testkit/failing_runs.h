// Failing runs against earlier outputs: a full disk (a file size limit with SIGXFSZ
// ignored, so that writes fail with EFBIG), the files a folder holds, leftovers.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace testkit {

// Within its lifetime this process (and what it starts) can grow no file beyond `bytes`.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = SIG_DFL;
};

// A program run on a "disk" that takes at most `kib` KiB per file: the limit is set in the
// program's own process, so the console, read through a pipe, is not cut by it. Status -1
// when the program did not exit (a signal ended it).
inline ProgramRun RunWithFileLimit(const std::string& program, const ScratchDir& dir, const std::string& answers,
                                   int kib, const ProgramCall& call = {}) {
  dir.write(call.answerFile, answers);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  const int in = ::open(dir.full(call.answerFile).c_str(), O_RDONLY | O_CLOEXEC);
  // SIGXFSZ at its default action: each program ignores it itself, or dies of it.
  const pid_t pid = StartProgram(program, call.arguments, dir.full(call.where), in, fds[1], [kib] {
    const rlimit limit{static_cast<rlim_t>(kib) * 1024, static_cast<rlim_t>(kib) * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  if (in >= 0) ::close(in);
  ::close(fds[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      run.console.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(fds[0]);
  const int raw = WaitChild(pid);
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  return run;
}

// Every regular file under the folder (relative name to bytes), the run's own console and
// answers left out.
inline std::map<std::string, std::string> FolderFiles(const ScratchDir& dir,
                                                      const std::vector<std::string>& skip = {"console.txt",
                                                                                              "answers.input"}) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!e.is_regular_file() || e.is_symlink()) continue;
    const std::string name = std::filesystem::relative(e.path(), dir.path()).string();
    bool skipped = false;
    for (const std::string& s : skip) skipped = skipped || name == s;
    if (!skipped) files[name] = ReadFile(e.path().string());
  }
  return files;
}

// Names of the files that differ between two FolderFiles results, or stand in one only.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end() || it->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : after)
    if (!before.contains(name)) changed.push_back(name);
  return changed;
}

// Names of the files a failed run may have left: hidden temporary files and empty files.
inline std::vector<std::string> Leftovers(const ScratchDir& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    const std::string base = e.path().filename().string();
    if (base.starts_with(".") || (e.is_regular_file() && !e.is_symlink() && e.file_size() == 0))
      found.push_back(std::filesystem::relative(e.path(), dir.path()).string());
  }
  return found;
}

// An output name made a symbolic link to "made/<name>", a file not there yet.
inline std::string LinkToNoFileYet(const ScratchDir& dir, const std::string& name) {
  std::filesystem::create_directories(dir.file("made"));
  std::filesystem::create_symlink("made/" + name, dir.file(name));
  return dir.file("made/" + name);
}

}  // namespace testkit
