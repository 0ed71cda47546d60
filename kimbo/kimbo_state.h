// The program-wide state of the statistics program: both datasets, the items they share,
// names, settings, the command loop's state and the analyses' work storage.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "area_module_state.h"
#include "command_text.h"
#include "compare_files.h"
#include "curve_module_state.h"
#include "kimbo_console.h"
#include "dataset.h"
#include "kimbo_limits.h"
#include "network_state.h"
#include "network_stats_state.h"
#include "node_array.h"
#include "report_output.h"
#include "script_state.h"

namespace kimbo {

struct CommandState {
  std::string CommandLine = std::string(kLineWidth, ' ');
  std::string CommandWord = std::string(kLineWidth, ' ');
  int LinePos = 1;
  bool ScriptMode = false;
  bool CompareMode = false;
  LineCut cut;   // what the cut to 80 characters dropped from the line as given
};

// The files the datasets were read from (as opened), for the outputs that would replace them.
struct FilesRead {
  std::string input, boundary, reference, referenceBoundary;
};

struct KimboState {
  explicit KimboState(Console& c);

  Console& console;
  ReportOutput out;

  Dataset current;     // read by INPUT
  Dataset reference;   // read by COMPARE

  // Shared by both datasets: the last read sets them.
  int kx = 0, ky = 0, NodeCount = 0, DirectionCount = 0;
  int ElementCount = 0;                          // nothing sets it
  NodeArray<std::array<float, 2>> NodeXY;        // cell centre (i - 0.5, j - 0.5)
  NodeArray<std::int32_t> Magnitude, StrahlerOrder;   // grow only (see ClearNodeValues)
  float DrainageDensity = 0.0f;                        // of the last scales analysis
  int MaxStrahlerOrder = 0;                            // of the last Strahler analysis
  std::vector<std::int32_t> OutletI, OutletJ;    // outlets of the last irregular boundary

  // 80-character blank-padded names.
  std::string RunTitle, LastInputName, GenericName, LastOutputName;

  bool Clobber = false;
  bool DebugMode = false;
  bool DatasetChanged = true;
  int FailedWrites = 0;       // outputs not written, analyses refused, scripts and comparisons
                              // not run: the program ends with status 1

  FilesRead filesRead;
  CommandState loop;
  ScriptState script;
  CompareFiles compare;
  AreaModuleState areaWork;
  NetworkState network;
  CurveModuleState curves;
  NetworkStatsState stats;

  int OutletCount() const { return static_cast<int>(OutletI.size()); }
};

// The title at start: "   OUTPUT from PROGRAM KIMBO V" and the version in five columns.
std::string DefaultRunTitle();

}  // namespace kimbo
