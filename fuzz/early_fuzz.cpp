// landrix-early: every reader of the model under the early build's profile and layer
// routines. The first byte of an input picks the reader; the rest is its input, as the
// model's own target of that reader takes it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "build_profile.h"
#include "early_layer_profile.h"
#include "layer_profile.h"

#define EARLY_READERS(X)                                                                             \
  X(restart_text) X(restart_binary) X(boundary) X(rsu) X(directions) X(region_model) X(uplift) \
  X(runoff) X(layer_file) X(control) X(setup) X(command_input) X(monte_carlo)

#define DECLARE(t) extern "C" int EarlyFuzz_##t(const std::uint8_t* data, std::size_t size);
EARLY_READERS(DECLARE)
#undef DECLARE

namespace {
using Reader = int (*)(const std::uint8_t*, std::size_t);
#define ENTRY(t) &EarlyFuzz_##t,
constexpr std::array<Reader, 13> kReaders = {EARLY_READERS(ENTRY)};
#undef ENTRY
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  support::SelectBuildProfile(support::EarlyBuildProfile());
  landrix::SelectLayerProfile(landrix::EarlyLayerProfile());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  return kReaders[data[0] % kReaders.size()](data + 1, size - 1);
}
