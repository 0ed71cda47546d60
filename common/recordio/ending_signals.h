// The signals that stop a program from outside (Ctrl-C, Ctrl-\, kill, a closed terminal, a
// reader gone from the pipe the program writes to, as when a pager quits): each removes the
// outputs not yet in place before the program ends.
#pragma once

#include <csignal>

namespace rio {

inline constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};

}  // namespace rio
