// The front end's stand-ins for the system services it starts programs with: running a
// command file and waiting, starting a program on its own, and the current folder. No
// shell parses a command line and no PATH is searched: programs get argument vectors.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Runs the command file "./<name>" of the current folder and waits for it: executed
// directly when it is executable, else read by /bin/sh. Standard streams are inherited
// (flushed first). The status is the exit code, 128 plus the signal that ended it, or 127
// when it could not be started.
int RunCommandFile(std::string_view name);

// Starts program with the one argument in a session of its own, with its standard streams
// on /dev/null, and returns without waiting (no zombie is left behind). False when the
// program could not be executed.
bool StartDetached(const std::string& program, const std::string& argument);

// The current folder followed by "/"; "/" when it cannot be found.
std::string CurrentFolder();

}  // namespace shell
