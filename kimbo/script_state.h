// The state of a running SCRIPT or COMPARE: its lines, the file list and the current name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kimbo_limits.h"
#include "recordio.h"

namespace kimbo {

struct ScriptState {
  std::string ScriptName, FileListName;              // 80 characters each
  std::string scriptPath, listPath;                  // as opened
  std::unique_ptr<rio::LineSource> scriptFile, fileList;
  std::vector<std::string> ScriptLines;              // at most MaxScriptLines, 80 characters each
  int ScriptLineIndex = 1;                           // the line to run next
  std::string CurrentListName = std::string(kLineWidth, ' ');
  bool NeedNextName = false;
  bool usesNames = false;                            // some line holds "@"
  bool passMade = false;                             // every line has run once
  // The script files started since the prompt: a script line may replace the running
  // script, but never by one of these, which would start the same lines over for ever.
  std::vector<std::string> started;

  // Entries: each pass through the lines, for one name of the list (read before the pass's
  // first line runs). A failed entry (its INPUT failed, or a file it asked for was not
  // written) is named on the console, the script goes on with the next name, and the
  // session ends with status 1.
  bool passOpen = false;
  bool passFailed = false;
  int passWrites = 0;                                // failed writes before the pass
  std::string passName;                              // the listed name of the pass
  int entries = 0;                                   // entries run, the open one included
  std::vector<std::string> failedNames;
  bool entriesFailed = false;                        // in any script of the session

  // The files the entries of this script wrote: a later entry never replaces them.
  struct EntryOutput {
    std::string path;    // as written
    int entry = 0;       // its number among the entries
    std::string name;    // the entry's name
  };
  std::vector<EntryOutput> outputs;

  int ScriptLineCount() const { return static_cast<int>(ScriptLines.size()); }
};

}  // namespace kimbo
