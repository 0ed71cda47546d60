// The console as the program prints it, held where the signal handler can still put it out
// (internal to the record I/O library; the programs use install_program_signals and
// flush_console).
#pragma once

#include "recordio.h"

namespace rio::detail {

// Makes standard output a stream over the held console: once by the first call, later
// calls only change how it goes out. False (standard output left as it was, line by line)
// when no such stream can be made.
bool hold_console(ConsoleOutput output);

// Puts out what the console holds and has not sent, in pieces the console takes at once,
// from the process that holds it only, and once. Async-signal-safe; the caller holds
// SIGPIPE off.
void put_out_held_console();

}  // namespace rio::detail
