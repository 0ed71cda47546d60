// landrix: the landform evolution model.
#include "main_program.h"
#include "messages.h"

int main() {
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
