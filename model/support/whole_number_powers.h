// x^e for one exponent at a time, keeping the powers of the small whole numbers once
// computed: areas counted in nodes are whole numbers and most nodes drain few others, so
// most of a grid's powers of area are looked up instead of computed again. Every value is
// exactly what std::pow gives.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "power.h"

namespace landrix {

class WholeNumberPowers {
 public:
  // Whole numbers 1 .. kCount - 1 are kept (32 KiB).
  static constexpr int kCount = 4096;

  // Sets the exponent; the kept powers are dropped only when it differs in any bit.
  void use(double e) {
    if (!kept_.empty() && std::bit_cast<std::uint64_t>(e) == std::bit_cast<std::uint64_t>(e_)) return;
    e_ = e;
    kept_.assign(kCount, kUnknown);
  }

  // support::Power(x, e) for the exponent last given to use(). x^1 is x exactly: a power within
  // one unit in the last place of an exact result is that result.
  double operator()(double x) {
    if (e_ == 1.0) return x;
    if (x >= 1.0 && x < kCount) {
      const int k = static_cast<int>(x);
      if (static_cast<double>(k) == x) {
        double& v = kept_[static_cast<std::size_t>(k)];
        if (std::isnan(v)) v = support::Power(x, e_);
        return v;
      }
    }
    return support::Power(x, e_);
  }

 private:
  static constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
  double e_ = 0.0;
  std::vector<double> kept_;  // slot k holds k^e once asked for; slot 0 is unused
};

}  // namespace landrix
