// SCRIPT and COMPARE: a script of commands run once for each name of a file list, "@" in a
// line standing for the current name; COMPARE also reads a reference dataset and switches
// ANALYSE into comparison mode.
#pragma once

#include <string>
#include <string_view>

#include "kimbo_state.h"

namespace kimbo {

// SCRIPT <script file> <file list>.
void OpenScript(KimboState& s, std::string_view line, int& pos);
// COMPARE <script file> <file list> <reference restart file>: the reference is read only
// once both files are open, and the script runs only when it was read (the current dataset
// is gone either way); a reference that reads no dataset fails the session (in a script,
// the entry).
void OpenCompareScript(KimboState& s, std::string_view line, int& pos);

// The next command line of the running script into commandLine (80 characters); false when
// the script ended instead (list exhausted or a blank list line, a script without lines,
// or a pass through a script that names no file).
bool NextScriptLine(KimboState& s, std::string& commandLine);

// The entry running failed (its INPUT read no dataset): the rest of its lines are skipped,
// and the script goes on with the next name.
void SkipScriptEntry(KimboState& s);

// An output the running entry wrote: no later entry of the script may replace it.
void NoteEntryOutput(KimboState& s, const std::string& name);
// Refuses (whatever CLOBBER says) an output that an earlier entry of the running script
// wrote, naming both entries; the run fails.
bool RefuseEarlierEntryOutput(KimboState& s, const std::string& name);

// Closes the script, the file list and the comparison files; back to the prompt.
void EndScript(KimboState& s);

}  // namespace kimbo
