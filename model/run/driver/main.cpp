// landrix: the landform evolution model.
#include "main_program.h"
#include "messages.h"
#include "recordio.h"

int main() {
  // A run prints a report block at a time: the console goes out in blocks.
  rio::install_program_signals(rio::ConsoleOutput::Blocks);
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
