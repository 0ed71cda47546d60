#include "file_dialog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "console_chooser.h"
#include "control_characters.h"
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
  WriteConsoleLine("-- " + std::string(why) + ", not taken: " + rio::visible_name(path));
}

using PathCheck = std::function<std::string(const std::string&)>;

// A name holding a control character could not stand on one line of an answer file.
std::string ControlCharacterRefusal(const std::string& path) {
  return rio::control_character_refusal(path, "A name holding a control character is not taken: ");
}

std::string TooLong(std::size_t width) {
  return "Name too long: more than " + std::to_string(width) + " characters";
}

// The chooser's one file as its folder with its closing "/" and its name; false after a
// cancel. check and kind run in the chooser; a chooser that does not run them gets check
// here, with a console line, and leaves kind to the caller's check procedure.
bool ChooseOne(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string_view note,
               const PathCheck& check, std::string& folder, std::string& name, const PathCheck& kind = {}) {
  filechooser::Request request;
  request.title = std::string(title);
  request.note = std::string(note);
  request.filters = filters;
  request.filters.push_back({"All files", "*.*"});
  request.multiSelect = false;
  request.mustExist = true;
  request.check = [check, kind](const std::string& path) {
    std::string why = check(path);
    return why.empty() && kind ? kind(path) : why;
  };

  const filechooser::Choice choice = Chooser().Choose(request);
  if (!choice.confirmed || choice.names.size() != 1) {
    if (!choice.error.empty()) WriteConsoleLine(choice.error);
    return false;
  }
  folder = choice.folder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  name = choice.names.front();
  if (const std::string why = check(folder + name); !why.empty()) {
    WriteConsoleLine("-- " + why);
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

// The full path when it fits, else the one relative to the current folder; empty when
// neither fits: a name is never cut.
std::string Fit(const std::string& path, std::size_t width) {
  if (path.size() <= width) return path;
  const std::string relative = BelowCurrentFolder(path);
  if (!relative.empty() && relative.size() <= width) return relative;
  return {};
}

std::string Fitted(const std::string& path, std::size_t width) {
  std::string fitted = Fit(path, width);
  if (fitted.empty()) Refuse("File name too long", path);
  return fitted;
}

}  // namespace

void OpenFileDialog(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& name,
                    std::size_t nameWidth, std::string& folder, std::size_t folderWidth, std::size_t pathWidth) {
  name.clear();
  folder.clear();
  const PathCheck check = [=](const std::string& path) {
    if (std::string why = ControlCharacterRefusal(path); !why.empty()) return why;
    const std::size_t slash = path.rfind('/');
    const std::size_t folderSize = slash == std::string::npos ? 0 : slash + 1;
    if (path.size() - folderSize > nameWidth) return TooLong(nameWidth) + " in the name";
    if (folderSize > folderWidth) return TooLong(folderWidth) + " in the folder";
    if (path.size() > pathWidth) return TooLong(pathWidth);
    return std::string();
  };
  std::string chosenFolder, chosenName;
  if (!ChooseOne(filters, title, {}, check, chosenFolder, chosenName)) return;
  name = chosenName;
  folder = chosenFolder;
}

void FileDialog(std::string_view title, DialogProc check, const std::vector<filechooser::Filter>& filters,
                std::size_t width, std::string_view note, const FileKindCheck& kind) {
  std::string folder, name;
  FileChoiceState& f = FileChoice();
  f.chosenFileName.clear();
  f.fileChosen = false;
  const std::size_t stored = std::min(width, kChosenNameWidth);
  const PathCheck fits = [stored](const std::string& path) {
    if (std::string why = ControlCharacterRefusal(path); !why.empty()) return why;
    if (Fit(path, stored).empty()) return TooLong(stored) + ", also from the working folder";
    return std::string();
  };
  // The kind is judged on the name the check procedure will be given.
  PathCheck fittedKind;
  if (kind) fittedKind = [stored, kind](const std::string& path) { return kind(Fit(path, stored)); };
  if (ChooseOne(filters, title, note, fits, folder, name, fittedKind)) {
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
