// The fixed limits of streamweb's depression handling; reaching one ends the program with
// the limit's return code as exit status.
#pragma once

namespace streamweb {

inline constexpr int kLabelLimit = 5000;          // a 5000th pit label: return code 99
inline constexpr int kEquivalenceLimit = 20;      // more equivalences for one label: 222
inline constexpr int kPassTableLimit = 2000;      // no free pass-table entry: 72

inline constexpr int kReturnLabels = 99;
inline constexpr int kReturnEquivalences = 222;
inline constexpr int kReturnPassTable = 72;

struct LimitReached {
  int returnCode = 0;
};

}  // namespace streamweb
