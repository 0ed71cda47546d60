#include "monte_carlo_restart_check.h"

#include <string>

#include "keywords.h"
#include "messages.h"
#include "recordio.h"
#include "restart_read.h"

namespace landrix {

namespace {

std::string Size(int kx, int ky) { return std::to_string(kx) + " x " + std::to_string(ky); }

// What is wrong with a listed name, or nothing.
std::string Fault(const std::string& name, int kx, int ky, std::string_view source) {
  if (rio::is_folder(name)) return "is a folder, not a file: " + name;
  if (!support::FileExists(true, name)) return "does not exist: " + name;
  const RestartGridSize size = ReadRestartGridSize(name);
  if (!size.failure.empty()) return "cannot be read: " + name + " (" + size.failure + ")";
  if (size.kx != kx || size.ky != ky)
    return "has another grid size: " + name + " has " + Size(size.kx, size.ky) + " nodes, " + std::string(source) +
           " has " + Size(kx, ky);
  return {};
}

}  // namespace

void CheckListedRestarts(const MonteCarloFiles& list, int kx, int ky, std::string_view source) {
  const std::size_t count = list.names.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::string fault = Fault(std::string(rio::trim_right(list.names[k])), kx, ky, source);
    if (fault.empty()) continue;
    support::Message(1, "Monte-Carlo FileList restart file " + std::to_string(k + 1) + " of " + std::to_string(count) +
                            " " + fault + "  =" + list.line);
  }
}

}  // namespace landrix
