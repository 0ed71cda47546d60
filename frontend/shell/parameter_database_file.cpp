#include "parameter_database_file.h"

#include <algorithm>
#include <vector>

#include "recordio.h"

namespace shell {

namespace {

constexpr std::size_t kIntegerOffset = 32;
constexpr std::size_t kRealOffset = 112;
constexpr std::size_t kHeaderTextOffset = 4;

void PutText(std::vector<std::uint8_t>& b, std::string_view text) {
  const std::string padded = SetName(text);
  b.insert(b.end(), padded.begin(), padded.end());
}
std::string GetText(const DatabaseRecord& r, std::size_t at) {
  return std::string(r.begin() + static_cast<std::ptrdiff_t>(at),
                     r.begin() + static_cast<std::ptrdiff_t>(at + kSetNameWidth));
}
// The encoded fields, zero bytes after them.
DatabaseRecord Filled(const std::vector<std::uint8_t>& b) {
  DatabaseRecord r{};
  std::copy(b.begin(), b.end(), r.begin());
  return r;
}

}  // namespace

std::string SetName(std::string_view name) {
  std::string s(name.substr(0, kSetNameWidth));
  s.resize(kSetNameWidth, ' ');
  return s;
}

DatabaseRecord PackHeaderRecord(int count) {
  std::vector<std::uint8_t> b;
  rio::put_i32le(b, count);
  PutText(b, kDatabaseHeaderText);
  return Filled(b);
}

bool UnpackHeaderRecord(const DatabaseRecord& record, int& count) {
  count = rio::get_i32le(record, 0);
  return GetText(record, kHeaderTextOffset) == SetName(kDatabaseHeaderText);
}

DatabaseRecord PackSetRecord(const DatabaseSet& set) {
  std::vector<std::uint8_t> b;
  PutText(b, set.name);
  for (std::int32_t v : set.integers) rio::put_i32le(b, v);
  for (double v : set.reals) rio::put_f64le(b, v);
  return Filled(b);
}

DatabaseSet UnpackSetRecord(const DatabaseRecord& record) {
  DatabaseSet set;
  set.name = GetText(record, 0);
  for (std::size_t i = 0; i < set.integers.size(); ++i) set.integers[i] = rio::get_i32le(record, kIntegerOffset + 4 * i);
  for (std::size_t i = 0; i < set.reals.size(); ++i) set.reals[i] = rio::get_f64le(record, kRealOffset + 8 * i);
  return set;
}

bool DatabaseFile::Open(const std::string& path) {
  Close();
  stream_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  return stream_.is_open();
}

void DatabaseFile::Close() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
}

std::uintmax_t DatabaseFile::RecordCount() {
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  return end < 0 ? 0 : static_cast<std::uintmax_t>(end) / kDatabaseRecordBytes;
}

bool DatabaseFile::Read(int record, DatabaseRecord& bytes) {
  if (record < 1) return false;
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(record - 1) * static_cast<std::streamoff>(kDatabaseRecordBytes));
  stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<std::size_t>(stream_.gcount()) == bytes.size();
}

bool DatabaseFile::Write(int record, const DatabaseRecord& bytes) {
  if (record < 1) return false;
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(record - 1) * static_cast<std::streamoff>(kDatabaseRecordBytes));
  stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  stream_.flush();
  return static_cast<bool>(stream_);
}

}  // namespace shell
