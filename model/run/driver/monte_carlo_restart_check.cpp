#include "monte_carlo_restart_check.h"

#include <string>

#include "keywords.h"
#include "messages.h"
#include "recordio.h"
#include "restart_read.h"
#include "holders.h"
#include "model_parameters.h"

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

// The eight node grids of one restart body, nx by ny, reused from file to file.
struct BodyGrids {
  Grid<double> s0, RanField, Y, Z, Area, cDepth, SoilDepth;
  Grid<std::int32_t> Direct;

  BodyGrids(int nx, int ny) {
    const auto take = [&](auto& g, const char* name) {
      if (!g.allocate(1, nx, 1, ny)) support::AllocationError(name, "LANDRIX_MAIN");
    };
    take(s0, "s0");
    take(RanField, "RanField");
    take(Y, "Y");
    take(Z, "Z");
    take(Area, "Area");
    take(cDepth, "cDepth");
    take(SoilDepth, "SoilDepth");
    take(Direct, "Direct");
  }
  NodeGrids Nodes(int nx, int ny) { return NodeGrids{s0, RanField, Y, Z, Area, Direct, cDepth, SoilDepth, nx, ny}; }
};

// Each listed file read whole by the model's restart reader, one at a time into the same
// grids, so that a body cut short or holding a non-finite value ends the program now rather
// than in the middle of the series. The model's parameter block is left as it was.
void ReadListedBodies(const MonteCarloFiles& list, int nx, int ny) {
  const std::size_t count = list.names.size();
  BodyGrids grids(nx, ny);
  const ParameterBlock before = ModelParameters();
  for (std::size_t k = 0; k < count; ++k) {
    const std::string name(rio::trim_right(list.names[k]));
    // The reader's own messages do not know the list: the note says which slot of which.
    const support::EndNote note("Monte-Carlo FileList restart file " + std::to_string(k + 1) + " of " +
                                std::to_string(count) + " cannot be read whole: " + name + "  =" + list.line);
    FixedPoints fixed;
    Window window;
    ReadRestart(grids.Nodes(nx, ny), name, fixed, false, false, window);
    ModelParameters() = before;
  }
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
  ReadListedBodies(list, kx + 1, ky + 1);
}

}  // namespace landrix
