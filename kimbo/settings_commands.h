// SET (run-time options), SHOW (the dataset, names and settings) and OUTPUT (log file and
// console output of the analyses).
#pragma once

#include <string_view>

#include "kimbo_state.h"

namespace kimbo {

// SET <option> [argument] from the rest of line after pos.
void SetCommand(KimboState& s, std::string_view line, int& pos);
// SHOW: clears the screen and shows the last read sizes, the names and the replace setting.
void ShowCommand(KimboState& s);
// OUTPUT [option or log file name] from the rest of line after pos.
void OutputCommand(KimboState& s, std::string_view line, int& pos);

// CHANNELS: nodes of at least threshold cells of area become channel nodes, the others
// not (code 6 kept); then the sources again.
void SetChannels(KimboState& s, Dataset& d, int threshold);

}  // namespace kimbo
