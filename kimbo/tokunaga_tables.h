// The Tokunaga tables: per pair of Strahler orders (i the order joined, j the order of the
// joining stream run) the count of joining runs and the sums, then means, of their area,
// length, slope and drop; and their layouts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "report_output.h"

namespace kimbo {

inline constexpr int kTokunagaMaxOrder = 12;

struct TokunagaTables {
  using Matrix = std::array<std::array<float, kTokunagaMaxOrder + 1>, kTokunagaMaxOrder + 1>;   // [i][j], 1-based
  Matrix T{}, A{}, L{}, S{}, D{};
  std::array<std::int32_t, kTokunagaMaxOrder + 1> N{};   // stream runs of order j (at a junction or where the flow ends)
  std::array<float, kTokunagaMaxOrder + 1> E{}, Elow{};  // sub-diagonal means, with and without row H
  float Khigh = 0.0f, Klow = 0.0f, meanE = 0.0f;
};

// Where a layout's records go: the report output's screen, log or both.
using ReportSink = void (ReportOutput::*)(std::string_view);

// The count matrix with E, K(high), E' and K(low).
void TokunagaMeans(ReportOutput& out, ReportSink sink, int H, const TokunagaTables& t);
// One of the mean matrices under its label.
void PrintTokunagaMatrix(ReportOutput& out, ReportSink sink, int H, const TokunagaTables::Matrix& m,
                         std::string_view label);

}  // namespace kimbo
