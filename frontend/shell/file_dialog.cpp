#include "file_dialog.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "console_chooser.h"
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

void OpenFileDialog(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& name,
                    std::size_t nameWidth, std::string& folder, std::size_t folderWidth) {
  name.clear();
  folder.clear();
  filechooser::Request request;
  request.title = std::string(title);
  request.filters = filters;
  request.filters.push_back({"All files", "*.*"});
  request.multiSelect = false;
  request.mustExist = true;

  const filechooser::Choice choice = Chooser().Choose(request);
  if (!choice.confirmed || choice.names.size() != 1) {
    if (!choice.error.empty()) WriteConsoleLine(choice.error);
    return;
  }
  std::string chosenFolder = choice.folder;
  if (chosenFolder.empty() || chosenFolder.back() != '/') chosenFolder += '/';
  const std::string& chosenName = choice.names.front();
  if (chosenName.size() > nameWidth || chosenFolder.size() > folderWidth) {
    WriteConsoleLine("-- File name too long, not taken: " + filechooser::VisibleName(chosenFolder + chosenName));
    return;
  }
  name = chosenName;
  folder = chosenFolder;
}

void FileDialog(std::string_view title, DialogProc check, const std::vector<filechooser::Filter>& filters) {
  std::string name, folder;
  OpenFileDialog(filters, title, name, kChosenNameWidth, folder, kChosenFolderWidth);
  FileChoiceState& f = FileChoice();
  const std::string path = folder + name;
  if (name.empty() || path.size() > kChosenNameWidth) {
    if (!name.empty()) WriteConsoleLine("-- File name too long, not taken: " + filechooser::VisibleName(path));
    f.chosenFileName.clear();
    f.fileChosen = false;
  } else {
    f.chosenFileName = path;
    f.fileChosen = true;
  }
  if (check != nullptr) check();
}

bool CopyChosenFileName(std::string& name, std::size_t width) {
  const FileChoiceState& f = FileChoice();
  if (!f.fileChosen || f.chosenFileName.size() > width) {
    if (f.fileChosen) WriteConsoleLine("-- File name too long, not taken: " + filechooser::VisibleName(f.chosenFileName));
    name.clear();
    return false;
  }
  name = f.chosenFileName;
  return f.fileChosen;
}

}  // namespace shell
