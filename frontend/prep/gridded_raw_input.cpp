#include "gridded_raw_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "front_end_state.h"
#include "input_choice.h"
#include "output_details.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

namespace prep {

namespace {

constexpr int kMapColumns = 10;

bool Blank(char c) { return c == ' '; }
bool Separator(char c) { return c == ' ' || c == ','; }
// Past the end of the text every position holds a blank.
char At(std::string_view text, int p) {
  return p >= 1 && static_cast<std::size_t>(p) <= text.size() ? text[static_cast<std::size_t>(p - 1)] : ' ';
}
int Last(std::string_view text) { return static_cast<int>(rio::trim_right(text).size()); }
// 1-based position of the first occurrence of key; 0 when absent.
int Find(std::string_view text, std::string_view key) {
  const std::size_t p = text.find(key);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// The token from pos on: its first and last positions; first 0 when the rest is blank.
std::string_view Token(std::string_view text, int n, int pos, int& last) {
  const int b = SkipBlanks(text, n, pos);
  if (b == 0) {
    last = pos;
    return {};
  }
  const int c = SeparatorPosition(text, n, b + 1);
  last = (c == 0 ? n + 1 : c) - 1;
  return text.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(last - b + 1));
}

// The two numbers after a key such as "er=", one separator apart; 0 and 0 without the key.
std::array<double, 2> RangeAfter(std::string_view line, std::string_view key) {
  std::array<double, 2> range{};
  const int k = Find(line, key);
  if (k == 0) return range;
  const int n = Last(line);
  int last = 0;
  ReadRealToken(line, n, k + static_cast<int>(key.size()), range[0], last);
  ReadRealToken(line, n, last + 2, range[1], last);
  return range;
}

// The variables after "var=" up to the last non-blank: the column that supplies each node
// field, -1 where none does. A comma with the blanks around it, or blanks alone, separate
// two names; only the first ten columns are read from the node records.
std::array<int, 10> ColumnMap(std::string_view line) {
  std::array<int, 10> map;
  map.fill(-1);
  const int k = Find(line, "var=");
  if (k == 0) return map;
  const int last = Last(line);
  int pos = SkipBlanks(line, last, k + 4);
  for (int column = 1; pos != 0 && pos <= last; ++column) {
    int e = SeparatorPosition(line, last, pos);
    if (e == 0) e = last + 1;
    const int field = RawVariableField(line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(e - pos)));
    if (field > 0 && column <= kMapColumns) map[static_cast<std::size_t>(field - 1)] = column;
    pos = e;
    while (pos <= last && Blank(At(line, pos))) ++pos;
    if (pos <= last && At(line, pos) == ',') ++pos;
    while (pos <= last && Blank(At(line, pos))) ++pos;
  }
  return map;
}

// The model's own raw files list their variables so; their extents run from node 1 to one
// spacing past the last node (East, East + kx GridXY).
constexpr std::string_view kModelVariables = "erosion,Elevation,random,gully,Area,directions,Slope,Domain";

// Whether the spacings along x and y are one: to a relative 1e-6, or as near as extents
// written to three decimals can tell (the model writes them so).
bool SameSpacing(double dx, double dy, int nx, int ny) {
  return std::fabs(dx - dy) <= 1e-6 * std::max(std::fabs(dx), std::fabs(dy)) + 0.001 / std::min(nx, ny);
}

// The grid spacing of a raw file of nx by ny nodes: the extents span nx - 1 spacings (node
// to node, the layout the gridding step writes) or nx spacings (the model's own files).
// The layout is the one in which x and y give the same spacing; where both do, the
// variable list tells the model's files. None when neither gives one positive spacing.
std::optional<double> RawSpacing(const std::array<double, 2>& er, const std::array<double, 2>& nr, int nx, int ny,
                                 std::string_view header) {
  const double w = er[1] - er[0], h = nr[1] - nr[0];
  const bool nodeToNode = SameSpacing(w / (nx - 1), h / (ny - 1), nx - 1, ny - 1);
  const bool pastLast = SameSpacing(w / nx, h / ny, nx, ny);
  const bool modelFile = header.find(kModelVariables) != std::string_view::npos;
  std::optional<double> d;
  if (pastLast && (modelFile || !nodeToNode)) d = w / nx;
  else if (nodeToNode) d = w / (nx - 1);
  if (d && !(*d > 0.0 && std::isfinite(*d))) d.reset();
  return d;
}

// The choice ends without a usable grid.
void Refuse(std::string_view message, bool keepName) {
  RunPrepState& s = RunPrep();
  if (!keepName) s.RawGridName = BlankName();
  s.InputKind = "    ";
  shell::SayInWarningBox(message);
}

}  // namespace

