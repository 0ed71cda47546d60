/*
 * Turns a multiple-file choice into a list file. FilePickMain asks the chooser through
 * MultiSelectFileDialog, checks the names, writes filelist.txt whole in the chosen folder, and
 * only then echoes the count and the names on the console. RunFilePick picks the chooser: an
 * ArgumentChooser over the command-line names, or a ConsoleChooser that reads answers and starts
 * in the current folder. Every failure goes through Failed, which prints one error line and
 * returns exit status 1; success and cancel both return 0.
 */
#include "file_pick.h"

#include <filesystem>

#include "argument_chooser.h"
#include "console_chooser.h"
#include "control_characters.h"
#include "multi_select_dialog.h"

namespace filepick {

namespace fs = std::filesystem;

namespace {

const char kListName[] = "filelist.txt";

void Line(std::FILE* console, const std::string& text) {
  std::fputs(text.c_str(), console);
  std::fputc('\n', console);
}

int Failed(std::FILE* console, const std::string& message) {
  Line(console, " -- ERROR -- " + message);
  std::fflush(console);
  return 1;
}

void ShowCount(std::FILE* console, std::size_t count) {
  // For a count of 2 the record reads " 2  files found ", as the tests expect; a cancel shows 0 in
  // the same way.
  Line(console, rio::FreeRecord().i(static_cast<long long>(count)).text(" files found ").str());
}

// A cancel leaves an existing list as it was; an absent one is created empty.
int Cancelled(std::FILE* console) {
  std::error_code ec;
  // A cancel chooses no folder, so the list stands in the current folder. symlink_status looks at
  // the entry itself, so a link under the name counts as existing and is left untouched.
  if (!fs::exists(fs::symlink_status(kListName, ec))) {
    rio::TextWriter list;
    if (!list.open_whole(kListName, rio::Whole::NewOnly) || !list.close()) return Failed(console, std::string("Cannot write the list file ") + kListName);
  }
  ShowCount(console, 0);
  std::fflush(console);
  return 0;
}

}  // namespace

std::vector<filechooser::Filter> ResultFileFilters() {
  return {{"All Files", "*.*"},         {"RST2 Files", "*.rst2"}, {"Hypsometric Files", "*.hyp"},
          {"CAD Files", "*.cad"},       {"CAD1 Files", "*.cad1"}, {"Width Files", "*.wth"}};
}

int FilePickMain(filechooser::FileChooser& chooser, std::FILE* console) {
  const DialogResult chosen = MultiSelectFileDialog(ResultFileFilters(), chooser);
  // The error is checked before confirmation, so a refused choice reports its reason instead of
  // passing as a cancel.
  if (!chosen.error.empty()) return Failed(console, chosen.error);
  if (!chosen.confirmed) return Cancelled(console);

  // Each name must stand on one line of the list.
  for (const std::string& name : chosen.names)
    if (const std::string refusal = rio::control_character_refusal(
            name, "A file name holding a control character cannot stand in the list: ");
        !refusal.empty())
      return Failed(console, refusal);

  // The list is written whole before anything is shown, so that a failure leaves no list
  // reported as written. Its name is fixed: a link or other entry under it is refused.
  const std::string listPath = chosen.directory + kListName;
  rio::TextWriter list;
  if (!list.open_whole(listPath, rio::Whole::FixedName)) return Failed(console, "Cannot write the list file " + rio::visible_name(listPath));
  for (const std::string& name : chosen.names) list.line(" " + name);
  if (!list.close()) return Failed(console, "Cannot write the list file " + rio::visible_name(listPath));

  ShowCount(console, chosen.names.size());
  for (const std::string& name : chosen.names) Line(console, " " + name);
  // The total shown is the kept names plus the left-out ones: 102 chosen give "102 files were
  // chosen; the list holds the first 100, 2 were left out".
  if (chosen.leftOut > 0)
    Line(console, " -- WARNING -- " + std::to_string(chosen.names.size() + chosen.leftOut) +
                      " files were chosen; the list holds the first " + std::to_string(kMaxNames) + ", " +
                      std::to_string(chosen.leftOut) + " were left out");
  std::fflush(console);
  return 0;
}

int RunFilePick(const std::vector<std::string>& arguments, rio::LineSource& answers, std::FILE* console) {
  if (!arguments.empty()) {
    filechooser::ArgumentChooser chooser(arguments);
    return FilePickMain(chooser, console);
  }
  std::error_code ec;
  fs::path start = fs::current_path(ec);
  // If the current folder cannot be read, the chooser starts from "." instead of failing.
  if (ec) start = ".";
  filechooser::ConsoleChooser chooser(answers, console, start);
  return FilePickMain(chooser, console);
}

}  // namespace filepick
