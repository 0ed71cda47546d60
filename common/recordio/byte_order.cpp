// Little-endian encoding of integers and reals, independent of the host's byte order.
#include <bit>
#include <stdexcept>

#include "recordio.h"

namespace rio {
namespace {

// Assembles n bytes from off, highest first, so the byte at off ends lowest: 34 12 gives 0x1234. A
// read running past the end throws out_of_range, and the check is written so it never computes off
// + n, which could overflow.
std::uint64_t get_le(std::span<const std::uint8_t> b, std::size_t off, std::size_t n) {
  if (off > b.size() || b.size() - off < n) throw std::out_of_range("little-endian read past the end of a record");
  std::uint64_t v = 0;
  for (std::size_t k = n; k-- > 0;) v = (v << 8) | b[off + k];
  return v;
}

// Appends the n lowest bytes of v, least significant first.
void put_le(std::vector<std::uint8_t>& b, std::uint64_t v, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

}  // namespace

std::int16_t get_i16le(std::span<const std::uint8_t> b, std::size_t off) {
  // Casting through the unsigned type of the same width turns the top bit into the sign, so FF FF
  // reads as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(get_le(b, off, 2)));
}
std::int32_t get_i32le(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(get_le(b, off, 4)));
}
float get_f32le(std::span<const std::uint8_t> b, std::size_t off) {
  // The stored bits are reinterpreted with bit_cast, with no numeric conversion.
  return std::bit_cast<float>(static_cast<std::uint32_t>(get_le(b, off, 4)));
}
double get_f64le(std::span<const std::uint8_t> b, std::size_t off) {
  return std::bit_cast<double>(get_le(b, off, 8));
}

// Negative values go out as two's-complement bytes, so -1 becomes FF FF.
void put_i16le(std::vector<std::uint8_t>& b, std::int16_t v) { put_le(b, static_cast<std::uint16_t>(v), 2); }
void put_i32le(std::vector<std::uint8_t>& b, std::int32_t v) { put_le(b, static_cast<std::uint32_t>(v), 4); }
void put_f32le(std::vector<std::uint8_t>& b, float v) { put_le(b, std::bit_cast<std::uint32_t>(v), 4); }
void put_f64le(std::vector<std::uint8_t>& b, double v) { put_le(b, std::bit_cast<std::uint64_t>(v), 8); }

}  // namespace rio
