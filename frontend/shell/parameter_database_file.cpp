/*
 * Encodes the header and parameter sets as fixed 512-byte records and implements DatabaseFile.
 * Reads go straight to the stream until the first Write. That Write loads the whole file into
 * image_, and from then on reads, writes and RecordCount all use the image. Commit writes the
 * image under the file's path through a whole-file durable replace, then reopens the path. Close,
 * or a Commit, discards the image.
 */
#include "parameter_database_file.h"

#include <algorithm>
#include <vector>

#include "recordio.h"

namespace shell {

namespace {

// Set layout: name in bytes 0-31, 20 four-byte integers in 32-111, 50 eight-byte reals in 112-511,
// exactly filling the 512 bytes.
constexpr std::size_t kIntegerOffset = 32;
constexpr std::size_t kRealOffset = 112;
// The header's count takes bytes 0-3, and its 32-character text follows at byte 4.
constexpr std::size_t kHeaderTextOffset = 4;

void PutText(std::vector<std::uint8_t>& b, std::string_view text) {
  const std::string padded = SetName(text);
  b.insert(b.end(), padded.begin(), padded.end());
}
// The 32 bytes are returned as stored, padding included.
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

// "AB" becomes "AB" followed by 30 blanks; names longer than 32 are cut.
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
  // count is set even when the text does not match, so callers must check the result before using
  // it.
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
  // Opening for in|out without truncation fails when the file does not exist.
  stream_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (stream_.is_open()) path_ = path;
  return stream_.is_open();
}

void DatabaseFile::Close() {
  if (stream_.is_open()) stream_.close();
  // Clears error flags so a later Open or seek starts fresh.
  stream_.clear();
  image_.clear();
  pending_ = false;
}

std::uintmax_t DatabaseFile::RecordCount() {
  // While writes are pending the image's size counts, including records appended past the old end.
  if (pending_) return image_.size() / kDatabaseRecordBytes;
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  // A partial trailing record is not counted.
  return end < 0 ? 0 : static_cast<std::uintmax_t>(end) / kDatabaseRecordBytes;
}

bool DatabaseFile::Read(int record, DatabaseRecord& bytes) {
  if (record < 1) return false;
  const auto at = static_cast<std::size_t>(record - 1) * kDatabaseRecordBytes;
  if (pending_) {
    if (image_.size() < at + bytes.size()) return false;
    std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
    return true;
  }
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(at));
  stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read, such as one past the end, returns false.
  return static_cast<std::size_t>(stream_.gcount()) == bytes.size();
}

bool DatabaseFile::LoadImage() {
  // The image is loaded only once per operation; later writes keep changing the same copy.
  if (pending_) return true;
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (end < 0) return false;
  image_.assign(static_cast<std::size_t>(end), 0);
  stream_.seekg(0);
  stream_.read(reinterpret_cast<char*>(image_.data()), static_cast<std::streamsize>(image_.size()));
  if (static_cast<std::size_t>(stream_.gcount()) != image_.size()) {
    image_.clear();
    return false;
  }
  pending_ = true;
  return true;
}

bool DatabaseFile::Write(int record, const DatabaseRecord& bytes) {
  if (record < 1 || !stream_.is_open() || !LoadImage()) return false;
  const auto at = static_cast<std::size_t>(record - 1) * kDatabaseRecordBytes;
  // Writing past the end grows the image with zeros; writing record 4 to a 3-record file grows it
  // to 2048 bytes.
  if (image_.size() < at + bytes.size()) image_.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool DatabaseFile::Commit() {
  // With no pending writes there is nothing to put in place.
  if (!pending_) return true;
  rio::TextWriter out;
  // The user's saved parameter sets: in place, they outlive a power cut.
  bool ok = out.open_whole(path_, rio::Whole::Replace, rio::Sync::Durable);
  if (ok) {
    out.write(std::string_view(reinterpret_cast<const char*>(image_.data()), image_.size()));
    ok = out.close();
  }
  // The stream still reads the replaced file: open the one now under the name.
  const std::string path = path_;
  // Close drops the image whether or not the write succeeded; true needs both a whole write and a
  // successful reopen.
  Close();
  return Open(path) && ok;
}

}  // namespace shell
