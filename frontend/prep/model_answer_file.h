// The model's answer file "landrixkb.input": the answers the model asks for, in its order,
// for the prepared run.
#pragma once

namespace prep {

// The one output channel of the answer files and the starting files; console lines about
// write errors name it.
inline constexpr int AnswerFileUnit = 100;

inline constexpr const char* kModelAnswerFile = "landrixkb.input";

// Writes the restart and boundary names, the output times, name and start time, every
// parameter the pages show, and the closing answers; nx and ny become Domain_X and Domain_Y.
// False, after a console line, when the file could not be written: an earlier one stays.
bool CreateLandrixInput(int& nx, int& ny);

}  // namespace prep
