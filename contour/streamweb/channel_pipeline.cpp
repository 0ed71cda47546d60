/*
 * Runs the channel steps in a fixed order over one set of grids. After each step it reports which
 * scratch grid was rewritten, so the caller can save that grid.
 */
#include "channel_pipeline.h"

#include "flow_directions.h"
#include "pit_fill.h"

namespace streamweb {

void RunChannelPipeline(ChannelGrids& g, const Spacing& s, PipelineWork& work, const StepDone& done) {
  FillPitsInFile(g);
  done(ScratchFile::Fil);
  ComputeDirections(g, s, work.flats);
  done(ScratchFile::Dir);
  LabelPits(g, work.labels);
  done(ScratchFile::Mas);
  LabelBasins(g, work.labels);
  done(ScratchFile::Mas);
  FindSpillPoints(g, work.passes);
  ResolveDepressions(g, work.passes, work.labels.labels, work.depressions);
  done(ScratchFile::Fil);
  // Directions are computed again because filling the depressions changed the elevations.
  ComputeDirections(g, s, work.flats);
  done(ScratchFile::Dir);
  AccumulateFlowCounts(g, work.counts);
  done(ScratchFile::Cou);
}

}  // namespace streamweb
