#include "dxf_scan.h"

#include <vector>

#include "entity_readers.h"
#include "free_items.h"

namespace cadharvest {
namespace {

enum Entity {
  kUnknown = 0,
  kPoint = 6,
  kPolyline = 7,
  kLine = 8,
  kFace = 9,
  kVertex = 10,
  kLWPolyline = 23,
  kEndOfFile = 26,
};

constexpr int kBuffer = 80;
constexpr int kWordField = 40;

// The lookup of an entity-name line, kept by the line's text: a drawing repeats a few
// names millions of times.
class EntityNames {
 public:
  struct Name {
    std::string line;   // the first 80 characters as read
    std::string upper;  // left-justified and upper-cased, 80 characters
    int index = 0;
  };

  const Name& Look(std::string_view line) {
    line = line.substr(0, kBuffer);
    for (const Name& n : known_)
      if (n.line == line) return n;
    Name n{std::string(line), rio::fixed(line, kBuffer), 0};
    cmdtext::LeftJustify(n.upper, kBuffer);
    int pos = 1;
    cmdtext::NextWord(n.upper, pos, word_, kBuffer);
    cmdtext::MatchKeyword(word_, EntityTable(), n.index);
    if (known_.size() == kKept) {
      spare_ = std::move(n);
      return spare_;
    }
    known_.push_back(std::move(n));
    return known_.back();
  }

 private:
  static constexpr std::size_t kKept = 32;
  std::vector<Name> known_;
  Name spare_;
  std::string word_ = std::string(kWordField, ' ');
};

// Finds the first line that reads as group code 0.
ScanEnd FindFirstEntity(ReaderContext& ctx) {
  for (;;) {
    const rio::Status st = ctx.input.read_line(ctx.line);
    if (st == rio::Status::End) return ScanEnd::NoData;
    if (st == rio::Status::Error) return ScanEnd::ReadError;
    CountLine(ctx, "INITIAL");
    const auto code = FirstInteger(std::string_view(ctx.line).substr(0, kBuffer));
    if (code && *code == 0) return ScanEnd::Done;
  }
}

void CountPassedOver(ReaderContext& ctx, std::string_view name) {
  for (auto& [seen, count] : ctx.PassedOver)
    if (seen == name) {
      ++count;
      return;
    }
  ctx.PassedOver.emplace_back(std::string(name), 1);
}

}  // namespace

const cmdtext::KeywordTable& EntityTable() {
  static const cmdtext::KeywordTable table{
      {"SECTION", 7},      {"ENDSEC", 6},      {"TABLE", 5},       {"LAYER", 5},      {"ENDTAB", 6},
      {"POINT", 5},        {"POLYLINE", 8},    {"LINE", 4},        {"3DFACE", 6},     {"VERTEX", 6},
      {"BLOCK", 5},        {"ENDBLK", 6},      {"INSERT", 6},      {"TEXT", 4},       {"SEQEND", 6},
      {"VPORT", 5},        {"STYLE", 5},       {"CLASS", 5},       {"LTYPE", 5},      {"APPID", 5},
      {"DIMSTYLE", 8},     {"BLOCK_RECORD", 12}, {"LWPOLYLINE", 10}, {"DICTIONARY", 10}, {"MLINESTYLE", 10},
      {"EOF", 3},          {"CIRCLE", 6}};
  return table;
}

ScanEnd ScanDxf(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  ctx.AtEndOfFile = false;
  if (const ScanEnd first = FindFirstEntity(ctx); first != ScanEnd::Done) return first;
  EntityNames names;
  for (;;) {
    const rio::Status st = ctx.input.read_line(ctx.line);
    if (st == rio::Status::End) return ScanEnd::CutShort;
    if (st == rio::Status::Error) return ScanEnd::ReadError;
    CountLine(ctx, "MAIN");
    const EntityNames::Name& name = names.Look(ctx.line);
    switch (name.index) {
      case kPoint: ReadPoint(ctx, w, e); break;
      case kPolyline: ReadPolyline(ctx, w, e); break;
      case kLine: ReadLine(ctx, w, e); break;
      case kFace: Read3DFace(ctx, w, e); break;
      case kVertex: ReadVertex(ctx, w, e); break;
      case kLWPolyline: ReadLWPolyline(ctx, w, e); break;
      // Whatever some writers leave after the end marker is not part of the drawing.
      case kEndOfFile: return ScanEnd::Done;
      case kUnknown:
        // Text, arcs, an OBJECTS section's layouts: nothing of them is read, so nothing read
        // is lost. Counted for the summary, not warned of.
        CountPassedOver(ctx, rio::trim_right(name.upper).empty() ? "(blank)" : rio::trim_right(name.upper));
        ReadNextEntity(ctx);
        break;
      default: ReadNextEntity(ctx); break;
    }
    if (ctx.AtEndOfFile) return ScanEnd::CutShort;
  }
}

}  // namespace cadharvest
