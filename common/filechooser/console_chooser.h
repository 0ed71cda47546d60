// A file chooser on the console: it shows a folder with its subfolders and its files under
// the current filter, numbered, and reads one answer line at a time.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "file_chooser.h"
#include "recordio.h"

namespace filechooser {

// Answers, each on its own line:
//   "3 1 5-7"     the files with these numbers, in that order (blanks or commas apart); confirms
//   "f2"          switches to filter 2
//   a folder      a subfolder's name, a path relative to the folder shown, or an absolute
//                 path enters it; ".." the parent ("./3" enters a folder named like an answer)
//   a blank line  cancels; so does the end of the answers
// A wrong answer, or a file the request's check refuses, gets a message and the folder is
// shown again.
class ConsoleChooser : public FileChooser {
 public:
  ConsoleChooser(rio::LineSource& answers, std::FILE* screen, std::filesystem::path startFolder);
  Choice Choose(const Request& request) override;

 private:
  void Say(const std::string& line);
  bool SwitchFilter(const std::string& answer, const Request& request, std::size_t& filter);
  bool EnterFolder(const std::string& answer, std::filesystem::path& folder);

  rio::LineSource& answers_;
  std::FILE* screen_;
  std::filesystem::path start_;
};

}  // namespace filechooser
