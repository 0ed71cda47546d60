// Binary sequential files: each record framed by its 32-bit little-endian length.
#include <array>
#include <limits>

#include "recordio.h"

namespace rio {
namespace {

// The four bytes are read least significant first, so 10 00 00 00 decodes to 16.
std::uint32_t decode_marker(const std::array<std::uint8_t, 4>& m) {
  return static_cast<std::uint32_t>(m[0]) | static_cast<std::uint32_t>(m[1]) << 8 |
         static_cast<std::uint32_t>(m[2]) << 16 | static_cast<std::uint32_t>(m[3]) << 24;
}

std::array<std::uint8_t, 4> encode_marker(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
          static_cast<std::uint8_t>(n >> 24)};
}

}  // namespace

BinaryRecordReader::~BinaryRecordReader() { close(); }

// Reopening closes any earlier file first. The file's size becomes the byte budget that next
// checks record lengths against, and the budget is unlimited when the size cannot be measured.
bool BinaryRecordReader::open(const std::string& path) {
  close();
  name_ = path;
  count_ = 0;
  f_ = std::fopen(path.c_str(), "rb");
  if (!f_) return false;
  remaining_ = std::numeric_limits<long long>::max();
  if (std::fseek(f_, 0, SEEK_END) == 0) {
    const long size = std::ftell(f_);
    if (size >= 0) remaining_ = size;
  }
  // The seek to the end, made to measure the size, must be undone before the first record is read.
  std::rewind(f_);
  return true;
}

Status BinaryRecordReader::next(std::vector<std::uint8_t>& record) {
  record.clear();
  if (!f_) return Status::Error;
  std::array<std::uint8_t, 4> head{}, tail{};
  const std::size_t got = std::fread(head.data(), 1, 4, f_);
  // The file ends cleanly only when no byte of a new head could be read; a partial head is an
  // error.
  if (got == 0 && std::feof(f_)) return Status::End;
  if (got != 4) return Status::Error;
  const std::uint32_t n = decode_marker(head);
  // Lengths are signed 32-bit; one that cannot fit in what is left of the file is corrupt.
  if (n > 0x7fffffffU || static_cast<long long>(n) + 8 > remaining_) return Status::Error;
  // The buffer is sized only after the marker has passed the length checks, so a corrupt marker
  // cannot demand a huge allocation.
  record.resize(n);
  if (n > 0 && std::fread(record.data(), 1, n, f_) != n) return Status::Error;
  if (std::fread(tail.data(), 1, 4, f_) != 4 || decode_marker(tail) != n) return Status::Error;
  // A 16-byte record uses 4 + 16 + 4 = 24 bytes of the budget.
  remaining_ -= static_cast<long long>(n) + 8;
  ++count_;
  return Status::Ok;
}

void BinaryRecordReader::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

// A length above the signed 32-bit limit cannot be framed, so the record is refused with
// out_.fail() and nothing is written.
void BinaryRecordWriter::record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > 0x7fffffffU) {
    out_.fail();
    return;
  }
  const auto m = encode_marker(static_cast<std::uint32_t>(bytes.size()));
  // The same marker goes before and after the bytes, which is what the reader compares.
  out_.write(m.data(), m.size());
  out_.write(bytes.data(), bytes.size());
  out_.write(m.data(), m.size());
}

}  // namespace rio
