// A kept bank cut to the survey window: its runs of points inside, in order.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "contour_bank.h"
#include "recordio.h"

namespace banksieve {

struct PointRun {
  std::size_t first = 0;
  std::size_t count = 0;
};

// The runs of 2 or more consecutive points inside the window. The search stops at the
// first run of a single point: the points after it are not examined.
std::vector<PointRun> WindowRuns(const BankWindow& window, std::span<const BankPoint> points);

// Writes each run of the bank to the thinned bank file as a bank of its own, under the
// given label.
void WriteBankInWindow(const BankWindow& window, const ContourBank& bank, std::string_view label,
                       rio::TextWriter& thinned);

}  // namespace banksieve
