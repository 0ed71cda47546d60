/*
 * Reads the thinned contour-bank file bank by bank: a header whose ten columns from column 8 hold
 * the point count, then that many free-form x, y, z triples. End of file before a header ends the
 * read, and end of file inside a bank returns the earlier banks without it. A malformed record, a
 * non-finite coordinate or a count above kMaxBankPoints ends the run through Console::fail.
 */
#include "bank_file.h"

#include <cmath>
#include <memory>

#include "gridsize1.h"

namespace bankraster {

namespace {

// Gives the source's current line number, so the message points at the record that failed.
[[noreturn]] void Malformed(Console& con, const rio::LineSource& src) {
  con.fail(rio::FreeRecord().text(" -- Error reading the THINNED CONTOUR BANK file at line").i(src.line_number()));
}

}  // namespace

BankStore ReadThinnedBanks(Console& con, const std::string& path) {
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(path);
  if (!src) con.fail(" -- Unable TO OPEN the THINNED CONTOUR BANK file");
  rio::ListReader in(*src);
  BankStore banks;
  std::string header;
  for (;;) {
    rio::Status st = in.read_line(header);
    if (st == rio::Status::End) break;
    if (st == rio::Status::Error) Malformed(con, *src);
    const std::optional<long long> count = rio::parse_I_field(rio::column(header, 8, 10));
    if (!count) Malformed(con, *src);
    // The bank is named by its position, banks.size() + 1: after three banks have been read, the
    // message names bank 4.
    if (*count > kMaxBankPoints)
      con.fail(rio::FreeRecord()
                   .text(" -- Contour bank")
                   .i(static_cast<long long>(banks.size()) + 1)
                   .text("holds")
                   .i(*count)
                   .text("points: at most")
                   .i(kMaxBankPoints));
    Bank bank;
    for (long long n = 0; n < *count; ++n) {
      double x = 0.0, y = 0.0, z = 0.0;
      st = in.read(x, y, z);
      if (st == rio::Status::End) return banks;
      if (st == rio::Status::Error || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) Malformed(con, *src);
      bank.x.push_back(x);
      bank.y.push_back(y);
      bank.z.push_back(z);
    }
    banks.push_back(std::move(bank));
  }
  return banks;
}

}  // namespace bankraster
