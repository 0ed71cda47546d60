// Test helpers: a captured bankraster console over the model's file-test session, the
// surfaces and banks of the burn tests, and the exit status of a body that ends the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "burn.h"
#include "bankraster_console.h"
#include "output_test_fixture.h"

namespace bankraster_test {

using bankraster::Bank;
using bankraster::BankStore;
using grid::Grid;

class BankrasterTest : public landrix::testing::FileTest {
 protected:
  BankrasterTest() : FileTest("") {}

  std::vector<std::string> Lines() const { return testkit::SplitLines(con.text()); }
  bool Printed(const std::string& line) const {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }

  std::unique_ptr<rio::LineSource> answers = rio::LineSource::from_string("");
  bankraster::Console con{*answers};
};

inline Grid<double> Flat(int nx, int ny, double z) {
  Grid<double> g(nx, ny);
  g.fill(z);
  return g;
}

// A bank through the points (x, y), every point at elevation z.
inline Bank BankAt(std::initializer_list<std::pair<double, double>> points, double z) {
  Bank b;
  for (auto [x, y] : points) {
    b.x.push_back(x);
    b.y.push_back(y);
    b.z.push_back(z);
  }
  return b;
}

// The bank cells as (i, j), j outer.
inline std::vector<std::pair<int, int>> BankCells(const bankraster::BurnGrids& g) {
  std::vector<std::pair<int, int>> cells;
  for (int j = 1; j <= g.BankCell.extent(2); ++j)
    for (int i = 1; i <= g.BankCell.extent(1); ++i)
      if (g.BankCell(i, j) == 1) cells.emplace_back(i, j);
  return cells;
}

// Cells (from, j) .. (to, j).
inline std::vector<std::pair<int, int>> Row(int from, int to, int j) {
  std::vector<std::pair<int, int>> cells;
  for (int i = from; i <= to; ++i) cells.emplace_back(i, j);
  return cells;
}

}  // namespace bankraster_test
