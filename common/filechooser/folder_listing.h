// What the console chooser shows of a folder: its subfolders and the files that match the
// current filter, each in name order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace filechooser {

struct FolderListing {
  bool readable = true;                // false when the folder could not be read
  std::vector<std::string> folders;    // subfolders (links to folders too)
  std::vector<std::string> files;      // regular files matching the pattern
};

FolderListing ListFolder(const std::filesystem::path& folder, std::string_view pattern);

// An absolute folder path in its plain form: "." and ".." resolved, no closing separator
// except for the root.
std::filesystem::path PlainFolder(const std::filesystem::path& folder);

}  // namespace filechooser
