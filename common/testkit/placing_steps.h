// Watches the shared writer put outputs in place: which of them it syncs before the rename
// and whose folder it syncs after. One watcher at a time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "recordio.h"

namespace testkit {

class PlacingSteps {
 public:
  using Step = rio::detail::PlacingStep;
  PlacingSteps() {
    Seen().clear();
    rio::detail::observe_placing(&Record);
  }
  ~PlacingSteps() { rio::detail::observe_placing(nullptr); }
  PlacingSteps(const PlacingSteps&) = delete;
  PlacingSteps& operator=(const PlacingSteps&) = delete;

  // The steps taken for the output whose file name is `name` (its temporary file included),
  // in order.
  std::vector<Step> of(const std::string& name) const {
    std::vector<Step> steps;
    for (const auto& [step, path] : Seen()) {
      const std::string base = std::filesystem::path(path).filename().string();
      if (base == name || (base.starts_with("." + name + ".") && base.size() == name.size() + 8))
        steps.push_back(step);
    }
    return steps;
  }
  // A durable output: its bytes synced, then the rename, then its folder synced.
  static std::vector<Step> Durable() { return {Step::FileSynced, Step::Renamed, Step::FolderSynced}; }
  static std::vector<Step> Plain() { return {Step::Renamed}; }

 private:
  static std::vector<std::pair<Step, std::string>>& Seen() {
    static std::vector<std::pair<Step, std::string>> seen;
    return seen;
  }
  static void Record(Step step, const std::string& path) { Seen().emplace_back(step, path); }
};

}  // namespace testkit
