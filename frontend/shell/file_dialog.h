// Choosing an existing file: the open-file dialog (a window of the front end, or the
// console chooser of the suite) and the file-choice step that hands the chosen name to the
// caller's check procedure. A name holding a control character is refused, as is a name
// that does not fit its field (a name is never cut): the chooser says so and stays open.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file_chooser.h"
#include "proc_registry.h"

namespace shell {

inline constexpr std::size_t kChosenNameWidth = 200;

struct FileChoiceState {
  std::string chosenFileName;   // folder and name; empty after a cancelled choice
  bool fileChosen = false;
};
FileChoiceState& FileChoice();

// The chooser the dialogs use: the program sets the window one; without it (nullptr) the
// console chooser on standard input and output.
void UseFileChooser(filechooser::FileChooser* chooser);

// Shows the chooser (one file; the caller's filters, then "All files (*.*)") and gives the
// file's name and its folder with its closing "/". Both come back empty after a cancel. A
// name, folder or whole path longer than its width is refused in the chooser.
void OpenFileDialog(const std::vector<filechooser::Filter>& filters, std::string_view title, std::string& name,
                    std::size_t nameWidth, std::string& folder, std::size_t folderWidth,
                    std::size_t pathWidth = kChosenNameWidth);

// Why a chosen path (folder and name) is not of the kind a dialog asks for; empty when it is.
using FileKindCheck = std::function<std::string(const std::string& path)>;

// Lets the user choose a file, stores it in the file-choice state and then runs check,
// after a cancel too. width is the field the check procedure copies the name into: a path
// longer than it is kept relative to the current folder (where the model runs) when the
// file lies there or below and that form fits, and is refused in the chooser otherwise.
// note is a line the chooser shows, such as what a cancel means. A file that kind refuses
// (given the name as the check procedure will copy it) is refused in the chooser, which
// says why and stays open: no earlier choice is touched.
void FileDialog(std::string_view title, DialogProc check, const std::vector<filechooser::Filter>& filters,
                std::size_t width = kChosenNameWidth, std::string_view note = {}, const FileKindCheck& kind = {});

// The chosen name into name, relative to the current folder when only that form fits
// width; false after a cancel, and when it fits neither way (name is then empty).
bool CopyChosenFileName(std::string& name, std::size_t width = kChosenNameWidth);

}  // namespace shell
