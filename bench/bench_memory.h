// Heap accounting for the benchmarks: live and peak bytes of every allocation made through
// operator new (the model's grids and work arrays all are). Link bench_memory.cpp into a
// benchmark program to replace the global allocation functions.
#pragma once

#include <cstddef>

namespace bench {

std::size_t LiveBytes();
std::size_t PeakBytes();
// Starts a new peak at the present live amount.
void ResetPeak();

}  // namespace bench
