// The sediment module's getter.
#include "sedanal_get.h"

#include <string_view>

#include "recordio.h"
#include "transport_state.h"

namespace landrix {

namespace {

// Codes other than 0, 1, 11 and 12 all share the generic text.
std::string_view StatusText(std::int32_t status) {
  switch (status) {
    case 0: return "No error";
    case 1: return "Invalid inquiry option";
    case 11: return "Array bound out of range";
    case 12: return "Array not allocated";
    default: return "Generic unidentified error";
  }
}

// Every result is stored both in the module's status and in the caller's status.
void Settle(int s, int& status) {
  SedimentState().SedAnalysisStatus = s;
  status = s;
}

}  // namespace

void SEDANALGET(int option, int x, int y, double& value, int& status) {
  // The value is zeroed first, so every failing path returns 0.
  value = 0.0;
  const SedimentModuleState& state = SedimentState();
  const support::DoubleHolder2D* grid = option == kSedFluxPotential ? &state.PotentialQs
                                        : option == kSedFluxActual  ? &state.ActualQs
                                                                    : nullptr;
  if (!grid) {
    Settle(1, status);
    return;
  }
  if (!grid->allocated()) {
    // Not made for this run's solver: zero over the recorded window.
    Settle(!state.fluxWindow.made ? 12 : state.fluxWindow.contains(x, y) ? 0 : 11, status);
    return;
  }
  if (!grid->contains(x, y)) {
    Settle(11, status);
    return;
  }
  value = (*grid)(x, y);
  Settle(0, status);
}

// The double result is narrowed to float after the call.
void SEDANALGET(int option, int x, int y, float& value, int& status) {
  double v = 0.0;
  SEDANALGET(option, x, y, v, status);
  value = static_cast<float>(v);
}

void SEDANALGET(int, int, int, std::int32_t& value, int& status) {
  value = 0;
  Settle(1, status);
}

void SEDANALGET(int, double& value, int& status) {
  value = 0.0;
  Settle(1, status);
}

void SEDANALGET(int, float& value, int& status) {
  value = 0.0f;
  Settle(1, status);
}

void SEDANALGET(int, std::int32_t& value, int& status) {
  value = 0;
  Settle(1, status);
}

void SEDANALGET(int option, std::string& text, int& status) {
  // The text's length on entry fixes the output length; an unknown option blanks the text to that
  // same length.
  const std::size_t length = text.size();
  if (option != 1) {
    text.assign(length, ' ');
    Settle(1, status);
    return;
  }
  std::string full = "MODULE SedAnalysis: ";
  // The previous status is read before Settle(0) runs, so the next text inquiry reports "No
  // error".
  full += rio::fixed(StatusText(SedimentState().SedAnalysisStatus), 30);
  text = rio::fixed(full, length);
  Settle(0, status);
}

}  // namespace landrix
