// Modes the pages offer whose model file no page offers: the Monte-Carlo input file of
// ModeMCarlo 2 and the control file of RunTime -3 and -4. The run takes such a file's name
// from the restart it starts from (a gridded input's starting file names none), and the
// model ends at its start without it.
#pragma once

#include <string>

namespace prep {

// Why the run the current parameters set up would end at its start for want of such a file
// (the starting file names none, or the file it names is not there); empty when it would not.
std::string ModeFileRefusal();

}  // namespace prep
