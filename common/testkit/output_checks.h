// Failing runs against earlier outputs: a full disk (a file size limit with SIGXFSZ
// ignored, so that writes fail with EFBIG), the files a folder holds, leftovers.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// A program run on a "disk" that takes at most `kib` KiB per file. The console goes
// through a pipe, so that the limit does not cut it.
inline ProgramRun RunWithFileLimit(const std::string& program, const ScratchDir& dir, const std::string& answers,
                                   int kib, const ProgramCall& call = {}) {
  dir.write(call.answerFile, answers);
  std::string command = "cd " + ShellQuoted(dir.file(call.where)) + " && ( trap '' XFSZ; ulimit -f " +
                        std::to_string(kib) + " && " + ShellQuoted(program);
  for (const std::string& a : call.arguments) command += " " + ShellQuoted(a);
  command += " < " + ShellQuoted(dir.file(call.answerFile)) + "; echo $? > " + ShellQuoted(dir.file("status.txt")) +
             " ) 2>&1 | cat > " + ShellQuoted(dir.file("console.txt"));
  std::system(command.c_str());
  ProgramRun run;
  const std::string status = ReadFile(dir.file("status.txt"));
  run.status = status.empty() ? -1 : std::stoi(status);
  run.console = ReadFile(dir.file("console.txt"));
  return run;
}

// Every regular file under the folder (relative name to bytes), the run's own console,
// answers and status files left out.
inline std::map<std::string, std::string> FolderFiles(const ScratchDir& dir,
                                                      const std::vector<std::string>& skip = {"console.txt",
                                                                                              "answers.input",
                                                                                              "status.txt"}) {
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

}  // namespace testkit
