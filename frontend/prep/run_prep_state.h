// The front end's run-preparation state: what the input choice, the gridded readers, the
// starting-file writer, the answer files and the survey import share. One instance for the
// program; names are blank-padded to 80 characters ("blank" means all blanks).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace prep {

inline constexpr std::size_t kNameWidth = 80;
inline constexpr int kBoundaryGridSize = 1000;

inline std::string BlankName() { return std::string(kNameWidth, ' '); }

// The frame of a model grid: node (i, j) of X by Y lies at (east + (i - 1) gridXY,
// north + (j - 1) gridXY).
struct StartingGridFrame {
  int X = 0, Y = 0;
  double gridXY = 0.0, east = 0.0, north = 0.0;
};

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
  // The grid of the chosen restart file, from its header.
  StartingGridFrame RestartFrame;
  // The note said in a box at the last Prepare, which wrote nothing: the next Prepare with
  // the same note goes ahead. Cleared by that Prepare and by an input's choice.
  std::string SaidNote;
  // Rows of the boundary grid, made by the starting-file writer as it needs them.
  std::vector<std::string> BoundaryGrid;
  // The ten model file names of the chosen restart file's header.
  std::array<std::string, 10> RestartHeaderFiles{};

  void Reset() { *this = RunPrepState{}; }
};

// The program-wide instance.
RunPrepState& RunPrep();

}  // namespace prep
