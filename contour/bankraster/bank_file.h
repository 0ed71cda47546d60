// The thinned contour-bank file as bankraster reads it: per bank a header record, format
// (A7,I10) (a label, not used, and the point count), then that many free-form x, y, z
// reads. The end of the file ends the reading; a bank cut short by it is dropped.
#pragma once

#include <string>
#include <vector>

#include "bankraster_console.h"

namespace bankraster {

struct Bank {
  std::vector<double> x, y, z;   // metres, in file order
  int count() const { return static_cast<int>(x.size()); }
};
using BankStore = std::vector<Bank>;

// Reads the whole file, any number of banks (banksieve writes one per run of a bank inside
// its window); a malformed record or more than kMaxBankPoints points in a bank end the
// program with a message.
BankStore ReadThinnedBanks(Console& con, const std::string& path);

}  // namespace bankraster
