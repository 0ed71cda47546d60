// How the model run writes its results: the output file details dialog and the output
// times dialog, with the program-wide answers the run preparation writes for the model.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int kMaxOutputTimes = 3000;
inline constexpr int kShownTimes = 10;

struct OutputDetailsState {
  std::string outputName;   // blank when there are no outputs
  int outputStartTime = 0;
  int outputTimeCount = 0;
  std::array<int, kMaxOutputTimes + 1> restartTimes{};   // 1..outputTimeCount
  std::string presetName;   // the default name of the last details dialog
  int detailsDialogId = 0;
  int timesDialogId = 0;
  int shownFields = 0, firstShown = 1, lastShown = 0;

  void Reset() { *this = OutputDetailsState{}; }
};
OutputDetailsState& OutputDetails();

// The name of a raw output as the model takes it: ending in ".raw" (added when absent).
std::string RawOutputName(std::string_view name);
// Why the model could not be given this output name with outputs from start: a name too
// long for its output names, or a raw output file that exists. Empty when it can.
std::string OutputNameRefusal(std::string_view name, int start);

void OutputFileDetailsDialog();
void CheckOutputFileDetails();
void RestartTimesDialog();
void CheckRestartTimes();

}  // namespace shell
