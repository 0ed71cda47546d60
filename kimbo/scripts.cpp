#include "scripts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cmdtext.h"
#include "dataset_input.h"

namespace kimbo {
namespace {

// True when path names the same file as a script started since the prompt.
bool StartedBefore(const ScriptState& t, const std::string& path) {
  for (const std::string& other : t.started) {
    std::error_code error;
    if (other == path || std::filesystem::equivalent(other, path, error)) return true;
  }
  return false;
}

// Steps common to SCRIPT and COMPARE; false when a name is missing or a file cannot be
// opened (the running script, if any, then goes on unchanged).
bool StartScript(KimboState& s, std::string_view line, int& pos) {
  std::string token(kLineWidth, ' ');
  int length = 0;
  if (RefuseName(s.console, s.loop.cut, line, pos)) return false;
  cmdtext::NextToken(line, pos, token, kLineWidth, length);
  if (length == 0) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Name for script file required").str());
    return false;
  }
  const std::string scriptName = token.substr(0, static_cast<std::size_t>(length));
  if (RefuseName(s.console, s.loop.cut, line, pos)) return false;
  cmdtext::NextToken(line, pos, token, kLineWidth, length);
  if (length == 0) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Name for file list required").str());
    return false;
  }
  const std::string listName = token.substr(0, static_cast<std::size_t>(length));
  const std::string scriptPath = rio::resolve_path(scriptName);
  auto script = rio::LineSource::open_file(scriptPath);
  if (!script) {
    s.console.line(rio::FreeRecord().text("  -- ERROR opening script file ").text(scriptName).str());
    return false;
  }
  if (!(s.loop.ScriptMode || s.loop.CompareMode)) s.script.started.clear();
  if (StartedBefore(s.script, scriptPath)) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Script file already running ").text(scriptName).str());
    return false;
  }
  auto list = rio::LineSource::open_file(rio::resolve_path(listName));
  if (!list) {
    s.console.line(rio::FreeRecord().text("  -- ERROR opening file list file ").text(listName).str());
    return false;
  }

  ScriptState& t = s.script;
  t.started.push_back(scriptPath);
  t.ScriptName = rio::fixed(scriptName, kLineWidth);
  t.FileListName = rio::fixed(listName, kLineWidth);
  t.ScriptLines.clear();
  t.usesNames = false;
  std::string text;
  while (t.ScriptLineCount() < MaxScriptLines && script->read_line(text) == rio::Status::Ok) {
    // Kept whole: a name that runs past column 80 is refused where it is read, never cut.
    t.ScriptLines.push_back(rio::fixed(text, std::max(text.size(), static_cast<std::size_t>(kLineWidth))));
    const std::string& kept = t.ScriptLines.back();
    const int last = cmdtext::LastNonBlank(kept, kLineWidth);
    if (kept.find('@') < static_cast<std::size_t>(last)) t.usesNames = true;
  }
  t.scriptFile = std::move(script);
  t.fileList = std::move(list);
  t.ScriptLineIndex = 1;
  t.NeedNextName = true;
  t.passMade = false;
  return true;
}

// The next name of the file list; false at its end or at a line whose first five
// characters are blank.
bool ReadListName(ScriptState& t) {
  t.CurrentListName.assign(kLineWidth, ' ');
  std::string name;
  if (t.fileList->read_line(name) != rio::Status::Ok) return false;
  t.CurrentListName = rio::fixed(name, kLineWidth);
  return t.CurrentListName.find_first_not_of(' ') < 5;
}

}  // namespace

void OpenScript(KimboState& s, std::string_view line, int& pos) {
  if (StartScript(s, line, pos)) s.loop.ScriptMode = true;
}

void OpenCompareScript(KimboState& s, std::string_view line, int& pos) {
  if (StartScript(s, line, pos)) s.loop.CompareMode = true;
  bool done = false;
  InputCommand(s, line, pos, s.reference, done);
  s.out.log(rio::FreeRecord().text("  -- LAST INPUT file was ").text(s.LastInputName).str());
}

bool NextScriptLine(KimboState& s, std::string& commandLine) {
  ScriptState& t = s.script;
  // Nothing would ever end a script without lines, or one that reads no names.
  if (t.ScriptLineCount() == 0 || (t.passMade && !t.usesNames)) {
    EndScript(s);
    return false;
  }
  const std::string& text = t.ScriptLines[static_cast<std::size_t>(t.ScriptLineIndex - 1)];
  const int last = cmdtext::LastNonBlank(text, static_cast<int>(text.size()));
  const std::size_t at = text.find('@');
  std::string command;
  if (at >= static_cast<std::size_t>(std::min(last, kLineWidth))) {
    command = text;
  } else {
    if (t.NeedNextName) {
      if (!ReadListName(t)) {
        EndScript(s);
        return false;
      }
      t.NeedNextName = false;
    }
    const int nameLength = cmdtext::LastNonBlank(t.CurrentListName, kLineWidth);
    command = text.substr(0, at) + t.CurrentListName.substr(0, static_cast<std::size_t>(nameLength)) +
              text.substr(at + 1, static_cast<std::size_t>(last) - at - 1);
  }
  if (++t.ScriptLineIndex > t.ScriptLineCount()) {
    t.ScriptLineIndex = 1;
    t.NeedNextName = true;
    t.passMade = true;
  }
  s.loop.cut = CutOf(command, false);
  commandLine = rio::fixed(command, kLineWidth);   // a longer substituted line is cut
  return true;
}

void EndScript(KimboState& s) {
  ScriptState& t = s.script;
  t.scriptFile.reset();
  t.fileList.reset();
  t.started.clear();
  s.compare.close_all(s);
  s.loop.ScriptMode = false;
  s.loop.CompareMode = false;
}

}  // namespace kimbo
