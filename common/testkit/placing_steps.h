// Watches the shared writer put outputs in place: which of them it syncs before the rename
// and whose folder it syncs after. The syncs seen are the writer's sync calls themselves,
// each told apart by what its descriptor is open on. One watcher at a time.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "recordio.h"

namespace testkit {

class PlacingSteps {
 public:
  enum class Step { FileSynced, Renamed, FolderSynced };
  PlacingSteps() {
    Seen().clear();
    rio::detail::observe_renames(&Renamed);
    rio::detail::route_syncs(&Synced);
  }
  ~PlacingSteps() {
    rio::detail::observe_renames(nullptr);
    rio::detail::route_syncs(nullptr);
  }
  PlacingSteps(const PlacingSteps&) = delete;
  PlacingSteps& operator=(const PlacingSteps&) = delete;

  // The steps taken for the output whose file name is `name` (its temporary file included),
  // in order.
  std::vector<Step> of(const std::string& name) const {
    std::vector<Step> steps;
    for (const auto& [step, path] : Seen()) {
      const std::string base = path.filename().string();
      if (base == name || (base.starts_with("." + name + ".") && base.size() == name.size() + 8))
        steps.push_back(step);
    }
    return steps;
  }
  // A durable output: its bytes synced under the temporary name, then the rename, then its
  // folder synced.
  static std::vector<Step> Durable() { return {Step::FileSynced, Step::Renamed, Step::FolderSynced}; }
  static std::vector<Step> Plain() { return {Step::Renamed}; }

 private:
  static std::vector<std::pair<Step, std::filesystem::path>>& Seen() {
    static std::vector<std::pair<Step, std::filesystem::path>> seen;
    return seen;
  }
  static std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code e;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, e);
    return e ? path : full;
  }
  static void Renamed(const std::string& name) { Seen().emplace_back(Step::Renamed, Resolved(name)); }
  // A file's sync counts for the name it is open under; a folder's for the output renamed
  // into it last.
  static int Synced(int fd) {
    std::error_code e;
    const std::filesystem::path open = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), e);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      for (auto it = Seen().rbegin(); it != Seen().rend(); ++it) {
        if (it->first == Step::Renamed && it->second.parent_path() == open) {
          Seen().emplace_back(Step::FolderSynced, it->second);
          break;
        }
      }
    } else {
      Seen().emplace_back(Step::FileSynced, open);
    }
    return ::fsync(fd);
  }
};

}  // namespace testkit
