// The front end's run-preparation state: what the input choice, the gridded readers, the
// starting-file writer, the answer files and the survey import share. One instance for the
// program; names are blank-padded to 80 characters ("blank" means all blanks).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace prep {

inline constexpr std::size_t kNameWidth = 80;
inline constexpr int kBoundaryGridSize = 1000;

inline std::string BlankName() { return std::string(kNameWidth, ' '); }

struct RunPrepState {
  std::string InputKind = "    ";   // "    ", "rst2", "grd1" or "raw "
  std::string StartRestartName = BlankName();
  std::string BoundaryFileName = BlankName();
  std::string GriddedXyzName = BlankName();
  std::string RawGridName = BlankName();
  std::string ImportFileName = BlankName();
  std::string ImportBase = BlankName();
  std::array<double, 2> EastRange{};
  std::array<double, 2> NorthRange{};
  int InputNx = 0;
  int InputNy = 0;
  double InputGridSpacing = 0.0;
  int SubsampleStep = 0;
  bool XRunsFirst = false;
  // A gridded XYZ file lists x from east to west, y from north to south.
  bool XFalls = false, YFalls = false;
  std::array<int, 10> RawColumnMap{};
  // The last gridded input read ("grd1" or "raw ") and its south-west point; the survey
  // import's window (EastRange, NorthRange) does not move it.
  std::string GriddedKind = "    ";
  std::array<double, 2> InputCorner{};
  // The corner (East, North) and spacing the last preparation or retrieval took from its
  // input: still on the pages, they were not typed there, and the next input gives its own.
  std::optional<std::array<double, 2>> TakenCorner;
  std::optional<double> TakenSpacing;
  // Rows of the boundary grid, made by the starting-file writer as it needs them.
  std::vector<std::string> BoundaryGrid;
  // The ten model file names of the chosen restart file's header.
  std::array<std::string, 10> RestartHeaderFiles{};

  void Reset() { *this = RunPrepState{}; }
};

// The program-wide instance.
RunPrepState& RunPrep();

}  // namespace prep
