/*
 * Turns the names given on the command line into a Choice. Each name is resolved and checked on
 * disk when the request needs existing files, then split into folder and file name, passed to the
 * request's check, and held to the first name's folder. The first failure returns a refused Choice
 * that carries only its error, so names already accepted are dropped.
 */
#include "argument_chooser.h"

#include <filesystem>

#include "folder_listing.h"
#include "recordio.h"

namespace filechooser {

namespace fs = std::filesystem;

namespace {

Choice Refused(std::string error) {
  Choice choice;
  choice.error = std::move(error);
  return choice;
}

}  // namespace

Choice ArgumentChooser::Choose(const Request& request) {
  // No names is a cancel: an unconfirmed Choice with an empty error, unlike the refusals below.
  if (names_.empty()) return {};
  if (!request.multiSelect && names_.size() > 1)
    return Refused("One file only: " + std::to_string(names_.size()) + " names given");

  Choice choice;
  for (const std::string& given : names_) {
    std::string name = given;
    if (request.mustExist) {
      // Found with its letter case and "\" separators forgiven, as every input of the suite.
      name = rio::resolve_path(given);
      std::error_code ec;
      const auto status = fs::status(name, ec);
      if (!fs::exists(status)) return Refused("File not found: " + rio::visible_name(given));
      if (fs::is_directory(status)) return Refused("A folder, not a file: " + rio::visible_name(given));
    }
    const fs::path path = fs::path(name);
    const std::string file = path.filename().string();
    // A name such as "runs/" (empty file name) or "runs/.." is refused even when mustExist is off.
    if (file.empty() || file == "." || file == "..") return Refused("Not a file name: " + rio::visible_name(given));
    const std::string folder = PlainFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path()).string();
    if (request.check) {
      if (const std::string why = request.check((fs::path(folder) / file).string()); !why.empty()) return Refused(why);
    }
    // The first name fixes the folder; folders compare as PlainFolder strings, so "runs/../runs/a"
    // and "runs/./b" share one.
    if (choice.names.empty()) {
      choice.folder = folder;
    } else if (folder != choice.folder) {
      return Refused("Files from two folders: " + rio::visible_name(given) + " is not in " + rio::visible_name(choice.folder));
    }
    choice.names.push_back(file);
  }
  choice.confirmed = true;
  return choice;
}

}  // namespace filechooser
