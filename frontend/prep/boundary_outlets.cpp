#include "boundary_outlets.h"

#include <cstddef>

namespace prep {

void MarkOutlets(std::vector<std::string>& rows) {
  const std::size_t ny = rows.size();
  for (std::size_t j = 0; j < ny; ++j) {
    std::string& row = rows[j];
    const std::size_t nx = row.size();
    for (std::size_t i = 0; i < nx; ++i) {
      if (row[i] != '*') continue;
      // An outlet made earlier in the walk is not outside for the nodes after it.
      const bool edge = j == 0 || j + 1 == ny || i == 0 || i + 1 == nx;
      if (edge || row[i + 1] == '.' || row[i - 1] == '.' || rows[j - 1][i] == '.' || rows[j + 1][i] == '.')
        row[i] = '^';
    }
  }
}

}  // namespace prep
