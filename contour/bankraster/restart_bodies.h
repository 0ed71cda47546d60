// Internal to the restart reading: the four body readers, each reading from the parameter
// block to the end of the node records, and the checks they share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bankraster_console.h"
#include "gridsize1.h"
#include "recordio.h"

namespace bankraster {

void ReadRst2V6(Console& con, rio::ListReader& in, RestartState& state);
void ReadRst2V7(Console& con, rio::ListReader& in, RestartState& state);
void ReadRst3V6(Console& con, rio::BinaryRecordReader& in, RestartState& state);
void ReadRst3V7(Console& con, rio::BinaryRecordReader& in, RestartState& state);

enum class RestartFormat { Text, Binary };

// A failed read: the premature-end text at the end of the file, else the read-error text.
[[noreturn]] void RestartReadFailure(Console& con, RestartFormat format, rio::Status status);

// The grid of the parameters must hold 1 to kMaxGridNodes nodes each way; then the grids
// are allocated.
void AcceptGrid(Console& con, RestartState& state);

// A NaN or infinite value read from the file ends the program with the model's refusal.
void RefuseNonFinite(Console& con, const std::optional<std::string>& refusal);

// A fixed-point count below zero is no count.
void AcceptPointCount(Console& con, RestartFormat format, long long count);

}  // namespace bankraster
