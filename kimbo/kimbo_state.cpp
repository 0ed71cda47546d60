/*
 * Builds the program-wide state bound to one console, with the versioned run title cut or padded
 * to 80 columns and three blank names.
 */
#include "kimbo_state.h"

namespace kimbo {

std::string DefaultRunTitle() {
  std::string title = "   OUTPUT from PROGRAM KIMBO V";
  rio::put_F(title, double(kVersion), 5, 2);
  return rio::fixed(title, kLineWidth);
}

KimboState::KimboState(Console& c)
    : console(c),
      out(c),
      RunTitle(DefaultRunTitle()),
      LastInputName(kLineWidth, ' '),
      GenericName(kLineWidth, ' '),
      LastOutputName(kLineWidth, ' ') {}

}  // namespace kimbo
