/*
 * Tests ListFolder and PlainFolder. Folders, including a symbolic link to a folder and a folder
 * whose name looks like a matching file, are listed apart from files. Both lists are sorted by
 * name with letter case ignored. A folder that does not exist is reported unreadable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "folder_listing.h"
#include "scratch_dir.h"

namespace {

using filechooser::ListFolder;
using filechooser::PlainFolder;
using Names = std::vector<std::string>;

TEST(FolderListing, FoldersAndMatchingFilesInNameOrderCaseAside) {
  testkit::ScratchDir dir;
  for (const char* name : {"b.rst2", "B.HYP", "a.rst2", "Z.rst2", "y.RST2"}) dir.write(name, "");
  for (const char* name : {"runs", "Archive", "old.rst2"}) std::filesystem::create_directories(dir.file(name));
  // The link is expected among the folders, not among the files.
  std::filesystem::create_directory_symlink(dir.file("runs"), dir.file("link"));

  const auto all = ListFolder(dir.path(), "*.*");
  EXPECT_TRUE(all.readable);
  EXPECT_EQ(all.folders, (Names{"Archive", "link", "old.rst2", "runs"}));
  EXPECT_EQ(all.files, (Names{"a.rst2", "B.HYP", "b.rst2", "y.RST2", "Z.rst2"}));
  // The extension test ignores case, so y.RST2 passes *.rst2, while B.HYP is dropped.
  EXPECT_EQ(ListFolder(dir.path(), "*.rst2").files, (Names{"a.rst2", "b.rst2", "y.RST2", "Z.rst2"}));
  EXPECT_FALSE(ListFolder(dir.file("none"), "*.*").readable);
}

TEST(FolderListing, PlainFolderForm) {
  // Dot segments and the trailing slash are removed, and .. above the root stays at the root.
  EXPECT_EQ(PlainFolder("/a/b/../c/./"), "/a/c");
  EXPECT_EQ(PlainFolder("/.."), "/");
  EXPECT_EQ(PlainFolder("/"), "/");
  // A relative path resolves against the current directory.
  EXPECT_EQ(PlainFolder("."), std::filesystem::current_path());
}

}  // namespace
