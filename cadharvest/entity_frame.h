// The frame the point readers share: group-code and value lines read in turn and counted,
// the coordinates an entity offers gathered with their got-flags, and the three fatal
// failures, each carrying the reader's own name.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "extraction.h"

namespace cadharvest {

// Up to four corners of x, y and z with their got-flags (corner by corner, x y z in turn),
// and the value of group code 38, which stands for the z of every corner once seen.
struct EntityCorners {
  explicit EntityCorners(int n) : corners(n) {}

  // The value index of a coordinate group code (10+k, 20+k, 30+k for corner k), else -1.
  int Slot(int code) const;
  void SetElevation();   // after a code 38: every corner's z counts as given
  std::span<const bool> Flags() const { return {got.data(), static_cast<std::size_t>(3 * corners)}; }
  bool Complete(int k) const { return got[3 * k] && got[3 * k + 1] && got[3 * k + 2]; }
  double X(int k) const { return value[3 * k]; }
  double Y(int k) const { return value[3 * k + 1]; }
  double Z(int k) const { return has_elevation ? elevation : value[3 * k + 2]; }

  int corners;
  std::array<double, 12> value{};
  std::array<bool, 12> got{};
  double elevation = 0.0;
  bool has_elevation = false;
};

class EntityFrame {
 public:
  // Clears AtEndOfFile; reader is the name that the reader's texts carry.
  EntityFrame(ReaderContext& ctx, std::string_view reader);

  // The next group code. False at the end of the file (AtEndOfFile set).
  bool NextCode(int& code);
  // The value line of a coordinate group code as one number, or passed over. False at the
  // end of the file; a line that is not a finite number (or cannot be read) stops the
  // program with the got-flags on the console.
  bool Value(double& v, std::span<const bool> flags);
  bool Skip(std::span<const bool> flags);

  ReaderContext& context() { return ctx_; }

 private:
  bool ReadValueLine(std::span<const bool> flags);
  std::string Message(std::string_view what) const;
  [[noreturn]] void Stop(const rio::FreeRecord& console, const std::string& log);
  [[noreturn]] void Fail(std::string_view what);
  [[noreturn]] void FailCoordinates(std::span<const bool> flags);

  ReaderContext& ctx_;
  std::string_view reader_;
};

// Reads an entity's groups up to and including its group code 0 into c. before_x runs
// before a group code 10 is read. False when the file ended first.
template <class BeforeX>
bool GatherEntity(EntityFrame& frame, EntityCorners& c, BeforeX&& before_x) {
  int code = 0;
  while (frame.NextCode(code)) {
    if (code == 0) return true;
    bool read = false;
    if (code == 38) {
      read = frame.Value(c.elevation, c.Flags());
      if (read) c.SetElevation();
    } else if (const int s = c.Slot(code); s >= 0) {
      if (code == 10) before_x();
      read = frame.Value(c.value[static_cast<std::size_t>(s)], c.Flags());
      if (read) c.got[static_cast<std::size_t>(s)] = true;
    } else {
      read = frame.Skip(c.Flags());
    }
    if (!read) return false;
  }
  return false;
}

inline bool GatherEntity(EntityFrame& frame, EntityCorners& c) {
  return GatherEntity(frame, c, [] {});
}

// Offers corner k as a point: it needs all three got-flags, and, when test_origin is set,
// not to lie at x = y = 0; then the window decides.
void DecideCorner(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e, const EntityCorners& c,
                  int k, bool test_origin = true);

}  // namespace cadharvest
