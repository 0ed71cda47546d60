/*
 * Reads the header records of a binary restart file. The first record must begin with "LAND" or
 * "VORN". The version is parsed from 14 characters of the second record, and the third record is
 * consumed so the reader sits at the body. A file without either word returns kVersionUnmarked,
 * with the reader just past its first record.
 */
#include "rst3_header.h"

#include <string>
#include <vector>

#include "restart_upgrades.h"

namespace landrix {

RST3Header ParseRST3Header(rio::BinaryRecordReader& in) {
  RST3Header h;
  std::vector<std::uint8_t> rec;
  // False after setting the failure: End at the end of the file, Error on a short record.
  auto next = [&](std::size_t need, std::string_view what) {
    const rio::Status st = in.next(rec);
    if (st == rio::Status::Ok && rec.size() >= need) return true;
    h.status = st == rio::Status::End ? rio::Status::End : rio::Status::Error;
    h.failedRead = what;
    return false;
  };
  if (!next(4, "Reading the first record of an RST3 file")) return h;
  // Only the first 4 bytes are compared, so a longer record that starts with the word is accepted.
  const std::string_view word(reinterpret_cast<const char*>(rec.data()), 4);
  if (word != "LAND" && word != "VORN") {
    h.version = kVersionUnmarked;
    return h;
  }
  if (!next(16, "Reading the version record of an RST3 file")) return h;
  // next(16) has guaranteed 16 bytes, so the text from offset 2 through offset 15 lies inside the
  // record.
  const std::string text(reinterpret_cast<const char*>(rec.data()) + 2, 14);
  float version = 0.0f;
  if (rio::read_from_line(text, version) != rio::Status::Ok) {
    h.status = rio::Status::Error;
    h.failedRead = "Reading the version of an RST3 file";
    return h;
  }
  h.version = double(version);
  // The result is not tested here; a short or missing record still sets status and failedRead
  // through next.
  next(4, "Reading the header record of an RST3 file");
  return h;
}

}  // namespace landrix
