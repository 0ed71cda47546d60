// The UPLIFT and AGGRADATION sections of the uplift model file.
#include <array>
#include <string>
#include <string_view>

#include "keywords.h"
#include "message_values.h"
#include "messages.h"
#include "model_file_lines.h"
#include "region_model_file.h"
#include "rsu_input.h"
#include "uplift_model.h"

namespace landrix {

namespace {

// Listed in command-number order: command k reads layout k - 1, so both lists must keep the order
// of kUpliftDefault to kUpliftDRegionT.
constexpr std::array<std::string_view, 4> kUpliftCommands = {"DEFAULT", "D_T", "D_XY_T", "D_REGION_T"};
// What a line of each command reads.
constexpr std::array<std::string_view, 4> kUpliftLayouts = {
    "UPLIFT DEFAULT rate region-file", "UPLIFT D_T t1 t2 rate", "UPLIFT D_XY_T t1 t2 rate region-file",
    "UPLIFT D_REGION_T t1 t2 rate region-file [factor-rsu-file]"};

}  // namespace

// Reads the file's UPLIFT line into RegionUplift over the window and reports its command, and its
// window t1 to t2 for every command but DEFAULT. Nodes the line does not write keep the caller's
// fill. A second UPLIFT line, a refused line, or a body with no UPLIFT line ends the run.
void LANDRIX_InputRegionUplift(std::string_view fileName, Grid<double>& RegionUplift, int nx, int ny,
                               const Window& w, const ParameterBlock& p, double& UpliftT1, double& UpliftT2,
                               std::int32_t& UpliftCommand) {
  UpliftModuleState& s = UpliftModule();
  // Each reading of the file allows one UPLIFT line and starts without a command.
  s.upliftLines = 0;
  UpliftCommand = kUpliftNone;
  RegionModelFile file;
  const std::string askedBy = AskedByMode(p, pn::ModeUplift, pn::Uplift);
  OpenModelFile(file, fileName, askedBy, "Error opening Uplift Model file ", " -- Region input for Uplift",
                "Invalid header in Tectonics Model File");

  Grid<std::int32_t> mask;
  EachBodyLine(file, [&](ModelFileLine& line) {
    // Lines of other sections, such as AGGRADATION, are passed over here; RequireSectionLines
    // below refuses a body that holds none of this section.
    if (line.section != section::Uplift) return;
    if (++s.upliftLines > 1) support::Message(1, "Called UPLIFT commands > once (not allowed) in " + file.Name());
    int command = 0;
    const std::string word = line.NextWord();
    support::MatchKeywordList(word, kUpliftCommands, command);
    // An unknown or ambiguous word is refused here, before command - 1 indexes the layouts.
    if (command == kUpliftNone) RefuseLine(file, line, KeywordRefusal(word, kUpliftCommands, "UPLIFT command"));
    const std::string_view layout = kUpliftLayouts[static_cast<std::size_t>(command - 1)];

    double t1 = 0.0, t2 = 0.0, value = 0.0;
    std::string region, rsu;
    switch (command) {
      case kUpliftDefault: {
        const LineTarget t[] = {&value, &region};
        ReadLineValuesOrRefuse(file, line, t, layout);
        break;
      }
      case kUpliftDT: {
        const LineTarget t[] = {&t1, &t2, &value};
        ReadLineValuesOrRefuse(file, line, t, layout);
        break;
      }
      case kUpliftDXYT: {
        const LineTarget t[] = {&t1, &t2, &value, &region};
        ReadLineValuesOrRefuse(file, line, t, layout);
        break;
      }
      default: {
        // D_REGION_T: an RSU file of per-node factors may follow the region file;
        // without one the same file serves for both.
        const LineTarget t[] = {&t1, &t2, &value, &region, &rsu};
        const std::span<const LineTarget> all(t);
        // Five fields are tried first. Only when some are missing is the four-field reading the
        // one that is judged, so too many fields are refused against the five-field layout.
        const LineRead withFactors = ReadWholeLine(line.Rest(), all);
        RefuseUnlessRead(file, line,
                         withFactors == LineRead::Missing ? ReadWholeLine(line.Rest(), all.first(4)) : withFactors,
                         layout);
        if (withFactors == LineRead::Missing) rsu = region;
      }
    }

    // A window that ends before it starts holds no year: the line would uplift nothing.
    if (command != kUpliftDefault && t2 < t1)
      RefuseLine(file, line,
                 "its window ends (t2 = " + rio::free_real64_exact(t2) + ") before it starts (t1 = " +
                     rio::free_real64_exact(t1) + "), so no year would have its uplift; the line reads " +
                     std::string(layout));

    // D_T has no region: every window node takes the rate, overwriting the caller's fill.
    if (command == kUpliftDT) {
      for (int j = w.j1; j <= w.j2; ++j)
        for (int i = w.i1; i <= w.i2; ++i) RegionUplift(i, j) = value;
    } else {
      int status = 0;
      ReadRegionMask(file, line, region, mask, nx, ny, p, status);
      // An odd status leaves this line without effect: no values are written and the command stays
      // unset.
      if (status % 2 != 0) return;
      Grid<double> factor;
      if (command == kUpliftDRegionT) {
        const support::EndLead lead =
            ReadingNamedFile(file, line, rsu, "Error opening RSU factor table ", "RSU factor table");
        // The factor grid covers the whole 1..nx by 1..ny domain, not only the window.
        if (!factor.allocate(1, nx, 1, ny)) support::AllocationError("factor", "LANDRIX_InputRegionUplift");
        ReadInRSUi(rsu, factor, 1, p.i(pn::Domain_X), p.i(pn::Domain_Y), false, false);
      }
      // Every window node is rewritten, and a node outside the mask becomes 0, so the region
      // commands drop the caller's SInit / Notch fill there.
      for (int j = w.j1; j <= w.j2; ++j)
        for (int i = w.i1; i <= w.i2; ++i) {
          double v = 0.0;
          // For D_REGION_T the node's rate is the line's rate times its factor: 2.0 * 33 = 66 at a
          // node whose factor is 33.
          if (mask(i, j) != 0) v = command == kUpliftDRegionT ? value * factor(i, j) : value;
          RegionUplift(i, j) = v;
        }
      support::Message(0, "     Input Uplift Region " + std::string(rio::trim_right(region)));
    }
    support::MessageR(0, "       Uplift= ", value);
    // DEFAULT has no window: its time limit is TimeUplift, and UpliftT1 and UpliftT2 keep their
    // earlier values.
    if (command != kUpliftDefault) {
      UpliftT1 = t1;
      UpliftT2 = t2;
    }
    // Set only once the line is carried out, so a skipped line leaves kUpliftNone, and
    // ApplyRegionUplift then leaves the grid alone.
    UpliftCommand = command;
  });
  const int sections[] = {section::Uplift};
  RequireSectionLines(file, sections, askedBy);
}

// Appends one entry of rate and node for each masked window node of every AGGRADATION line, in
// line order and j outer, i inner within a line. This function never clears the list; the caller
// allocates it.
void InputRegionAggradation(std::string_view fileName, int nx, int ny, const Window& w, const ParameterBlock& p,
                            AggradationList& list) {
  UpliftModuleState& s = UpliftModule();
  RegionModelFile file;
  const std::string askedBy = AskedByMode(p, pn::ModeUplift, pn::Uplift);
  OpenModelFile(file, fileName, askedBy, "Error opening Aggradation Model file ", "-- Region input for Aggradation",
                "Invalid header in Aggradation Model File");

  Grid<std::int32_t> mask;
  EachBodyLine(file, [&](ModelFileLine& line) {
    if (line.section != section::Aggradation) return;
    // The region count lives in module state that no reading resets, so it goes on from one
    // reading to the next.
    ++s.aggradationRegions;
    support::MessageI(0, " Region ", s.aggradationRegions);
    double rate = 0.0;
    std::string region;
    const LineTarget t[] = {&rate, &region};
    ReadLineValuesOrRefuse(file, line, t, "AGGRADATION rate region-file");
    int status = 0;
    ReadRegionMask(file, line, region, mask, nx, ny, p, status);
    // An odd status skips this line after its region number has been counted and printed.
    if (status % 2 != 0) return;
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i)
        if (mask(i, j) != 0) list.Append(rate, i, j);
    support::Message(0, "Input Known Aggradation Region " + std::string(rio::trim_right(region)));
    support::MessageR(0, "     Aggradation Rate  = ", rate);
  });
  const int sections[] = {section::Aggradation};
  // A body with no AGGRADATION line ends the run.
  RequireSectionLines(file, sections, askedBy);
}

}  // namespace landrix
