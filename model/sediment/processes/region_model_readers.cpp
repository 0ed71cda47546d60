#include "region_model_readers.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "message_values.h"
#include "messages.h"
#include "model_file_lines.h"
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

// What one section of a member reads and how a line of it is reported.
struct SectionRule {
  int section;
  int count;                          // value columns
  std::array<int, 3> parameters;      // scale factors of the ABSOLUTE values
  std::array<Grid<double>*, 3> targets;
  std::string_view appliedLead, appliedRegion;   // lead + word + region text + region file
  std::array<std::string_view, 3> absoluteLabels, relativeLabels;
  bool blankAfter;                    // a message " " after the values
  std::string_view layout;            // what a line of the section reads
};

void ReportValues(const SectionRule& rule, const RegionLine& rl) {
  const bool abs = rl.mode == valuemode::Absolute;
  const auto& label = abs ? rule.absoluteLabels : rule.relativeLabels;
  double v[3] = {};
  for (int k = 0; k < rule.count; ++k) v[k] = ShownRegionValue(rl, k, rule.parameters[static_cast<std::size_t>(k)]);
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

    int status = 0;
    const int nx = rule->targets[0]->upper(1), ny = rule->targets[0]->upper(2);
    ReadRegionMask(file, line, rl.regionFile, mask, nx, ny, p, status);
    if (status % 2 != 0) return;
    const auto columns = static_cast<std::size_t>(rule->count);
    ApplyRegionLine(rl, mask, w, std::span<Grid<double>* const>(rule->targets.data(), columns),
                    std::span<const int>(rule->parameters.data(), columns));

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

SectionRule ErodibilityRule(Grid<double>& b1, bool blankAfter) {
  return {section::Erodibility, 1, {pn::b1, 0, 0}, {&b1, nullptr, nullptr}, "Input ", " Erodibility Region ",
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
      {section::Erosion, 3, {pn::b1, pn::m1, pn::n1}, {&b1, &m1, &n1}, "Input ", " Erosion Model Region ",
       {"       b1= ", " m1= ", " n1= "}, {"       b1_multiplier= ", " m1_multiplier= ", " n1_multiplier= "}, false,
       "EROSION RELATIVE|ABSOLUTE b1 m1 n1 region-file"},
      ErodibilityRule(b1, true)};
  ReadRegionModel(kErosionTexts, rules, pn::Erosion, erosionRegions, lastMode, absolute, window, p);
}

void RegionModelFileReader::InputRegionChannel(Grid<double>& b5, Grid<double>& m5, Grid<double>& n5,
                                               bool& absolute, const Window& window, const ParameterBlock& p) {
  const SectionRule rules[] = {{section::Channel, 3, {pn::b5, pn::m5, pn::n5}, {&b5, &m5, &n5}, "     Input ",
                                " Runoff Region ", {"       b5 = ", " m5 = ", " n5 = "},
                                {"       b5_multiplier = ", "  m5_multiplier = ", " n5_multiplier = "}, false,
                                "CHANNEL RELATIVE|ABSOLUTE b5 m5 n5 region-file"}};
  ReadRegionModel(kChannelTexts, rules, pn::Channel, channelRegions, lastMode, absolute, window, p);
}

void RegionModelFileReader::InputRegionRunoff(Grid<double>& b3, Grid<double>& m3, bool& absolute,
                                              const Window& window, const ParameterBlock& p) {
  const SectionRule rules[] = {{section::Runoff, 2, {pn::b3, pn::m3, 0}, {&b3, &m3, nullptr}, "Input ",
                                " Runoff Region ", {"       b3= ", " m3= ", ""},
                                {"       b3_multiplier= ", " m3_multiplier= ", ""}, false,
                                "RUNOFF RELATIVE|ABSOLUTE b3 m3 region-file"}};
  ReadRegionModel(kRunoffTexts, rules, pn::Runoff, runoffRegions, lastMode, absolute, window, p);
}

}  // namespace landrix