int RawVariableField(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kFields[] = {
      {"erosion", 1}, {"random", 2}, {"gully", 3},      {"elevation", 4}, {"area", 5},
      {"directions", 6}, {"slope", 7}, {"domain", 8}, {"z", 4}};
  const std::string key = rio::fixed(name, 10);
  for (const auto& [word, field] : kFields)
    if (rio::fixed(word, 10) == key) return field;
  return 0;
}

int SkipBlanks(std::string_view text, int n, int pos) {
  for (int p = std::max(pos, 1); p <= n; ++p)
    if (!Blank(At(text, p))) return p;
  return 0;
}

int SeparatorPosition(std::string_view text, int n, int pos) {
  for (int p = std::max(pos, 1); p <= n; ++p)
    if (Separator(At(text, p))) return p;
  return 0;
}

bool ReadRealToken(std::string_view text, int n, int pos, double& value, int& last) {
  const std::string_view token = Token(text, n, pos, last);
  value = 0.0;
  if (token.empty()) return true;
  const std::optional<double> v = rio::parse_real_token(token);
  if (!v) return false;
  value = *v;
  return true;
}

bool ReadIntToken(std::string_view text, int n, int pos, int& value, int& last) {
  const std::string_view token = Token(text, n, pos, last);
  value = 0;
  if (token.empty()) return true;
  const std::optional<long long> v = rio::parse_int_token(token);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return false;
  value = static_cast<int>(*v);
  return true;
}

void ReadRawGrid() {
  RunPrepState& s = RunPrep();
  std::unique_ptr<rio::LineSource> file = OpenGriddedInput(s.RawGridName);
  std::string header;
  rio::Status st = file ? file->read_line(header) : rio::Status::Error;
  while (st == rio::Status::Ok && !header.starts_with("par")) st = file->read_line(header);
  if (st != rio::Status::Ok) return Refuse("End-of-File Looking for \"par\" line - This is not a valid raw file", false);

  std::string dimensions;
  int nx = 0, ny = 0;
  const int k = file->read_line(dimensions) == rio::Status::Ok ? Find(dimensions, "line") : 0;
  if (k != 0) {
    const int n = Last(dimensions);
    int last = 0;
    ReadIntToken(dimensions, n, k + 4, nx, last);
    ReadIntToken(dimensions, n, last + 1, ny, last);
  }
  // A grid of fewer than two nodes a side has no spacing.
  if (nx < 2 || ny < 2) return Refuse("Fatal: Grid Spacing Not Available", true);

  std::string skipped;
  file->read_line(skipped);
  file.reset();   // the run preparation reads the nodes from the start again

  const std::array<double, 2> er = RangeAfter(header, "er="), nr = RangeAfter(header, "nr=");
  const std::optional<double> spacing = RawSpacing(er, nr, nx, ny, header);
  if (!spacing) {
    const std::string name(rio::trim_right(s.RawGridName));
    return Refuse(name + ": its er= and nr= give no one grid spacing for " + std::to_string(nx) + " by " +
                      std::to_string(ny) + " nodes",
                  true);
  }
  s.EastRange = er;
  s.NorthRange = nr;
  s.InputCorner = {er[0], nr[0]};
  s.RawColumnMap = ColumnMap(header);
  s.InputNx = nx;
  s.InputNy = ny;
  s.InputGridSpacing = *spacing;
  TakeGriddedInput("raw ");
  shell::OutputFileDetailsDialog();
}

}  // namespace prep
