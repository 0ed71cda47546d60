// kimbo: terrain statistics of the model's restart files at a command prompt.
#include "command_loop.h"
#include "recordio.h"

int main() {
  // A command's report goes out whole, before the next command is read.
  rio::install_program_signals(rio::ConsoleOutput::Blocks);
  kimbo::Console console;
  const int status = kimbo::StatsMain(console);
  rio::flush_console();
  return status;
}
