// Where the parameter edits end on a blank line, what may follow it.
#pragma once

namespace landrix {

// The blank line just read ended the edits. From a file only the start answer and one
// closing answer can follow it: more lines mean the blank line stands where an edit was
// meant, and the run would start on values the answers go on to change, so it ends before
// it writes, naming the blank line and where the answers go astray. Typed answers are
// read as they come.
void RequireAnswersEndAfterBlankLine();

}  // namespace landrix
