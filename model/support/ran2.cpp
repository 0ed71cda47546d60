// The shuffled linear congruential generator of the model.
#include <array>
#include <cstdint>

#include "console.h"
#include "messages.h"
#include "random.h"
#include "recordio.h"

namespace support {

namespace {

constexpr std::int64_t kM = 714025;
constexpr std::int64_t kIA = 1366;
constexpr std::int64_t kIC = 150889;
constexpr float kRM = 1.4005112E-6f;
constexpr int kTable = 97;

static_assert(std::tuple_size_v<decltype(Ran2State::ir)> == kTable + 1);

Ran2State g_ran2;

// For a state in 0 to M - 1 (and any non-negative seed passed back), the next state.
std::int64_t Next(std::int64_t s) { return (kIA * s + kIC) % kM; }

}  // namespace

float Ran2(std::int32_t& seed) {
  std::int64_t s = seed;
  if (s < 0 || !g_ran2.initialised) {
    g_ran2.initialised = true;
    // The state lies in 0 to M - 1. C++ % keeps the sign of the dividend, so a first seed
    // above IC would start a negative state, whose shuffle index soon leaves the table:
    // such a seed is taken modulo M like any other. Every seed that starts a non-negative
    // state today starts the same one.
    s = (kIC - s) % kM;
    if (s < 0) s += kM;
    for (int j = 1; j <= kTable; ++j) {
      s = Next(s);
      g_ran2.ir[j] = s;
    }
    s = Next(s);
    g_ran2.iy = s;
  }
  const std::int64_t j = 1 + (kTable * g_ran2.iy) / kM;
  if (j > kTable || j < 1) {
    ConsoleWrite(rio::FreeRecord().text("error in SUBROUTINE Ran2").i(j).str());
    throw ProgramExit{1};
  }
  g_ran2.iy = g_ran2.ir[j];
  const float result = static_cast<float>(g_ran2.iy) * kRM;
  s = Next(s);
  g_ran2.ir[j] = s;
  seed = static_cast<std::int32_t>(s);
  return result;
}

void ResetRan2() { g_ran2 = Ran2State{}; }
Ran2State SavedRan2() { return g_ran2; }
void RestoreRan2(const Ran2State& state) { g_ran2 = state; }

}  // namespace support
