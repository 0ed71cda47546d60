/*
 * Holds the single backend pointer Gui() returns; Gui() aborts with a stderr message when none is
 * set.
 */
#include "gui_backend.h"

#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {
GuiBackend* current_backend = nullptr;
}

void UseBackend(GuiBackend& backend) { current_backend = &backend; }

GuiBackend& Gui() {
  if (current_backend == nullptr) {
    std::fputs("front end: no GUI backend set\n", stderr);
    std::abort();
  }
  return *current_backend;
}

}  // namespace shell
