// The contour-bank files in the bank layout. Every bank is a header record, the label in
// columns 1-7 and the point count as an integer in columns 8-16 (further columns are not
// read), followed by its points:
//   contour-bank file (input): a window record first (top, bottom, right, left in free
//     form), then the banks with their points read in free form, x y z, a point may run
//     over several lines;
//   thinned bank file: no window; points x F12.3, y F12.3, z F10.3 (read back here with
//     the points in free form; bankraster reads the same file);
//   "sloop.dxf": the loop report, in spite of its name text in this layout with points
//     x F15.4, y F15.4, z F10.4.
// The end of the file met where a header is due ends the banks. Written fields never show
// asterisks: a value too wide for its field takes the room it needs; a field that would
// touch the one before it gets a blank in front.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "contour_bank.h"
#include "recordio.h"

namespace banksieve {

struct PointLayout {
  int x_width, x_decimals;
  int y_width, y_decimals;
  int z_width, z_decimals;
};
inline constexpr PointLayout kThinnedPoints{12, 3, 12, 3, 10, 3};
inline constexpr PointLayout kLoopPoints{15, 4, 15, 4, 10, 4};

// The header record: label A7, count I9.
std::string BankHeaderRecord(std::string_view label, int count);
// One point record in the given layout. A field that fills its width (or had to grow) is
// set off from the field before it by a blank, so that the record still reads in free form.
std::string BankPointRecord(const BankPoint& p, const PointLayout& layout);
// A header and the point records of a bank.
void WriteBankRecords(rio::TextWriter& out, std::string_view label, std::span<const BankPoint> points,
                      const PointLayout& layout);

// Reads a bank file from its first line. Limits: max_banks banks, 200 points per bank; a
// count of 0 is an empty bank. The thinned bank file may hold more groups than the input
// had banks (a kept bank cut by the window gives one group per run).
class BankFileReader {
 public:
  explicit BankFileReader(rio::LineSource& source, int max_banks = kMaxBanks)
      : reader_(source), max_banks_(max_banks) {}

  // The window record of the contour-bank file; false with error() set.
  bool ReadWindow(BankWindow& window);

  enum class Next { Bank, End, Failed };
  // The next bank: End when the file ends where a header is due; Failed with error() set on
  // an unreadable header or point, a count out of bounds, a bank over the limit, or the end of
  // the file inside a bank's points.
  Next ReadBank(ContourBank& bank);

  // What went wrong, naming the file and the line.
  const std::string& error() const { return error_; }

 private:
  Next Fail(const std::string& problem);

  rio::ListReader reader_;
  std::string line_;
  std::string error_;
  int max_banks_;
  int banks_ = 0;
};

}  // namespace banksieve
