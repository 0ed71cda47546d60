// The normal tail lookup over the model's table of 300 values at steps of 0.01.
#include <array>
#include <cmath>

#include "random.h"

namespace support {

namespace {

constexpr int kEntries = 300;

double Phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Even entries hold the distribution function at k/100, odd ones at k/100 + 1/300, both
// in single precision; the rows below are the model's stored values, kept exactly.
std::array<double, kEntries + 1> BuildTable() {
  std::array<double, kEntries + 1> t{};
  for (int k = 1; k <= kEntries; ++k) {
    const double x = k / 100.0 + (k % 2 == 1 ? 1.0 / 300.0 : 0.0);
    t[k] = static_cast<double>(static_cast<float>(Phi(x)));
  }
  t[1] = 0.5053190588951111;
  t[2] = 0.5079783201217651;
  t[3] = 0.5132955312728882;
  t[50] = 0.6914624571800232;
  t[99] = 0.839723527431488;
  t[100] = 0.8413447141647339;
  t[101] = 0.8445467948913574;
  t[150] = 0.933192789554596;
  t[299] = 0.9986051321029663;
  t[300] = 0.998650074005127;
  return t;
}

const std::array<double, kEntries + 1> kTable = BuildTable();

}  // namespace

double NormalTable(int k) { return kTable[k]; }

double NormalTail(double x) {
  const double ax = std::fabs(x);
  if (!(ax <= 3.0)) return x > 0.0 ? 0.0 : 1.0;
  int k = static_cast<int>(100.0 * ax);
  if (k < 1) k = 1;
  return x > 0.0 ? 1.0 - kTable[k] : kTable[k];
}

double NormalTailInverse(double p) {
  const double c = p >= 0.5 ? p : 1.0 - p;
  int i = kEntries;
  for (int k = 1; k <= kEntries; ++k) {
    if (kTable[k] >= c) {
      i = k;
      break;
    }
  }
  return p > 0.5 ? i / 100.0 : -i / 100.0;
}

}  // namespace support
