/*
 * Reads a folder into sorted lists of its subfolders and its regular files that match a pattern.
 * It also gives folder paths one plain absolute form, so chooser folders can be compared as
 * strings. When the folder cannot be opened, or a later step fails, the listing is marked
 * unreadable and keeps what was read up to then.
 */
#include "folder_listing.h"

#include <algorithm>

#include "name_pattern.h"
#include "recordio.h"

namespace filechooser {

namespace fs = std::filesystem;

namespace {

// Name order as the platform dialog shows it: letter case aside, then byte by byte.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string ua = rio::upper(a), ub = rio::upper(b);
  // Names equal but for case fall back to byte order, so "A" comes before "a" and the order stays
  // fixed.
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

FolderListing ListFolder(const fs::path& folder, std::string_view pattern) {
  FolderListing listing;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    listing.readable = false;
    return listing;
  }
  // increment(ec) reports a failure through ec instead of throwing, and the check at the top of
  // the loop ends it.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      listing.readable = false;
      break;
    }
    std::string name = it->path().filename().string();
    std::error_code kind;
    // Subfolders are listed whatever the pattern; an entry whose type cannot be read counts as
    // neither kind and is left out.
    if (it->is_directory(kind)) {
      listing.folders.push_back(std::move(name));
    } else if (it->is_regular_file(kind) && MatchesPattern(name, pattern)) {
      listing.files.push_back(std::move(name));
    }
  }
  std::sort(listing.folders.begin(), listing.folders.end(), NameBefore);
  std::sort(listing.files.begin(), listing.files.end(), NameBefore);
  return listing;
}

fs::path PlainFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path plain = fs::absolute(folder, ec);
  // If the absolute path cannot be formed, the path is normalized as given.
  if (ec) plain = folder;
  plain = plain.lexically_normal();
  // lexically_normal keeps a closing separator as an empty file name ("a/b/"); parent_path drops
  // it, while a root, having no relative path, keeps its separator.
  if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();
  return plain;
}

}  // namespace filechooser
