// The seven steps from the raster to the upstream counts, over grids held whole.
#pragma once

#include <functional>

#include "channel_grids.h"
#include "depressions.h"
#include "flat_resolution.h"
#include "flow_counts.h"
#include "pass_table.h"
#include "pit_labels.h"

namespace streamweb {

enum class ScratchFile { Fil, Dir, Mas, Cou };

// Every step's work arrays, kept for the next run.
struct PipelineWork {
  FlatWork flats;
  PitLabelWork labels;
  PassTable passes;
  DepressionWork depressions;
  FlowCountWork counts;
};

// Told after each step which scratch grid the step rewrote.
using StepDone = std::function<void(ScratchFile)>;

// Single-cell pits filled, directions, pit and basin labels, passes and depression filling,
// directions again on the filled surface, upstream counts. Throws LimitReached.
void RunChannelPipeline(ChannelGrids& g, const Spacing& s, PipelineWork& work, const StepDone& done);

}  // namespace streamweb
