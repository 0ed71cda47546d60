#include "scripts.h"

#include <algorithm>
#include <optional>

#include "cmdtext.h"
#include "dataset_input.h"
#include "file_identity.h"
#include "name_checks.h"
#include "text_columns.h"

namespace kimbo {
namespace {

// True when path names the same file as a script started since the prompt.
bool StartedBefore(const ScriptState& t, const std::string& path) {
  for (const std::string& other : t.started)
    if (other == path || rio::same_file(other, path)) return true;
  return false;
}

// The name an entry goes by: its listed name, or the script's for a script without "@".
std::string EntryName(const ScriptState& t) {
  return t.passName.empty() ? std::string(rio::trim_right(t.ScriptName)) : t.passName;
}

// The entry that just ran: named on the console when it failed.
void ClosePass(KimboState& s) {
  ScriptState& t = s.script;
  if (!t.passOpen) return;
  t.passOpen = false;
  if (!t.passFailed && s.FailedWrites == t.passWrites) return;
  t.failedNames.push_back(EntryName(t));
  t.entriesFailed = true;
  s.console.line(
      rio::FreeRecord().text("  -- ERROR -- Script entry failed: ").text(rio::visible_name(t.failedNames.back())).str());
}

// The end of a script's entries: how many failed, and which.
void ReportEntries(KimboState& s) {
  ScriptState& t = s.script;
  ClosePass(s);
  if (!t.failedNames.empty()) {
    s.console.line(rio::FreeRecord()
                       .text("  -- ERROR -- Script entries failed: " + std::to_string(t.failedNames.size()) + " of " +
                             std::to_string(t.entries))
                       .str());
    for (const std::string& name : t.failedNames)
      s.console.line(rio::FreeRecord().text("     ").text(rio::visible_name(name)).str());
  }
  t.failedNames.clear();
  t.entries = 0;
  t.outputs.clear();
}

// The files of a script about to start, opened before anything changes.
struct ScriptFiles {
  std::string scriptName, listName, scriptPath, listPath;
  std::unique_ptr<rio::LineSource> script, list;
};

// Steps common to SCRIPT and COMPARE that only look: the names and both files; nullopt
// when a name is missing or refused, or a file is a folder or cannot be opened (the running
// script, if any, then goes on unchanged).
std::optional<ScriptFiles> OpenScriptFiles(KimboState& s, std::string_view line, int& pos) {
  const std::optional<std::string> scriptName = TakeName(s, line, pos, NameUse::kRead);
  if (!scriptName) return std::nullopt;
  if (scriptName->empty()) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Name for script file required").str());
    return std::nullopt;
  }
  const std::optional<std::string> listName = TakeName(s, line, pos, NameUse::kRead);
  if (!listName) return std::nullopt;
  if (listName->empty()) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Name for file list required").str());
    return std::nullopt;
  }
  ScriptFiles f{*scriptName, *listName, rio::resolve_path(*scriptName), rio::resolve_path(*listName), nullptr, nullptr};
  if (RefuseFolder(s, "Script file", *scriptName)) return std::nullopt;
  f.script = rio::LineSource::open_file(f.scriptPath);
  if (!f.script) {
    s.console.line(rio::FreeRecord().text("  -- ERROR opening script file ").text(*scriptName).str());
    return std::nullopt;
  }
  if (!(s.loop.ScriptMode || s.loop.CompareMode)) s.script.started.clear();
  if (StartedBefore(s.script, f.scriptPath)) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Script file already running ").text(*scriptName).str());
    return std::nullopt;
  }
  if (RefuseFolder(s, "File list", *listName)) return std::nullopt;
  f.list = rio::LineSource::open_file(f.listPath);
  if (!f.list) {
    s.console.line(rio::FreeRecord().text("  -- ERROR opening file list file ").text(*listName).str());
    return std::nullopt;
  }
  return f;
}

