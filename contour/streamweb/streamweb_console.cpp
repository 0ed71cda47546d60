/*
 * Prints "Return code" with the number before ending with that number as status.
 */
#include "streamweb_console.h"

namespace streamweb {

void Console::returnCode(int code) {
  line("Return code " + rio::free_int(code));
  end(code);
}

}  // namespace streamweb
