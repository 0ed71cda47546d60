// kimbo: terrain statistics of the model's restart files at a command prompt.
#include <cstdio>

#include "command_loop.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  kimbo::Console console;
  const int status = kimbo::StatsMain(console);
  std::fflush(stdout);
  return status;
}
