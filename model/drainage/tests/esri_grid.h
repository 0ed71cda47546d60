// Test-side reader of ESRI ASCII grids (the real DEMs of the fixture folder): a header of
// keyword-value pairs, then nrows rows of ncols values from the north edge southwards.
#pragma once

#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace landrix::testing {

struct EsriGrid {
  int ncols = 0, nrows = 0;
  double nodata = -9999.0;
  std::vector<double> values;  // row by row from the north

  // Values are stored row-major with row 0 at the north edge, so row and col must lie in
  // 0..nrows-1 and 0..ncols-1; with ncols 4, row 2, col 1 reads values[9].
  double at(int row, int col) const { return values[static_cast<std::size_t>(row) * ncols + col]; }
};

// Returns nullopt when the file cannot be opened or fails to parse. The whole file is split at
// whitespace into views into the local text, so the tokens are only valid inside this function.
inline std::optional<EsriGrid> ReadEsriGrid(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::string_view> tokens;
  for (std::size_t p = 0; p < text.size();) {
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    const std::size_t start = p;
    while (p < text.size() && !std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    if (p > start) tokens.push_back(std::string_view(text).substr(start, p - start));
  }
  auto number = [](std::string_view t) -> std::optional<double> {
    double v = 0.0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // A token must convert in full: "12abc" stops early and is rejected, so a malformed header
    // value or cell fails the whole read.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
  };
  EsriGrid g;
  std::size_t k = 0;
  // Header pairs are read while a token starts with a letter, so the first numeric token ends the
  // header. Keys are lowercased so "NCOLS" matches. Other keys must still have numeric values but
  // are ignored.
  for (; k + 1 < tokens.size() && std::isalpha(static_cast<unsigned char>(tokens[k][0])); k += 2) {
    std::string key(tokens[k]);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::optional<double> v = number(tokens[k + 1]);
    if (!v) return std::nullopt;
    if (key == "ncols") g.ncols = static_cast<int>(*v);
    if (key == "nrows") g.nrows = static_cast<int>(*v);
    if (key == "nodata_value") g.nodata = *v;
  }
  // The body must hold exactly ncols*nrows values, e.g. 6 for 3 columns by 2 rows.
  if (g.ncols <= 0 || g.nrows <= 0 || tokens.size() - k != static_cast<std::size_t>(g.ncols) * g.nrows)
    return std::nullopt;
  // nodata is only recorded; matching cells are kept as read.
  for (; k < tokens.size(); ++k) {
    const std::optional<double> v = number(tokens[k]);
    if (!v) return std::nullopt;
    g.values.push_back(*v);
  }
  return g;
}

}  // namespace landrix::testing
