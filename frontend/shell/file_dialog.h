// Choosing an existing file: the open-file dialog (the console chooser of the suite) and
// the file-choice step that hands the chosen name to the caller's check procedure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file_chooser.h"
#include "proc_registry.h"

namespace shell {

inline constexpr std::size_t kChosenNameWidth = 200;
inline constexpr std::size_t kChosenFolderWidth = 80;

struct FileChoiceState {
  std::string chosenFileName;   // folder and name; empty after a cancelled choice
  bool fileChosen = false;
};
FileChoiceState& FileChoice();

// The chooser the dialogs use; the console chooser on standard input and output unless a
// test sets its own (nullptr restores the console one).
void UseFileChooser(filechooser::FileChooser* chooser);

// Shows the chooser (one file; the caller's filters, then "All files (*.*)") and gives the
// file's name and its folder with its closing "/". Both come back empty after a cancel,
// and also when either does not fit its field: a name is never cut.
void OpenFileDialog(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& name,
                    std::size_t nameWidth, std::string& folder, std::size_t folderWidth);

// Lets the user choose a file, stores it in the file-choice state and then runs check,
// after a cancel too.
void FileDialog(std::string_view title, DialogProc check, const std::vector<filechooser::Filter>& filters);

// The chosen name into name; false after a cancel, and when the name does not fit width
// (name is then empty).
bool CopyChosenFileName(std::string& name, std::size_t width = kChosenNameWidth);

}  // namespace shell
