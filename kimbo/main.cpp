// kimbo: terrain statistics of the model's restart files at a command prompt.
#include <cstdio>

#include "command_loop.h"

int main() {
  kimbo::Console console;
  const int status = kimbo::StatsMain(console);
  std::fflush(stdout);
  return status;
}
