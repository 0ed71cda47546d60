// Layouts of the Tokunaga report.
#include <string>

#include "fitted_fields.h"
#include "recordio.h"
#include "tokunaga_tables.h"

namespace kimbo {
namespace {

// 6 blanks and the orders 1..n, each I3 and 3 blanks; an empty line when n < 1.
std::string ColumnHeader(int n) {
  if (n < 1) return {};
  std::string row(6, ' ');
  for (int k = 1; k <= n; ++k) {
    rio::put_I(row, k, 3);
    rio::put_X(row, 3);
  }
  return row;
}

// 5 blanks and values 1..n as F6.2; an empty line when n < 1.
std::string VectorRow(const std::array<float, kTokunagaMaxOrder + 1>& v, int n) {
  if (n < 1) return {};
  std::string row(5, ' ');
  for (int k = 1; k <= n; ++k) PutFittedF(row, v[static_cast<std::size_t>(k)], 6, 2);
  return row;
}

// The column header and, for each downstream order i = 2..H, i as I3, 2 blanks and
// M(i, 1..i-1) as F6.2.
void MatrixRows(ReportOutput& out, ReportSink sink, int H, const TokunagaTables::Matrix& m) {
  (out.*sink)(ColumnHeader(H - 1));
  for (int i = 2; i <= H; ++i) {
    std::string row;
    rio::put_I(row, i, 3);
    rio::put_X(row, 2);
    for (int j = 1; j < i; ++j) PutFittedF(row, m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 6, 2);
    (out.*sink)(row);
  }
}

void Heading(ReportOutput& out, ReportSink sink) {
  (out.*sink)(" --------------------------------------------");
  (out.*sink)("      E");
  (out.*sink)(" (ds)   (us)");
  (out.*sink)("");
}

// The K line and the sub-diagonal means E(1..n) under their column header.
void MeansBlock(ReportOutput& out, ReportSink sink, std::string_view label, float K,
                const std::array<float, kTokunagaMaxOrder + 1>& E, int n) {
  (out.*sink)("      E" + std::string(30, ' ') + std::string(label) + FittedF(K, 10, 4));
  (out.*sink)("       (ds-us)");
  (out.*sink)("");
  (out.*sink)(ColumnHeader(n));
  (out.*sink)(VectorRow(E, n));
}

}  // namespace

void TokunagaMeans(ReportOutput& out, ReportSink sink, int H, const TokunagaTables& t) {
  auto put = [&](std::string_view record) { (out.*sink)(record); };
  put("");
  put(" Tokunaga statistics - U/S order horizontally");
  put("                     - D/S order vertically");
  Heading(out, sink);
  MatrixRows(out, sink, H, t.T);
  put("");
  put("  Statistics including the highest order");
  put(rio::FreeRecord().text(" Catchment Mean K = ").r(t.Khigh).str());
  put(rio::FreeRecord().text(" Catchment Mean E = ").r(t.meanE).str());
  put("");
  MeansBlock(out, sink, " K(high) = ", t.Khigh, t.E, H - 1);
  put("");
  put("  Statistics ignoring highest order");
  put("");
  MeansBlock(out, sink, " K(low)  = ", t.Klow, t.Elow, H - 2);
}

void PrintTokunagaMatrix(ReportOutput& out, ReportSink sink, int H, const TokunagaTables::Matrix& m,
                         std::string_view label) {
  (out.*sink)("");
  (out.*sink)(" Tokunaga statistics for " + rio::A(label, 15));
  Heading(out, sink);
  MatrixRows(out, sink, H, m);
}

}  // namespace kimbo
