// Contour banks as the thinning program holds them: surveyed polylines with elevations,
// the survey window, and the limits of the bank files.
#pragma once

#include <string>
#include <vector>

namespace banksieve {

inline constexpr int kMaxBanks = 2000;
inline constexpr int kMaxBankPoints = 200;
inline constexpr int kLabelWidth = 7;

struct BankPoint {
  double x = 0.0;   // easting
  double y = 0.0;   // northing
  double z = 0.0;   // elevation
};

struct ContourBank {
  std::string label;   // 7 characters, from the bank's header record
  std::vector<BankPoint> points;
};

// The survey window; every limit is inclusive.
struct BankWindow {
  double top = 0.0;      // largest northing
  double bottom = 0.0;   // smallest northing
  double right = 0.0;    // largest easting
  double left = 0.0;     // smallest easting

  bool Inside(const BankPoint& p) const { return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top; }
};

}  // namespace banksieve
