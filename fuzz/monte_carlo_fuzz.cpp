// The Monte-Carlo input file, with a restart list file that its list lines may name.
#include "fuzz_session.h"
#include "monte_carlo_input.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  fuzz::WriteFile("list.txt", "a.rst2\n\nb.rst2\n");
  const std::string name = fuzz::WriteInput("in.mc", data, size);
  fuzz::StartProgram();
  ModelParameters().name(pn::MonteCarlo) = fuzz::FileField(name);
  fuzz::Run([&] {
    std::int32_t simulations = 0, seed = 0;
    MonteCarloSetup setup;
    MonteCarloInputReader(simulations, seed, setup);
  });
  return 0;
}
