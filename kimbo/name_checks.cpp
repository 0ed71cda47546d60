/*
 * Screens the file names given on command lines and the files about to be written. TakeName takes
 * the next name and refuses one the 80-column line cut or one holding a control character;
 * TakeOutputName adds the default built from the generic name and an extension. RefuseFileInUse
 * compares by file identity against every file the session reads or writes, then against earlier
 * script entries, and RefuseFolder turns away folders given as files to read.
 */
#include "name_checks.h"

#include "file_identity.h"
#include "kimbo_state.h"
#include "scripts.h"

namespace kimbo {

std::optional<std::string> TakeName(KimboState& s, std::string_view line, int& pos, NameUse use) {
  const LineName n = NameAt(s.loop.cut, line, pos);
  const bool control = rio::has_control_character(n.name);
  // Only a name that passes both checks is returned; an empty one means the line held no further
  // name.
  if (!control && !n.cut) return n.name;
  // A name that is both cut and holding a control character gets only the control-character
  // message.
  if (control)
    s.console.line(rio::FreeRecord()
                       .text("  -- ERROR -- File name holding a control character: ")
                       .text(rio::visible_name(n.name))
                       .str());
  else
    ReportCutName(s.console, n.name);
  // Only refused names of files to be written count against the run's exit status.
  if (use == NameUse::kWritten) ++s.FailedWrites;
  return std::nullopt;
}

std::string DefaultOutputName(std::string_view genericName, std::string_view extension) {
  const int end = cmdtext::LastNonBlank(genericName, static_cast<int>(genericName.size()));
  // The name is cut after its last non-blank and its leading blanks are dropped: "  run1   " with
  // ".lnk" gives "run1.lnk".
  return std::string(rio::trim_left(genericName.substr(0, static_cast<std::size_t>(end)))) + std::string(extension);
}

std::optional<std::string> TakeOutputName(KimboState& s, std::string_view line, int& pos, std::string_view extension,
                                          bool* defaulted) {
  std::optional<std::string> name = TakeName(s, line, pos, NameUse::kWritten);
  if (!name) return name;
  if (defaulted) *defaulted = name->empty();
  if (name->empty()) *name = DefaultOutputName(s.GenericName, extension);
  return name;
}

bool RefuseFileInUse(KimboState& s, const std::string& name) {
  struct InUse {
    std::string_view what;
    std::string_view file;
  };
  std::vector<InUse> files;
  // The log counts only while it is open, and the running script and its list only when a file
  // list runs.
  if (s.out.log_open()) files.push_back({"the open log file", s.out.log_name()});
  files.push_back({"the input file", s.filesRead.input});
  files.push_back({"the boundary file", s.filesRead.boundary});
  files.push_back({"the reference file", s.filesRead.reference});
  files.push_back({"the reference boundary file", s.filesRead.referenceBoundary});
  if (s.script.fileList) {
    files.push_back({"the running script", s.script.scriptPath});
    files.push_back({"the file list", s.script.listPath});
  }
  for (const CompareFile& f : s.compare.files)
    if (f.file.is_open()) files.push_back({"the comparison file", f.file.name()});
  for (const InUse& f : files) {
    if (!rio::same_file(std::string(name), std::string(f.file))) continue;
    s.console.line(
        rio::FreeRecord().text("  -- ERROR -- ").text(name).text(" is ").text(f.what).text(" ").text(f.file).text(": not written").str());
    ++s.FailedWrites;
    return true;
  }
  // Reached only when no session file matched the name.
  return RefuseEarlierEntryOutput(s, name);
}

bool RefuseFolder(KimboState& s, std::string_view what, const std::string& name) {
  if (!rio::is_folder(name)) return false;
  s.console.line(
      rio::FreeRecord().text("  -- ERROR -- ").text(what).text(" ").text(name).text(" is a folder, not a file").str());
  return true;
}

}  // namespace kimbo
