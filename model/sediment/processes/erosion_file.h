// The model file of the depth-reduced erodibility (ModeErode 1): four lines that are not
// read, then the two coefficients c1 and c2, free-form.
#pragma once

#include <string_view>

namespace landrix {

// Reads c1 and c2; a missing file or missing numbers end the run with the file error.
void ReadErosionDepthCoefficients(std::string_view file, double& c1, double& c2);

}  // namespace landrix
