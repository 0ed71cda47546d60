// Where the parameter edits end on a blank line, and the start answer, what may follow.
#pragma once

#include <string>

namespace landrix {

// The blank line just read ended the edits. From a file only the start answer and one
// closing answer can follow it: more lines mean the blank line stands where an edit was
// meant, and the run would start on values the answers go on to change, so it ends before
// it writes, naming the blank line and what the lines after it would be read as. So does a
// start answer 1 followed by a number other than 0, which reads as the RunTime edit it was
// meant to be, and a start answer 0 followed by a second round of edits. Typed answers are
// read as they come.
void RequireAnswersEndAfterBlankLine();

// The start answer just read starts the run. From a file only one closing answer and blank
// lines can follow it: a line after them would never be read, so the run ends before it
// writes, naming the start answer and that line.
void RequireAnswersEndAfterStartAnswer();

// A parameter as the editor's messages name it.
std::string EditedParameterName(int n);

}  // namespace landrix
