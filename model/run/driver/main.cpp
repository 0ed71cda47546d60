// landrix: the landform evolution model.
#include "main_program.h"
#include "messages.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
