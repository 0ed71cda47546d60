// banksieve: contour banks thinned, answers on standard input.
#include "thin_contour_banks.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  const auto answers = rio::LineSource::from_stdin();
  return banksieve::ThinContourBanks(*answers, stdout);
}
