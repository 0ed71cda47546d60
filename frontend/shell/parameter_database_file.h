// The parameter database file ".sdb": fixed 512-byte records, little-endian whatever the
// machine. Record 1 holds the set count and the header text; record k + 1 holds set k.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::size_t kDatabaseRecordBytes = 512;
inline constexpr std::size_t kSetNameWidth = 32;
inline constexpr int kMaxDatabaseSets = 100;
inline constexpr std::string_view kDatabaseHeaderText = "Landrix Parameters Database";

using DatabaseRecord = std::array<std::uint8_t, kDatabaseRecordBytes>;

// One stored set: its blank-padded name, the integer parameters 1..20, the reals 21..70.
struct DatabaseSet {
  std::string name;
  std::array<std::int32_t, 20> integers{};
  std::array<double, 50> reals{};
};

// The name blank-padded or cut to 32 characters.
std::string SetName(std::string_view name);

DatabaseRecord PackHeaderRecord(int count);
// False when the header text is not the database's own.
bool UnpackHeaderRecord(const DatabaseRecord& record, int& count);
DatabaseRecord PackSetRecord(const DatabaseSet& set);
DatabaseSet UnpackSetRecord(const DatabaseRecord& record);

// An open database file, read a record at a time at any position. Writes change a copy of
// the whole file; Commit puts that copy in place whole (a new file renamed over the old), so
// an operation that moves several records is on disk completely or not at all. The file is
// never truncated.
class DatabaseFile {
 public:
  // The file must exist; false when it cannot be opened for reading and writing.
  bool Open(const std::string& path);
  // Drops writes not committed.
  void Close();
  bool IsOpen() const { return stream_.is_open(); }
  // Whole records the file holds, with the writes not yet committed.
  std::uintmax_t RecordCount();
  // Records are numbered from 1; false when the record could not be read or written.
  bool Read(int record, DatabaseRecord& bytes);
  bool Write(int record, const DatabaseRecord& bytes);
  // False, leaving the file as it was before the writes, when it cannot be written whole.
  bool Commit();

 private:
  bool LoadImage();
  std::fstream stream_;
  std::string path_;
  std::vector<std::uint8_t> image_;   // the whole file with the writes, while any are pending
  bool pending_ = false;
};

}  // namespace shell
