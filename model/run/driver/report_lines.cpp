// The statistics lines of the run report, each led by the report's label.
#include <cmath>

#include "build_profile.h"
#include "cputime.h"
#include "keywords.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"
#include "report_print.h"

namespace landrix {

std::string ReportLabel(int modeMCarlo, int simulation, int blockStart) {
  std::string label;
  // Without a Monte-Carlo mode the label is "t=" and the iteration. Otherwise the simulation
  // number written after "mc=" comes first, then " t=" and the iteration.
  if (modeMCarlo == 0) {
    support::AppendInteger(label, "t=", blockStart);
  } else {
    std::string mc;
    support::AppendInteger(mc, "mc=", simulation);
    support::AppendInteger(label, mc + " t=", blockStart);
  }
  // The label is trimmed, cut to 20 characters, then trimmed again, because the cut can leave
  // trailing blanks.
  label = std::string(rio::trim_right(label));
  if (label.size() > 20) label.resize(20);
  return std::string(rio::trim_right(label));
}

void RunReport(const std::string& L, const ReportStatistics& s, const ReportNumbers& numbers,
               const ParameterBlock& p, const RegionList& regions) {
  using support::Message;
  using support::MessageR;
  // Areas are reported times areaScale and slopes times lengthScale. Every CIF value is reported
  // times the square root of the area scale.
  const double areaScale = Program().areaScale;
  const double slopeScale = Program().lengthScale;
  const double rootArea = std::sqrt(areaScale);
  const double dZ = p.r(pn::dZ);

  std::string time = rio::FreeRecord()
                         .text(" time = ")
                         .i(numbers.blockStart)
                         .text(" : iterations = ")
                         .i(numbers.totalSubSteps)
                         .str();
  // The time line is set to a fixed width of 100 and trimmed before it goes to the CPU-time
  // report.
  support::ReportCPUNow(rio::trim_right(rio::fixed(time, 100)));
  Message(0, " ");
  // The build profile decides whether the CIF maximum's location prints as reals or as integers.
  if (support::ActiveBuildProfile().cifLocationAsReals)
    MessageR(0, L + "  Max. CIF                = ", s.maxCif * rootArea, " @ (", static_cast<float>(s.maxCifI), ",",
             static_cast<float>(s.maxCifJ), ")");
  else
    support::MessageRIIR(0, L + "  Max. CIF                = ", s.maxCif * rootArea, " @ (", s.maxCifI, ",",
                         s.maxCifJ, ")");
  MessageR(0, L + "  Range Overland CIF      = ", s.overlandMin * rootArea, " , ", s.overlandMax * rootArea);
  MessageR(0, L + "  Range Channel CIF       = ", s.channelMin * rootArea, " , ", s.channelMax * rootArea);
  MessageR(0, L + "  Max. Normalised CIF     = ", s.normalisedCif);
  MessageR(0, L + "  Max. Area               = ", s.maxArea * areaScale);
  MessageR(0, L + "  Slope Range             = ", s.sMin * slopeScale, " , ", s.sMax * slopeScale);
  MessageR(0, L + "  Mean Slope              = ", s.meanSlope * slopeScale);
  MessageR(0, L + "  Elevation Range         = ", s.zMin, " , ", s.zMax);
  MessageR(0, L + "  Mean Elevation          = ", s.meanZ);
  MessageR(0, L + "  Elevation Change Range  = ", s.sedMin, " , ", s.sedMax);
  MessageR(0, L + "  Potential Elevation " + "change at outlet/unit time = ", numbers.sedimentRate);
  MessageR(0, L + "  Drainage Density        = ", s.drainageDensity);
  // The diffusion lines appear only when dZ is positive; otherwise they are skipped.
  if (dZ > 0.0) MessageR(0, L + "  Max. Diffusion          = ", s.maxDiffusion);
  MessageR(0, L + "  Sum of cyclic erosion   = ", numbers.thirdTotal);
  Message(0, " ");
  // The stability array is read as [2] mean, [0] extreme and [1] diffusion.
  MessageR(0, L + "  Mean Stability No.      = ", numbers.stability[2]);
  MessageR(0, L + "  Extreme Stability No.   = ", numbers.stability[0]);
  MessageR(0, L + "  Other Stability No.     = ", s.otherStability);
  if (dZ > 0.0) {
    // The Peclet number printed is dZ times the step dt.
    MessageR(0, L + "  Diffusion Peclet No    = ", dZ * numbers.dt);
    MessageR(0, L + "  Diffusion Stability No = ", numbers.stability[1]);
  }
  // The pit lines are printed only when at least one pit was counted.
  if (s.pits.count > 0) {
    Message(0, " ");
    support::MessageI(0, L + "  No of Pits       = ", s.pits.count);
    MessageR(0, L + "  Pit Slope Range  = ", s.pits.minimum * slopeScale, " , ", s.pits.maximum * slopeScale);
  }
  Message(0, " ");
  support::MessageD(0, L + "  Total Active Mass    = ", s.zSum * areaScale);
  // The active area is the active node count times areaScale.
  support::MessageD(0, L + "  Total Active Area    = ", static_cast<double>(s.nodes) * areaScale);
  MessageR(0, L + "  Hypsometric Integral = ", s.hypsometric);
  Message(0, " ");
  if (regions.RegionCount != 0) {
    Message(0, L + "  Regions Sediment Accounting");
    Message(0, L + "  ===========================");
    // The region count is clamped to the list's capacity, so no read goes past its arrays.
    const int count = std::min<int>(regions.RegionCount, kRegionListCapacity);
    // Each line is labelled with its region's number, in the order the regions were met.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
      support::MessageID(0, L, regions.Regions[k], "   ", regions.RegionSediment[k]);
    Message(0, " ");
  }
  // Soil depths are printed unscaled. The topographic index is scaled by area over length.
  if (p.i(pn::ModeSoil) != 0) {
    MessageR(0, L + "  Min, Max Soil Depths = ", s.soilMin, " , ", s.soilMax);
    MessageR(0, L + "  Min, Max Top. Index = ", s.topoMin * areaScale / slopeScale, " , ",
             s.topoMax * areaScale / slopeScale);
    Message(0, " ");
  }
}

}  // namespace landrix
