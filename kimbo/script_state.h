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

  int ScriptLineCount() const { return static_cast<int>(ScriptLines.size()); }
};

}  // namespace kimbo
