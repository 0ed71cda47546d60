// The one limit of streamweb's depression handling: pit labels are 16-bit values, as the
// basin label file "mas.bin" holds them. Reaching it ends the program with the limit's
// return code as exit status, after a line that says what to do.
#pragma once

namespace streamweb {

inline constexpr int kMostPitLabels = 32767;   // a 32768th pit label: return code 99
inline constexpr int kReturnLabels = 99;

struct LimitReached {
  int returnCode = 0;
  const char* message = "";
};

inline constexpr const char* kTooManyPitLabels =
    " -- More than 32767 pit labels (an undrained cell takes a new one where no undrained cell west of it or"
    " in the row above has one): the 16-bit basin labels of mas.bin hold no more;"
    " use a coarser grid or a smaller area";

}  // namespace streamweb
