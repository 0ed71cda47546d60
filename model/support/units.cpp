/*
 * Keeps one shared table of unit numbers 1 to 99, each marked used or free and holding the
 * appender registered for it. FreeUnit returns the highest free number, or 0 when all are used.
 * ClaimUnit marks that number and stores the file, and ReleaseUnit and ResetUnits free numbers
 * again.
 */
#include <array>

#include "logs.h"

namespace support {

namespace {

constexpr int kHighestUnit = 99;

struct UnitTable {
  std::array<bool, kHighestUnit + 1> used{};
  std::array<rio::RecordAppender*, kHighestUnit + 1> files{};
};

UnitTable g_units;

bool Valid(int unit) { return unit >= 1 && unit <= kHighestUnit; }

}  // namespace

int FreeUnit() {
  for (int u = kHighestUnit; u >= 1; --u)
    if (!g_units.used[u]) return u;
  return 0;
}

int ClaimUnit(rio::RecordAppender* file) {
  const int u = FreeUnit();
  if (u == 0) return 0;
  g_units.used[u] = true;
  g_units.files[u] = file;
  return u;
}

void ReleaseUnit(int unit) {
  if (!Valid(unit)) return;
  g_units.used[unit] = false;
  g_units.files[unit] = nullptr;
}

// Numbers outside 1 to 99 yield null rather than indexing the table.
rio::RecordAppender* UnitFile(int unit) { return Valid(unit) ? g_units.files[unit] : nullptr; }

void ResetUnits() { g_units = UnitTable{}; }

}  // namespace support