// The script takes over from the prompt, or from the script it replaces.
void StartScript(KimboState& s, ScriptFiles&& f) {
  ScriptState& t = s.script;
  if (s.loop.ScriptMode || s.loop.CompareMode) ReportEntries(s);   // the script it replaces
  t.started.push_back(f.scriptPath);
  t.ScriptName = NameField(f.scriptName);
  t.FileListName = NameField(f.listName);
  t.scriptPath = f.scriptPath;
  t.listPath = f.listPath;
  t.ScriptLines.clear();
  t.usesNames = false;
  std::string text;
  while (t.ScriptLineCount() < MaxScriptLines && f.script->read_line(text) == rio::Status::Ok) {
    // Kept whole: a name that runs past column 80 is refused where it is read, never cut.
    t.ScriptLines.push_back(rio::fixed(text, std::max(text.size(), static_cast<std::size_t>(kLineWidth))));
    const std::string& kept = t.ScriptLines.back();
    const int last = cmdtext::LastNonBlank(kept, static_cast<int>(CharacterBytes(kept, kLineWidth)));
    if (kept.find('@') < static_cast<std::size_t>(last)) t.usesNames = true;
  }
  t.scriptFile = std::move(f.script);
  t.fileList = std::move(f.list);
  t.ScriptLineIndex = 1;
  t.NeedNextName = true;
  t.passMade = false;
}

// The next name of the file list; false at its end or at a line whose first five
// characters are blank.
bool ReadListName(ScriptState& t) {
  t.CurrentListName.assign(kLineWidth, ' ');
  std::string name;
  if (t.fileList->read_line(name) != rio::Status::Ok) return false;
  // Kept whole: a name longer than the field is refused where it is used, never cut.
  t.CurrentListName = rio::fixed(name, std::max(name.size(), static_cast<std::size_t>(kLineWidth)));
  return t.CurrentListName.find_first_not_of(' ') < 5;
}

// A SCRIPT or COMPARE that does not start fails the session (in a script, the entry of
// its line), so that a batch checking the status catches a mistyped name.
void NotStarted(KimboState& s) { ++s.FailedWrites; }

}  // namespace

void OpenScript(KimboState& s, std::string_view line, int& pos) {
  std::optional<ScriptFiles> files = OpenScriptFiles(s, line, pos);
  if (!files) return NotStarted(s);
  StartScript(s, std::move(*files));
  s.loop.ScriptMode = true;
}

void OpenCompareScript(KimboState& s, std::string_view line, int& pos) {
  // A COMPARE that cannot start reads no reference: the dataset and its names stay.
  std::optional<ScriptFiles> files = OpenScriptFiles(s, line, pos);
  if (!files) return NotStarted(s);
  int after = pos;
  if (NameAt(s.loop.cut, line, after).name.empty()) {
    s.console.line(rio::FreeRecord().text("  -- ERROR -- Name for reference file required").str());
    return NotStarted(s);
  }
  // The reference replaces the grid size, cell centres and outlets that both datasets share,
  // and its name becomes the one outputs take: the current dataset cannot be analysed as
  // itself after it, whether the reference is read or not.
  ForgetDataset(s, s.current);
  bool done = false;
  InputCommand(s, line, pos, s.reference, done);
  if (!done) {
    // No comparison without its reference: the script does not run, and the session (in a
    // script, the entry) fails, as after a failed INPUT.
    s.console.line(rio::FreeRecord().text("  -- No reference dataset: COMPARE ").text(files->scriptName).text(" not run").str());
    NotStarted(s);
    if (s.loop.ScriptMode || s.loop.CompareMode) SkipScriptEntry(s);
    return;
  }
  s.out.log(rio::FreeRecord().text("  -- LAST INPUT file was ").text(s.LastInputName).str());
  StartScript(s, std::move(*files));
  s.loop.CompareMode = true;
}

