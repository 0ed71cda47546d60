// The answer files of the survey import, written in the order in which their programs ask.
#pragma once

#include "run_prep_state.h"

namespace prep {

inline constexpr const char* kExtractAnswerFile = "extractkb.input";
inline constexpr const char* kDiscreteAnswerFile = "discretekb.input";

// The point extractor's answers: survey file, its four output names, then the window as
// top, bottom, right and left. False when the file could not be written.
bool WriteExtractAnswers(const RunPrepState& state);
// The gridding step's answers: the point file, the gridded raw file and the spacing.
bool WriteDiscreteAnswers(const RunPrepState& state, double spacing);

}  // namespace prep
