// SEDANALGET, the sediment module's generic getter: a quantity chosen by option code and
// a status word (0 success, 1 unknown option, 11 node outside the window, 12 grids not
// made yet). Every member stores its status as the module's SedAnalysisStatus.
#pragma once

#include <cstdint>
#include <string>

namespace landrix {

// The SedAnalysisInquiry codes of the node members.
inline constexpr int kSedFluxPotential = 101;  // PotentialQs
inline constexpr int kSedFluxActual = 102;     // ActualQs

void SEDANALGET(int option, int x, int y, double& value, int& status);
void SEDANALGET(int option, int x, int y, float& value, int& status);
void SEDANALGET(int option, int x, int y, std::int32_t& value, int& status);  // accepts no option
void SEDANALGET(int option, double& value, int& status);                      // accepts no option
void SEDANALGET(int option, float& value, int& status);                       // accepts no option
void SEDANALGET(int option, std::int32_t& value, int& status);                // accepts no option
// Option 1: "MODULE SedAnalysis: " and the 30-character text of the last status, cut or
// blank-padded to the length text has on entry; the module's status becomes 0.
void SEDANALGET(int option, std::string& text, int& status);

// The node inquiry as run control names it: SEDANALGET's 64-bit node member.
inline void SedAnalysisInquiry(int code, int i, int j, double& value, int& status) {
  SEDANALGET(code, i, j, value, status);
}

}  // namespace landrix
