/*
 * Opens the comparison files of a COMPARE run, one per statistic kind, each at most once per run.
 * Each Compare* entry point passes its kind to CompareWriter. CompareWriter looks up the extension
 * and column heading in kLayouts and calls OpenCompareFile to name, open and head the file. The
 * open flags are held in s.compare and cleared only by close_all at the end of a run.
 */
#include "compare_files.h"

#include "kimbo_state.h"
#include "output_files.h"

namespace kimbo {
namespace {

struct CompareLayout {
  std::string_view extension;
  std::string_view columns;
};

// Indexed by CompareKind, so the entries must stay in the enum's order.
constexpr std::array<CompareLayout, kCompareKinds> kLayouts = {{
    {".egy", " FileName AreaEnergy AreaEnergyDiff"},
    {".cnv", " FileName Convergence ConvergenceDiff"},
    {".hyp", " FileName HypsometricIntegral HypsometricIntegralDiff"},
    {".cad", " FileName CADIntegral CADIntegralDiff CADDiff Log(CADDiff)"},
    {".ase", " FileName ASEDiff rmsASEDiff"},
    {".wth", " FileName AbsWidthDiff RMSWidthDiff"},
}};

void CompareWriter(KimboState& s, CompareKind kind, std::string_view line, int& pos) {
  CompareFile& f = s.compare.files[static_cast<std::size_t>(kind)];
  if (f.open) return;
  const CompareLayout& layout = kLayouts[static_cast<std::size_t>(kind)];
  // A file that failed to open gets no column line; the flag stops further attempts.
  if (OpenCompareFile(s, line, pos, f.file, layout.extension))
    f.file.line(rio::FreeRecord().text(layout.columns).str());
  // The flag is set even when opening failed, so a later call in the same run neither retries nor
  // repeats the error line.
  f.open = true;
}

}  // namespace

bool OpenCompareFile(KimboState& s, std::string_view line, int& pos, rio::TextWriter& file, std::string_view extension) {
  const std::optional<std::string> taken = TakeOutputName(s, line, pos, extension);
  // With no name taken, this returns false before any file is opened.
  if (!taken) return false;
  const std::string& name = *taken;
  if (!OpenOutputFile(s, file, name, "  -- ERROR -- Cannot open file ")) return false;
  file.line(rio::FreeRecord().text(" Output from KIMBO Comparison option V").r(kVersion).str());
  file.line(rio::FreeRecord().text(" Compared with file").str());
  file.line(rio::FreeRecord().text(s.GenericName).str());
  return true;
}

void CompareEnergy(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareEnergy, line, pos); }
void CompareConvergence(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareConvergence, line, pos); }
void CompareHypsometry(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareHypsometry, line, pos); }
void CompareCad(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareCad, line, pos); }
void CompareAse(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareAse, line, pos); }
void CompareWidth(KimboState& s, std::string_view line, int& pos) { CompareWriter(s, kCompareWidth, line, pos); }

}  // namespace kimbo
