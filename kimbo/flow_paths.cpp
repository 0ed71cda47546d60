/*
 * Prints the console warning naming the node where a cycling walk stopped.
 */
#include "flow_paths.h"

#include "recordio.h"

namespace kimbo {

void CycleWarning(Console& console, int n) {
  console.line(rio::FreeRecord().text(" -- WARNING -- Flow directions form a cycle; walk stopped at node").i(n).str());
}

}  // namespace kimbo
