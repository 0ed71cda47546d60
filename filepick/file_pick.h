// filepick: the user picks result files and gets "filelist.txt" beside them, one name a
// line, for the statistics program's SCRIPT and COMPARE commands.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "file_chooser.h"
#include "recordio.h"

namespace filepick {

// The six filters in the order the chooser offers them.
std::vector<filechooser::Filter> ResultFileFilters();

// Runs the chooser, writes the list and shows it on the console. Returns the exit status.
int FilePickMain(filechooser::FileChooser& chooser, std::FILE* console);

// The program: file names given as arguments are the choice; without arguments the console
// chooser reads its answers from the line source, starting in the current folder.
int RunFilePick(const std::vector<std::string>& arguments, rio::LineSource& answers, std::FILE* console);

}  // namespace filepick
