// The file names a survey import derives from the chosen survey file.
#pragma once

#include <string>
#include <string_view>

#include "run_prep_state.h"

namespace prep {

// The last four characters of the trimmed name in capitals (".DXF", ".XYZ", ".RAW", ...);
// empty for a name of four characters or less.
std::string UpperExtension(std::string_view name);
// The trimmed name less its last four characters.
std::string SurveyBase(std::string_view name);
// The extractor's point file, which the gridding step reads: "<base>.raw", or the survey
// file itself, its extension as written, when that is a RAW file already.
std::string PointFileName(const RunPrepState& state);

}  // namespace prep
