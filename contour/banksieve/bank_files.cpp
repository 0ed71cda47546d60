/*
 * Writes and reads bank files. The writers build a header from the label in 7 columns and the
 * count in the next 9, and a point record from one PutWideF field per coordinate. WriteBankRecords
 * sends the header and then the points to a TextWriter. BankFileReader reads the window record and
 * then one bank per ReadBank call, counts the banks against max_banks_, and sets error_ on any
 * failure.
 */
#include "bank_files.h"

#include <cmath>

#include "wide_field.h"

namespace banksieve {

namespace {

bool Finite(const BankPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

std::string BankHeaderRecord(std::string_view label, int count) {
  std::string r = rio::fixed(label, kLabelWidth);
  rio::put_I(r, count, 9);
  return r;
}

std::string BankPointRecord(const BankPoint& p, const PointLayout& layout) {
  std::string r;
  PutWideF(r, p.x, layout.x_width, layout.x_decimals);
  // A field with no blank in front of its digits would run into the one before it.
  const auto next = [&r](double v, int w, int d) {
    std::string field;
    PutWideF(field, v, w, d);
    // For example, 12345678.9 in F12.3 fills all 12 columns, so a blank is put in front to keep
    // the record readable in free form.
    if (field.empty() || field.front() != ' ') r.push_back(' ');
    r.append(field);
  };
  next(p.y, layout.y_width, layout.y_decimals);
  next(p.z, layout.z_width, layout.z_decimals);
  return r;
}

void WriteBankRecords(rio::TextWriter& out, std::string_view label, std::span<const BankPoint> points,
                      const PointLayout& layout) {
  out.line(BankHeaderRecord(label, static_cast<int>(points.size())));
  for (const BankPoint& p : points) out.line(BankPointRecord(p, layout));
}

BankFileReader::Next BankFileReader::Fail(const std::string& problem) {
  const rio::LineSource& src = reader_.source();
  // Messages take the form "name, line N: problem".
  error_ = src.name() + ", line " + std::to_string(src.line_number()) + ": " + problem;
  return Next::Failed;
}

bool BankFileReader::ReadWindow(BankWindow& w) {
  const rio::Status st = reader_.read(w.top, w.bottom, w.right, w.left);
  if (st != rio::Status::Ok) {
    error_ = reader_.error_text() + " (the window record: top, bottom, right, left)";
    return false;
  }
  // A NaN or an infinity can be read as a number, so it is refused here.
  if (std::isfinite(w.top) && std::isfinite(w.bottom) && std::isfinite(w.right) && std::isfinite(w.left)) return true;
  Fail("a value of the window record (top, bottom, right, left) is not a finite number");
  return false;
}

BankFileReader::Next BankFileReader::ReadBank(ContourBank& bank) {
  const rio::Status st = reader_.read_line(line_);
  // Meeting the end of the file where a header is due is the normal end of the banks, not an
  // error.
  if (st == rio::Status::End) return Next::End;
  if (st != rio::Status::Ok) {
    error_ = reader_.error_text();
    return Next::Failed;
  }
  const std::optional<long long> count = rio::parse_I_field(rio::column(line_, kLabelWidth + 1, 9));
  if (!count) return Fail("the point count in columns 8-16 of the bank header is not an integer");
  if (*count < 0) return Fail("a negative point count in the bank header");
  if (*count > kMaxBankPoints) return Fail("more than 200 points in a bank");
  // The limit is checked before counting, so with the default of 2000 the 2001st header fails.
  if (banks_ == max_banks_) return Fail("more than " + std::to_string(max_banks_) + " banks");
  ++banks_;
  bank.label = rio::column(line_, 1, kLabelWidth);
  // A count of 0 leaves the bank empty, and the next call reads the next header.
  bank.points.resize(static_cast<std::size_t>(*count));
  for (BankPoint& p : bank.points) {
    const rio::Status ps = reader_.read(p.x, p.y, p.z);
    // Unlike at a header, meeting the end of the file inside the points is a failure.
    if (ps == rio::Status::End) {
      error_ = reader_.error_text() + ": the file ends inside the points of bank " + std::to_string(banks_);
      return Next::Failed;
    }
    if (ps != rio::Status::Ok) {
      error_ = reader_.error_text() + " (a point of bank " + std::to_string(banks_) + ")";
      return Next::Failed;
    }
    if (!Finite(p)) return Fail("a value of a point of bank " + std::to_string(banks_) + " is not a finite number");
  }
  return Next::Bank;
}

}  // namespace banksieve
