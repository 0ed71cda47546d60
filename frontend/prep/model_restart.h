// A restart file read whole by the model's own reader, as the model reads its starting file.
#pragma once

#include <cstdint>
#include <string>

#include "model_state.h"

namespace prep {

struct ModelRestart {
  landrix::ModelGrids grids;
  landrix::Grid<std::uint8_t> rawRecords;   // the nodes read from a raw grid's records
  landrix::FixedPoints fixed;
  landrix::Window window;
};

// Reads the file into grids of X by Y nodes. The reader reports through the model's
// messages: run it within ReadAsTheModel (or a test's support session).
void ReadModelRestart(const std::string& path, int X, int Y, ModelRestart& into);

}  // namespace prep
