// The foot of the perpendicular from a point onto a bank segment and the distance to it,
// in the thinning program's own order of operations: the thinning compares these values
// exactly, so every caller goes through this one computation.
#pragma once

#include <cmath>

namespace banksieve {

// The distance given when the foot lies off the segment, or the segment has no length.
inline constexpr double kNoFoot = 1.0E10;

struct SegmentFoot {
  double fx = 0.0;
  double fy = 0.0;
  double d = 0.0;
};

// A segment with the parts of the computation that depend on it alone, formed once.
class SegmentForm {
 public:
  SegmentForm() = default;
  SegmentForm(double x1, double x2, double y1, double y2) : x1_(x1), x2_(x2), y1_(y1), y2_(y2) {
    const double dy = y2 - y1;
    const double dx = x2 - x1;
    if (dx != 0.0 && dy != 0.0) {
      kind_ = Kind::Sloped;
      m_ = dy / dx;
      c_ = y1 - m_ * x1;
      denominator_ = 1.0 / m_ + m_;
    } else if (dx == 0.0 && dy != 0.0) {
      kind_ = Kind::Vertical;
    } else if (dy == 0.0 && dx != 0.0) {
      kind_ = Kind::Horizontal;
    } else {
      kind_ = Kind::NoLength;
    }
  }

  bool HasLength() const { return kind_ != Kind::NoLength; }

  SegmentFoot Foot(double px, double py) const {
    SegmentFoot f;
    if (!FootOf(px, py, f.fx, f.fy)) {
      f.fx = f.fy = -kNoFoot;
      f.d = kNoFoot;
      return f;
    }
    f.d = std::sqrt((py - f.fy) * (py - f.fy) + (px - f.fx) * (px - f.fx));
    if (OffSegment(f.fx, f.fy)) f.d = kNoFoot;
    return f;
  }

  // Foot(px, py).d, without the square root when the foot lies off the segment.
  double Distance(double px, double py) const {
    double fx, fy;
    if (!FootOf(px, py, fx, fy) || OffSegment(fx, fy)) return kNoFoot;
    return std::sqrt((py - fy) * (py - fy) + (px - fx) * (px - fx));
  }

 private:
  enum class Kind { Sloped, Vertical, Horizontal, NoLength };

  bool FootOf(double px, double py, double& fx, double& fy) const {
    switch (kind_) {
      case Kind::Sloped: {
        const double c2 = px / m_ + py;
        fx = (c2 - c_) / denominator_;
        fy = fx * m_ + c_;
        return true;
      }
      case Kind::Vertical: fx = x1_; fy = py; return true;
      case Kind::Horizontal: fx = px; fy = y1_; return true;
      case Kind::NoLength: break;
    }
    return false;
  }

  // Outside the segment's extent in x or in y; the extent is inclusive.
  bool OffSegment(double fx, double fy) const {
    return (fx < x1_ && fx < x2_) || (fx > x1_ && fx > x2_) || (fy < y1_ && fy < y2_) || (fy > y1_ && fy > y2_);
  }

  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
  double m_ = 0.0, c_ = 0.0, denominator_ = 0.0;
  Kind kind_ = Kind::NoLength;
};

// The foot and distance of point (px, py) on the segment from (x1, y1) to (x2, y2). Note
// the order: both x of the segment, then both y, then the point.
inline SegmentFoot PointSegmentDistance(double x1, double x2, double y1, double y2, double px, double py) {
  return SegmentForm(x1, x2, y1, y2).Foot(px, py);
}

}  // namespace banksieve
