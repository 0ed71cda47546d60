// The model's one random generator and the normal tail table.
#pragma once

#include <array>
#include <cstdint>

namespace support {

// The generator's whole state: its shuffle table ir(1..97) and last value.
struct Ran2State {
  bool initialised = false;
  std::int64_t iy = 0;
  std::array<std::int64_t, 98> ir{};
};

float Ran2(std::int32_t& seed);
// The generator as at program start (not initialised).
void ResetRan2();
// For a caller that must leave the sequence as it found it.
Ran2State SavedRan2();
void RestoreRan2(const Ran2State& state);
double NormalTail(double x);
double NormalTailInverse(double p);
// T(k), k = 1..300.
double NormalTable(int k);

}  // namespace support
