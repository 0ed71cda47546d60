// Output files of the analyses: named by the next token of the command line, else by the
// first word of GenericName and the analysis's extension; created only as new files unless
// Clobber is set.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "name_checks.h"
#include "recordio.h"

namespace kimbo {

struct KimboState;

// Opens name for writing: replacing an existing file when clobber is set, else only when
// no file of that name exists. The output is written whole and takes its name only at
// CloseOutputFile, so that a failed write leaves an earlier file as it was.
bool OpenOutputFile(rio::TextWriter& out, const std::string& name, bool clobber);
// The same by the Clobber setting, after RefuseFileInUse; a file that cannot be opened
// gives the console record of before, the name and after, and the run ends with status 1,
// as after a failed write.
bool OpenOutputFile(KimboState& s, rio::TextWriter& out, const std::string& name, std::string_view before,
                    std::string_view after = {});

// What the files of an analysis need to hold anything: a dataset read, or a node inside its
// catchment too.
enum class Needs { kDataset, kCatchment };
// Refuses the outputs of an analysis of a current dataset that lacks what they need, before
// anything is written: the console line names them ("  -- No dataset: " or "  -- No
// catchment: ", the names, " not written"), and the run ends with status 1. True when refused.
bool RefuseNothingToHold(KimboState& s, std::span<const std::string> names, Needs needs);
// Refuses an analysis that only reports when no dataset is read (at start, after an INPUT
// that read none, at the start of a script entry): "  -- No dataset: ", the analysis,
// " not run", and the run ends with status 1. True when refused.
bool RefuseNoDataset(KimboState& s, std::string_view analysis);
// The console line of outputs an analysis does not write: why, the names, " not written";
// the run ends with status 1.
void ReportNotWritten(KimboState& s, std::string_view why, std::span<const std::string> names);

// Closes an output; after a failed write prints the error line and marks the run failed
// (the program then ends with status 1). True when the file was written.
bool CloseOutputFile(KimboState& s, rio::TextWriter& out);
// The same for outputs that belong together: none takes its name unless all were written.
bool CloseOutputFiles(KimboState& s, std::span<rio::TextWriter> outs);
// Ends the log file, if one is open (a record it could not take was reported then).
void CloseLogFile(KimboState& s);

}  // namespace kimbo
