/*
 * Prints the failure record as one line, then stops with status 1.
 */
#include "bankraster_console.h"

namespace bankraster {

void Console::fail(const rio::FreeRecord& record) {
  line(record.str());
  stop(1);
}

}  // namespace bankraster
