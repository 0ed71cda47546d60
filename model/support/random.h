// The model's one random generator and the normal tail table.
#pragma once

#include <cstdint>

namespace support {

float Ran2(std::int32_t& seed);
// The generator as at program start (not initialised).
void ResetRan2();
double NormalTail(double x);
double NormalTailInverse(double p);
// T(k), k = 1..300.
double NormalTable(int k);

}  // namespace support
