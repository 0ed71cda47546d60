// INPUT: the file name, the layout by extension, the boundary option and the messages.
#include <algorithm>

#include "area_analysis.h"
#include "cmdtext.h"
#include "command_text.h"
#include "dataset_input.h"
#include "name_checks.h"
#include "program_end.h"
#include "text_columns.h"

namespace kimbo {
namespace {

bool EndsWith(std::string_view upperName, std::string_view ending) {
  return upperName.size() >= ending.size() && upperName.substr(upperName.size() - ending.size()) == ending;
}

// The size and cell centres of the dataset just read become the shared ones.
void ShareGrid(KimboState& s, const Dataset& d) {
  s.kx = d.kx;
  s.ky = d.ky;
  s.NodeCount = d.NodeCount;
  s.DirectionCount = d.NodeCount;
  s.NodeXY.resize(d.NodeCount);
  for (int j = 1; j <= d.ky; ++j)
    for (int i = 1; i <= d.kx; ++i)
      s.NodeXY(d.Node(i, j)) = {static_cast<float>(i) - 0.5f, static_cast<float>(j) - 0.5f};
}

// The next name of the line, whole (its checks were made before anything was read).
std::string NextName(const KimboState& s, std::string_view line, int& pos) { return NameAt(s.loop.cut, line, pos).name; }

// The dataset d now holds the file at path: outputs may not replace it (nor its boundary
// file, until one is read again).
void Read(KimboState& s, const Dataset& d, const std::string& path) {
  const bool reference = &d == &s.reference;
  (reference ? s.filesRead.reference : s.filesRead.input) = path;
  (reference ? s.filesRead.referenceBoundary : s.filesRead.boundary).clear();
}

const cmdtext::KeywordTable kIrregularTable{{"-IRREGULAR", 10}};

// True when the word at pos selects the irregular boundary (any abbreviation of
// -IRREGULAR); pos moves past it.
bool IrregularWord(Console& console, std::string_view line, int& pos) {
  std::string word(kLineWidth, ' ');
  cmdtext::NextWord(line, pos, word, static_cast<int>(line.size()));
  int index = 0;
  LookupKeyword(console, word, kIrregularTable, index);
  return index == 1;
}

// Refuses an INPUT whose names TakeName refuses, or whose words the cut to 80 columns did
// not keep whole: the file name, and for a text restart file the option word and the
// boundary name that it reads after the name. Nothing is read then.
bool InputRefused(KimboState& s, std::string_view line, int pos) {
  const std::optional<std::string> name = TakeName(s, line, pos, NameUse::kRead);
  if (!name) return true;
  if (!rio::upper(*name).ends_with(".RST2")) return false;
  int after = pos;
  const LineName word = NameAt(s.loop.cut, line, after);
  if (word.cut) {
    s.console.line(rio::FreeRecord()
                       .text("  -- ERROR -- The word after ")
                       .text(*name)
                       .text(" does not fit in the 80-character command line: ")
                       .text(rio::visible_name(word.name))
                       .str());
    return true;
  }
  std::string dropped;   // the lookup's messages come when the command runs
  Console quiet("", &dropped);
  return IrregularWord(quiet, line, pos) && !TakeName(s, line, pos, NameUse::kRead);
}

}  // namespace

std::string GenericNameOf(std::string_view name) {
  // The extension is what follows the last dot of the file's own name (not of a folder),
  // whatever its length: run1.rst and run2.rst keep their own bases.
  const std::size_t base = name.find_last_of("/\\") + 1;   // 0 without a folder
  const std::size_t dot = name.find_last_of('.');
  const bool extension = dot != std::string_view::npos && dot > base;
  return NameField(name.substr(0, extension ? dot : name.size()));
}

std::string BoundaryNameOf(std::string_view restartName) {
  return std::string(restartName.substr(0, restartName.size() > 4 ? restartName.size() - 4 : 0)) + "bnd";
}

void ForgetDataset(KimboState& s, Dataset& d) {
  d.kx = d.ky = d.NodeCount = 0;
  d.Elevation.clear();
  d.Direct.clear();
  d.Area.clear();
  d.Sources.clear();
  d.AreasDone = false;
  ShareGrid(s, d);
  // Shared by both datasets: neither may take them for its own any more.
  s.current.StrahlerDone = s.reference.StrahlerDone = false;
  s.Magnitude.clear();
  s.StrahlerOrder.clear();
  s.DrainageDensity = 0.0f;
  s.MaxStrahlerOrder = 0;
  s.OutletI.clear();
  s.OutletJ.clear();
  s.network.reset();
  s.stats.reset();
  s.curves.reset();
  s.DatasetChanged = true;
}

void InputCommand(KimboState& s, std::string_view line, int& pos, Dataset& d, bool& InputDone) {
  // Whatever this INPUT gives, the file before is gone: analyses never take its data (nor
  // its sources, outlets or networks) for this file's.
  ForgetDataset(s, d);
  InputDone = false;
  if (InputRefused(s, line, pos)) return;   // as a file that does not exist
  const std::string name = NextName(s, line, pos);
  s.LastInputName = NameField(name);
  s.RunTitle = s.LastInputName;
  s.GenericName = GenericNameOf(name);

  const std::string path = rio::resolve_path(name);
  if (!rio::file_exists(path)) {
    ReportError(s.console, kErrorNoFile, name);
    return;
  }
  if (RefuseFolder(s, "Restart file", name)) return;   // as a file that does not exist
  const std::string upper = rio::upper(name);
  try {
    if (EndsWith(upper, ".RST3")) {
      rio::BinaryRecordReader file;
      if (!file.open(path)) {
        ReportError(s.console, kErrorNoFile, name);
        return;
      }
      ReadRst3(s, file, name, d);
    } else if (EndsWith(upper, ".RST2")) {
      if (!ReadRst2(s, name, line, pos, d)) {
        ForgetDataset(s, d);   // read, but without the boundary asked for
        return;
      }
    } else if (EndsWith(upper, ".RST")) {
      const auto file = rio::LineSource::open_file(path);
      if (!file) {
        ReportError(s.console, kErrorNoFile, name);
        return;
      }
      ReadRst(s, *file, d);
    } else {
      s.console.line(rio::FreeRecord().text("  -- ERROR -- Unsupported file format ").text(name).str());
      return;
    }
  } catch (const ProgramEnd&) {
    ForgetDataset(s, d);   // partly read
    throw;
  }
  InputDone = true;
}

bool ReadRst2(KimboState& s, const std::string& name, std::string_view line, int& pos, Dataset& d) {
  const bool irregular = IrregularWord(s.console, line, pos);

  const std::string rule = "  " + std::string(43, '=');
  s.console.line("");
  s.console.line(rio::FreeRecord().text(rule).str());
  s.console.line(rio::FreeRecord().text("  == RST2 input from ").text(name).str());
  s.console.line(rio::FreeRecord().text(rule).str());

  const auto file = rio::LineSource::open_file(rio::resolve_path(name));
  if (!file) {
    s.console.line(rio::FreeRecord().text(" --- ERROR --- Cannot open RST file ").text(name).str());
    return false;
  }
  ReadRst2Body(s.console, *file, d);
  ShareGrid(s, d);
  Read(s, d, rio::resolve_path(name));

  if (irregular) {
    std::string boundary = NextName(s, line, pos);
    if (boundary.empty()) {
      boundary = BoundaryNameOf(name);
      s.console.line(rio::FreeRecord().text(" -- Boundary file name taken as #").text(boundary).text("#").str());
    }
    if (RefuseFolder(s, "Boundary file", boundary)) return false;
    const auto bnd = rio::LineSource::open_file(rio::resolve_path(boundary));
    if (!bnd) {
      s.console.line(rio::FreeRecord().text(" --- ERROR --- Cannot open boundary file ").text(boundary).str());
      return false;
    }
    s.console.line(rio::FreeRecord().text("  -- IRREGULAR BOUNDARY input from ").text(boundary).str());
    (&d == &s.reference ? s.filesRead.referenceBoundary : s.filesRead.boundary) = rio::resolve_path(boundary);
    ApplyIrregularBoundary(s.console, *bnd, d, s.OutletI, s.OutletJ);
  }
  FindSources(s.console, d);
  s.console.line(rio::FreeRecord().text(" -- RST2 file has (kx,ky)").i(d.kx).i(d.ky).str());
  return true;
}

void ReadRst(KimboState& s, rio::LineSource& file, Dataset& d) {
  s.console.line(rio::FreeRecord().text("  -- RST input").str());
  ReadRstBody(s.console, file, d);
  FindSources(s.console, d);
  ShareGrid(s, d);
  Read(s, d, file.name());
}

void ReadRst3(KimboState& s, rio::BinaryRecordReader& file, const std::string& name, Dataset& d) {
  s.console.line(rio::FreeRecord().text("  -- RST3 input from ").text(name).str());
  ReadRst3Body(s.console, file, d);
  FindSources(s.console, d);
  ShareGrid(s, d);
  Read(s, d, file.name());
}

}  // namespace kimbo
