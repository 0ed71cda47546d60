// The masked (no-data) nodes of a restart file chosen as a run's input. Without the run's
// boundary file the model takes them into the catchment as nodes at their recorded
// elevation, so the front end says so before the run is prepared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace prep {

// How many node records of the restart file, within the window the model computes, are
// masked nodes, counted by the model's own counter: the model's masked record, the gridded
// XYZ starting file's, or a raw grid's record that its boundary file leaves outside. Read by
// the model's reader; nullopt when it cannot read the file.
std::optional<long> MaskedNodeCount(std::string_view restart);

struct RunPrepState;
// For a restart input given no boundary file: how many masked nodes the run will take
// into its catchment, and what to do about it. Empty for any other input, or when the
// restart holds none.
std::string MaskedNodesNote(const RunPrepState& st);

}  // namespace prep
