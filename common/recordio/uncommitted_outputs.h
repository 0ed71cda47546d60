// The temporary files of the whole outputs not yet in place and the appends under way, held
// for the signal handler that removes the ones and cuts back the others (internal to the
// record I/O library).
#pragma once

#include <string>

#include "recordio.h"

namespace rio::detail {

// An entry for a temporary file about to be made, named before the file is made and entered
// (seen by the handler) once it is, so that entering it takes no allocation or copy; taking
// it never fails.
UncommittedEntry* take_temporary_entry();
void name_temporary(UncommittedEntry* entry, const std::string& name);
void enter_temporary(UncommittedEntry* entry);   // async-signal-safe
// Forgets it (the file was renamed into place or removed, or never made); null is ignored.
void release_temporary(UncommittedEntry*& entry);

// A file appended to in place: while armed, a signal that ends the program cuts the file
// back to the length it had before the append. Taken once per open file; never fails.
struct PendingAppend;
PendingAppend* take_pending_append();
void arm_append(PendingAppend* entry, int fd, long long from);
void disarm_append(PendingAppend* entry);
// Gives the entry back (disarmed); null is ignored.
void give_back_append(PendingAppend*& entry);

// A descriptor for a fixed name (see open_fixed_name); -1 with errno set when refused.
int open_fixed_descriptor(const std::string& path, bool append);

// Test seam: with SUITE_STOP_WHILE_PENDING (a whole output, once its temporary file is made)
// or SUITE_STOP_WHILE_APPENDING (an append, once part of it is in the file) naming the end of
// an output's name, the program stops itself (SIGSTOP) once in that state, so that a test can
// signal it there. watched: the seam is set for this name and has not stopped yet.
enum class Watch { Whole, Append };
bool watched(Watch kind, const std::string& name);
void stop_watched();

}  // namespace rio::detail
