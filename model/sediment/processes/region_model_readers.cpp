#include "region_model_readers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "message_values.h"
#include "exponent_scale.h"
#include "messages.h"
#include "model_file_lines.h"
#include "positive_discharge.h"
#include "region_model_file.h"

namespace landrix {

namespace {

RegionModelFileReader g_readers;

// The texts of one member for the whole file.
struct ReaderTexts {
  std::string_view opened, openFailed, badHeader;
  int mode;   // the mode parameter that asks for the file
};

constexpr std::array<std::string_view, 2> kRegionModes = {"RELATIVE", "ABSOLUTE"};

// How a section's coefficient is converted in physical coordinates: the law of its factor
// and the node's exponents, each from its grid where they vary by node, else the run's.
struct CoefficientUnits {
  enum class Law { Transport, Discharge } law;
  std::array<int, 2> parameters;              // the run's exponents (0: none)
  std::array<const Grid<double>*, 2> grids;   // the node's exponents, or nullptr
};

// What one section of a member reads and how a line of it is reported.
struct SectionRule {
  int section;
  int count;                          // value columns: the coefficient, then its exponents
  CoefficientUnits units;
  std::array<Grid<double>*, 3> targets;
  std::string_view appliedLead, appliedRegion;   // lead + word + region text + region file
  std::array<std::string_view, 3> absoluteLabels, relativeLabels;
  bool blankAfter;                    // a message " " after the values
  std::string_view layout;            // what a line of the section reads
};

// The factor of the coefficient at a node as its exponents stand; the last exponents met
// are kept, as a line gives many nodes the same ones.
CoefficientFactor NodeFactor(const CoefficientUnits& units, const ParameterBlock& p) {
  const double g = PhysicalSpacing(p);
  if (g == 1.0) return [](int, int) { return 1.0; };
  std::array<double, 2> run{};
  for (std::size_t k = 0; k < 2; ++k) run[k] = units.parameters[k] != 0 ? p.r(units.parameters[k]) : 0.0;
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  return [g, run, units, last = std::array<double, 2>{kNone, kNone}, factor = 1.0](int i, int j) mutable {
    std::array<double, 2> e = run;
    for (std::size_t k = 0; k < 2; ++k)
      if (units.grids[k] != nullptr) e[k] = (*units.grids[k])(i, j);
    if (e != last) {
      last = e;
      factor = units.law == CoefficientUnits::Law::Transport ? TransportScale(g, e[0], e[1]) : DischargeScale(g, e[0]);
    }
    return factor;
  };
}

// Why a runoff coefficient or multiplier below 0 is refused.
std::string NegativeDischarge(const RegionLine& rl) {
  const std::string value = rio::free_real64_exact(rl.values[0]);
  return (rl.mode == valuemode::Absolute ? "b3 = " + value : "the b3 multiplier " + value) +
         " makes the discharge of its nodes negative" + std::string(kPositiveDischarge) + " (" +
         (rl.mode == valuemode::Absolute ? "b3" : "a multiplier") + " of 0 or above)";
}

// The values as read: in the file's units, what the nodes of the line run with (ABSOLUTE)
// or the multipliers of what they held.
void ReportValues(const SectionRule& rule, const RegionLine& rl) {
  const bool abs = rl.mode == valuemode::Absolute;
  const auto& label = abs ? rule.absoluteLabels : rule.relativeLabels;
  const std::array<double, 3>& v = rl.values;
  switch (rule.count) {
    case 1:
      support::MessageR(0, label[0], v[0]);
      break;
    case 2:
      support::MessageR(0, label[0], v[0], label[1], v[1]);
      break;
    default:
      support::MessageR(0, label[0], v[0], label[1], v[1], label[2], v[2]);
  }
}

void ReadRegionModel(const ReaderTexts& texts, std::span<const SectionRule> rules, int fileNumber,
                     std::int32_t& counter, std::string& lastMode, bool& absolute, const Window& w,
                     const ParameterBlock& p) {
  RegionModelFile file;
  const std::string askedBy = AskedByMode(p, texts.mode, fileNumber);
  OpenModelFile(file, p.name(fileNumber), askedBy, texts.openFailed, texts.opened, texts.badHeader);

  Grid<std::int32_t> mask;
  EachBodyLine(file, [&](ModelFileLine& line) {
    const SectionRule* rule = nullptr;
    for (const SectionRule& r : rules)
      if (r.section == line.section) rule = &r;
    if (!rule) return;

    ++counter;
    support::MessageI(0, " Region ", counter);
    RegionLine rl;
    const int modeAt = line.pos;
    const RegionLineStatus read = ReadRegionLine(line, rule->count, rl);
    if (read == RegionLineStatus::BadMode) {
      ModelFileLine again = line;
      again.pos = modeAt;
      RefuseLine(file, line,
                 KeywordRefusal(again.NextWord(), kRegionModes, "mode of " + SectionName(rule->section) + " lines") +
                     "; the line reads " + std::string(rule->layout));
    }
    RefuseUnlessRead(file, line, ValuesRead(read), rule->layout);
    if (rule->units.law == CoefficientUnits::Law::Discharge && rl.values[0] < 0.0)
      RefuseLine(file, line, NegativeDischarge(rl));

    int status = 0;
    const int nx = rule->targets[0]->upper(1), ny = rule->targets[0]->upper(2);
    ReadRegionMask(file, line, rl.regionFile, mask, nx, ny, p, status);
    if (status % 2 != 0) return;
    const auto columns = static_cast<std::size_t>(rule->count);
    ApplyRegionLine(rl, mask, w, std::span<Grid<double>* const>(rule->targets.data(), columns),
                    NodeFactor(rule->units, p));

    absolute = rl.mode == valuemode::Absolute;
    lastMode = absolute ? "Absolute" : "Relative";
    support::Message(0, std::string(rule->appliedLead) + lastMode + std::string(rule->appliedRegion) +
                            std::string(rio::trim_right(rl.regionFile)));
    ReportValues(*rule, rl);
    if (rule->blankAfter) support::Message(0, " ");
  });
  std::array<int, 3> sections{};
  for (std::size_t k = 0; k < rules.size() && k < sections.size(); ++k) sections[k] = rules[k].section;
  RequireSectionLines(file, std::span<const int>(sections.data(), std::min(rules.size(), sections.size())), askedBy);
}

constexpr ReaderTexts kErodibilityTexts{"-- Region input for Erodibility Model", "Error opening erosion file ",
                                        "Invalid header in Erodibility Model File", pn::ModeErode};
constexpr ReaderTexts kErosionTexts{"-- Region input for Erosion Model", "Error opening erosion file ",
                                    "Invalid header in Erosion Model File ", pn::ModeErode};
constexpr ReaderTexts kChannelTexts{" -- Region input for Channel Model", "Error opening Channel model file ",
                                    "Invalid header in Channel Model File", pn::ModeChanel};
constexpr ReaderTexts kRunoffTexts{" -- Region input for Runoff Model", "Error opening runoff model file ",
                                   "Invalid header in Runoff Model File", pn::ModeRunoff};

// b1 of the transport law: its exponents m1 and n1.
CoefficientUnits TransportUnits(const Grid<double>* m1, const Grid<double>* n1) {
  return {CoefficientUnits::Law::Transport, {pn::m1, pn::n1}, {m1, n1}};
}

// m1 and n1: the node's where an EROSION line may have set them, else the run's.
SectionRule ErodibilityRule(Grid<double>& b1, bool blankAfter, const Grid<double>* m1 = nullptr,
                            const Grid<double>* n1 = nullptr) {
  return {section::Erodibility, 1, TransportUnits(m1, n1), {&b1, nullptr, nullptr}, "Input ", " Erodibility Region ",
          {"       b1= ", "", ""}, {"       b1_multiplier= ", "", ""}, blankAfter,
          "ERODIBILITY RELATIVE|ABSOLUTE b1 region-file"};
}

}  // namespace

RegionModelFileReader& RegionReaders() { return g_readers; }

void RegionModelFileReader::InputRegionErodibility(Grid<double>& b1, bool& absolute, const Window& window,
                                                   const ParameterBlock& p) {
  const SectionRule rules[] = {ErodibilityRule(b1, false)};
  ReadRegionModel(kErodibilityTexts, rules, pn::Erosion, erodibilityRegions, lastMode, absolute, window, p);
}

void RegionModelFileReader::InputRegionErosion(Grid<double>& b1, Grid<double>& m1, Grid<double>& n1,
                                               bool& absolute, const Window& window, const ParameterBlock& p) {
  const SectionRule rules[] = {
      {section::Erosion, 3, TransportUnits(&m1, &n1), {&b1, &m1, &n1}, "Input ", " Erosion Model Region ",
       {"       b1= ", " m1= ", " n1= "}, {"       b1_multiplier= ", " m1_multiplier= ", " n1_multiplier= "}, false,
       "EROSION RELATIVE|ABSOLUTE b1 m1 n1 region-file"},
      ErodibilityRule(b1, true, &m1, &n1)};
  ReadRegionModel(kErosionTexts, rules, pn::Erosion, erosionRegions, lastMode, absolute, window, p);
}

void RegionModelFileReader::InputRegionChannel(Grid<double>& b5, Grid<double>& m5, Grid<double>& n5,
                                               bool& absolute, const Window& window, const ParameterBlock& p) {
  const SectionRule rules[] = {{section::Channel, 3,
                                {CoefficientUnits::Law::Transport, {pn::m5, pn::n5}, {&m5, &n5}}, {&b5, &m5, &n5}, "     Input ",
                                " Runoff Region ", {"       b5 = ", " m5 = ", " n5 = "},
                                {"       b5_multiplier = ", "  m5_multiplier = ", " n5_multiplier = "}, false,
                                "CHANNEL RELATIVE|ABSOLUTE b5 m5 n5 region-file"}};
  ReadRegionModel(kChannelTexts, rules, pn::Channel, channelRegions, lastMode, absolute, window, p);
}

void RegionModelFileReader::InputRegionRunoff(Grid<double>& b3, Grid<double>& m3, bool& absolute,
                                              const Window& window, const ParameterBlock& p) {
  const SectionRule rules[] = {{section::Runoff, 2,
                                {CoefficientUnits::Law::Discharge, {pn::m3, 0}, {&m3, nullptr}}, {&b3, &m3, nullptr}, "Input ",
                                " Runoff Region ", {"       b3= ", " m3= ", ""},
                                {"       b3_multiplier= ", " m3_multiplier= ", ""}, false,
                                "RUNOFF RELATIVE|ABSOLUTE b3 m3 region-file"}};
  ReadRegionModel(kRunoffTexts, rules, pn::Runoff, runoffRegions, lastMode, absolute, window, p);
}

}  // namespace landrix
