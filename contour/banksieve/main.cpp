// banksieve: contour banks thinned, answers on standard input.
#include "thin_contour_banks.h"

int main() {
  const auto answers = rio::LineSource::from_stdin();
  return banksieve::ThinContourBanks(*answers, stdout);
}
