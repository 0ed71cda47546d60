// The program's entry, prompt and command loop.
#pragma once

#include "kimbo_console.h"
#include "kimbo_state.h"

namespace kimbo {

// Prints the banner, runs the command loop and returns the exit status: 0 after EXIT, QUIT
// or the end of console input, non-zero after an error that ended the program.
int StatsMain(Console& console);

// Runs commands until EXIT, QUIT or the end of console input.
void CommandLoop(KimboState& s);

// " KIMBO >" without a line end.
void ShowPrompt(Console& console);

}  // namespace kimbo
