// Ending the program from anywhere: the entry point catches this and returns its status
// after every open file has been closed by its owner's destructor.
#pragma once

namespace kimbo {

struct ProgramEnd {
  int status = 0;
};

// An end caused by an error (bad file, a limit exceeded).
[[noreturn]] inline void EndAfterError() { throw ProgramEnd{1}; }

}  // namespace kimbo
