// docs/parameters.md against the model's own tables: every parameter's row gives its number,
// label, default and Monte-Carlo name as the program has them, so the page cannot drift.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model_parameters.h"
#include "model_test.h"
#include "monte_carlo_input.h"
#include "physical_parameters.h"
#include "scratch_dir.h"

namespace landrix {
namespace {

struct Row {
  std::string label, defaultValue, unit, monteCarlo;
};

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 1;
  for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
    cells.push_back(Trim(line.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

// The rows of the page's parameter tables by number; a number given twice fails here.
std::map<int, Row> PageRows() {
  const std::string header = "| No. | Label | Default | Unit | Monte-Carlo name | Meaning |";
  std::map<int, Row> rows;
  bool inTable = false;
  for (const std::string& line : testkit::ReadLines(PARAMETERS_PAGE)) {
    if (line == header) {
      inTable = true;
      continue;
    }
    if (!line.starts_with("|")) inTable = false;
    if (!inTable || line.starts_with("|---")) continue;
    const std::vector<std::string> c = Cells(line);
    EXPECT_EQ(c.size(), 6u) << line;
    if (c.size() != 6) continue;
    const int number = std::stoi(c[0]);
    EXPECT_TRUE(rows.emplace(number, Row{c[1], c[2], c[3], c[4]}).second) << line;
  }
  return rows;
}

// The label as the page writes it: in backticks, or "(spare)" for a blank one.
std::string PageLabel(std::string_view label) {
  const std::string trimmed(rio::trim_right(label));
  return trimmed.empty() ? "(spare)" : "`" + trimmed + "`";
}

// The parameter number that a PARAMETER line of a Monte-Carlo input file draws under `name`,
// 0 when none.
int DrawnBy(const std::string& name) {
  MonteCarloSetup setup;
  const std::string line = "PARAMETER " + name + " UNIFORM 0.5 1";   // a range every name takes
  int pos = 10;
  MonteCarloParameterRange(line, pos, setup);
  for (int n = 1; n <= kMonteCarloParameters; ++n)
    if (setup.range(n).distribution == kUniform) return n;
  return 0;
}

class ParametersPage : public testkit::ModelTest {};

TEST_F(ParametersPage, EveryRowIsTheModelsOwn) {
  const std::map<int, Row> rows = PageRows();
  const ParameterBlock defaults = DefaultParameters();
  std::map<std::string, int> pageNames;
  for (int n = -10; n <= 70; ++n) {
    const ParameterKind kind = KindOfParameter(n);
    if (kind == ParameterKind::None) {
      EXPECT_EQ(rows.count(n), 0u) << n;
      continue;
    }
    const auto it = rows.find(n);
    ASSERT_NE(it, rows.end()) << "no row for parameter " << n;
    const Row& row = it->second;
    if (kind == ParameterKind::FileName) {
      EXPECT_EQ(row.label, PageLabel(FileNameLabel(-n))) << n;
      EXPECT_EQ(row.defaultValue, "(blank)") << n;
      EXPECT_EQ(rio::trim_right(defaults.name(n)), "") << n;
    } else {
      EXPECT_EQ(row.label, PageLabel(ParameterLabel(n))) << n;
      if (kind == ParameterKind::Integer)
        EXPECT_EQ(row.defaultValue, std::to_string(defaults.i(n))) << n;
      else   // the single-precision value of the decimal shown, widened
        EXPECT_EQ(double(std::stof(row.defaultValue)), defaults.r(n)) << n << ": " << row.defaultValue;
    }
    EXPECT_FALSE(row.unit.empty()) << n;
    if (row.monteCarlo == "-") continue;
    EXPECT_EQ(DrawnBy(row.monteCarlo), n) << row.monteCarlo;
    pageNames.emplace(row.monteCarlo, n);
  }
  // Both ways: every name a PARAMETER line takes is on the page, under its parameter.
  std::map<std::string, int> modelNames;
  for (const MonteCarloName& m : MonteCarloNames()) modelNames.emplace(std::string(m.name), m.number);
  EXPECT_EQ(pageNames, modelNames);
}

// The "law" coefficients that no factor converts in physical coordinates (their factor is 1
// at a spacing of 10, whatever the exponents and the channel model) are those the page names
// as taken without a factor, each with its number.
TEST_F(ParametersPage, LawCoefficientsWithoutAFactorAreNamed) {
  std::string paragraph;
  for (const std::string& line : testkit::ReadLines(PARAMETERS_PAGE)) {
    if (line.starts_with("Without a factor:")) paragraph = line;
    else if (!paragraph.empty() && line.empty()) break;
    else if (!paragraph.empty()) paragraph += " " + line;
  }
  ASSERT_FALSE(paragraph.empty());
  paragraph = paragraph.substr(0, paragraph.find(". "));   // its first sentence names them
  ParameterBlock p = DefaultParameters();
  p.i(pn::ModeErode) = 20;
  p.i(pn::ModeChanel) = 1;
  p.r(pn::m3) = 0.5;   // the discharge factor is 1 at the default m3 of 1
  p.r(pn::GridXY) = 10.0;
  Grid<double> slope, area;
  slope.allocate(1, 2, 1, 2);
  area.allocate(1, 2, 1, 2);
  PHYSICALPARAMETERS1(slope, area, p);
  int named = 0;
  for (const auto& [n, row] : PageRows()) {
    if (row.unit != "law") continue;
    const bool factor = Program().scale[static_cast<std::size_t>(n - 21)] != 1.0;
    const bool said = paragraph.find(row.label + " (" + std::to_string(n) + ")") != std::string::npos;
    EXPECT_NE(factor, said) << row.label;
    named += said;
  }
  EXPECT_EQ(named, 2);
  Program() = ProgramParameters{};
}

}  // namespace
}  // namespace landrix
