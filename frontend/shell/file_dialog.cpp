#include "file_dialog.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "console_chooser.h"
#include "folder_listing.h"
#include "front_end_state.h"

namespace shell {

namespace {

filechooser::FileChooser* chosen_chooser = nullptr;

filechooser::FileChooser& Chooser() {
  if (chosen_chooser != nullptr) return *chosen_chooser;
  static std::unique_ptr<rio::LineSource> answers = rio::LineSource::from_stdin();
  static filechooser::ConsoleChooser console(*answers, stdout, std::filesystem::current_path());
  return console;
}

}  // namespace

FileChoiceState& FileChoice() {
  static FileChoiceState state;
  return state;
}

void UseFileChooser(filechooser::FileChooser* chooser) { chosen_chooser = chooser; }

namespace {

void Refuse(std::string_view why, const std::string& path) {
  WriteConsoleLine("-- " + std::string(why) + ", not taken: " + filechooser::VisibleName(path));
}

// The chooser's one file as its folder with its closing "/" and its name; false after a
// cancel, and for a name holding a control character, which could not stand on one line
// of an answer file.
bool ChooseOne(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& folder,
               std::string& name) {
  filechooser::Request request;
  request.title = std::string(title);
  request.filters = filters;
  request.filters.push_back({"All files", "*.*"});
  request.multiSelect = false;
  request.mustExist = true;

  const filechooser::Choice choice = Chooser().Choose(request);
  if (!choice.confirmed || choice.names.size() != 1) {
    if (!choice.error.empty()) WriteConsoleLine(choice.error);
    return false;
  }
  folder = choice.folder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  name = choice.names.front();
  if (filechooser::HasControlCharacter(folder + name)) {
    Refuse("File name holds a control character", folder + name);
    return false;
  }
  return true;
}

// The path relative to the current folder, where the model runs, when it lies there or
// below; empty otherwise.
std::string BelowCurrentFolder(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return {};
  std::string prefix = filechooser::PlainFolder(here).string();
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
  return path.substr(prefix.size());
}

// The full path when it fits, else the one relative to the current folder; empty (after a
// console line) when neither fits: a name is never cut.
std::string Fitted(const std::string& path, std::size_t width) {
  if (path.size() <= width) return path;
  const std::string relative = BelowCurrentFolder(path);
  if (!relative.empty() && relative.size() <= width) return relative;
  Refuse("File name too long", path);
  return {};
}

}  // namespace

void OpenFileDialog(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& name,
                    std::size_t nameWidth, std::string& folder, std::size_t folderWidth) {
  name.clear();
  folder.clear();
  std::string chosenFolder, chosenName;
  if (!ChooseOne(filters, title, chosenFolder, chosenName)) return;
  if (chosenName.size() > nameWidth || chosenFolder.size() > folderWidth) {
    Refuse("File name too long", chosenFolder + chosenName);
    return;
  }
  name = chosenName;
  folder = chosenFolder;
}

void FileDialog(std::string_view title, DialogProc check, const std::vector<filechooser::Filter>& filters) {
  std::string folder, name;
  FileChoiceState& f = FileChoice();
  f.chosenFileName.clear();
  f.fileChosen = false;
  if (ChooseOne(filters, title, folder, name)) {
    f.chosenFileName = Fitted(folder + name, kChosenNameWidth);
    f.fileChosen = !f.chosenFileName.empty();
  }
  if (check != nullptr) check();
}

bool CopyChosenFileName(std::string& name, std::size_t width) {
  const FileChoiceState& f = FileChoice();
  name.clear();
  if (!f.fileChosen) return false;
  name = Fitted(f.chosenFileName, width);
  return !name.empty();
}

}  // namespace shell