bool NextScriptLine(KimboState& s, std::string& commandLine) {
  ScriptState& t = s.script;
  // Nothing would ever end a script without lines, or one that reads no names.
  if (t.ScriptLineCount() == 0 || (t.passMade && !t.usesNames)) {
    EndScript(s);
    return false;
  }
  if (t.ScriptLineIndex == 1) {
    ClosePass(s);
    // Each pass is the entry of one listed name, read before its first line runs: the
    // lines before the "@" belong to it, and none runs once the list has ended.
    if (t.usesNames && t.NeedNextName) {
      if (!ReadListName(t)) {
        EndScript(s);
        return false;
      }
      t.NeedNextName = false;
    }
    // Each entry starts without a dataset: a line before its INPUT has none to act on,
    // never the entry before's under this entry's name.
    ForgetDataset(s, s.current);
    t.passOpen = true;
    t.passFailed = false;
    t.passWrites = s.FailedWrites;
    t.passName = t.usesNames ? std::string(rio::trim_left(rio::trim_right(t.CurrentListName))) : std::string();
    ++t.entries;
  }
  const std::string& text = t.ScriptLines[static_cast<std::size_t>(t.ScriptLineIndex - 1)];
  const int last = cmdtext::LastNonBlank(text, static_cast<int>(text.size()));
  const std::size_t at = text.find('@');
  std::string command;
  std::pair<int, int> listed{0, 0};   // columns of the listed name in the command
  if (at >= std::min(static_cast<std::size_t>(last), CharacterBytes(text, kLineWidth))) {
    command = text;
  } else {
    // The name alone, without the blank that filepick puts before it, so that text glued
    // to the "@" (a folder before it, an extension after it) forms one name with it.
    const std::string_view name = t.passName;
    command = text.substr(0, at) + std::string(name) + text.substr(at + 1, static_cast<std::size_t>(last) - at - 1);
    listed.first = static_cast<int>(at) + 1;
    listed.second = static_cast<int>(at + name.size());
  }
  if (++t.ScriptLineIndex > t.ScriptLineCount()) {
    t.ScriptLineIndex = 1;
    t.NeedNextName = true;
    t.passMade = true;
  }
  s.loop.cut = CutOf(command, false);
  s.loop.cut.listedFirst = listed.first;
  s.loop.cut.listedLast = listed.second;
  commandLine = CharacterField(command, kLineWidth);   // a longer substituted line is cut
  return true;
}

void SkipScriptEntry(KimboState& s) {
  ScriptState& t = s.script;
  t.passFailed = true;
  t.ScriptLineIndex = 1;
  t.NeedNextName = true;
  t.passMade = true;
}

void NoteEntryOutput(KimboState& s, const std::string& name) {
  ScriptState& t = s.script;
  if (t.passOpen) t.outputs.push_back({rio::resolve_path(name), t.entries, EntryName(t)});
}

bool RefuseEarlierEntryOutput(KimboState& s, const std::string& name) {
  const ScriptState& t = s.script;
  if (!t.passOpen) return false;
  for (const ScriptState::EntryOutput& o : t.outputs) {
    if (o.entry == t.entries || !rio::same_file(name, o.path)) continue;
    s.console.line(rio::FreeRecord()
                       .text("  -- ERROR -- ")
                       .text(name)
                       .text(" was written by the script entry ")
                       .text(rio::visible_name(o.name))
                       .text(": not replaced by the entry ")
                       .text(rio::visible_name(EntryName(t)))
                       .str());
    ++s.FailedWrites;
    return true;
  }
  return false;
}

void EndScript(KimboState& s) {
  ScriptState& t = s.script;
  ReportEntries(s);
  t.passName.clear();
  t.scriptFile.reset();
  t.fileList.reset();
  t.started.clear();
  s.compare.close_all(s);
  s.loop.ScriptMode = false;
  s.loop.CompareMode = false;
}

}  // namespace kimbo
