#include "output_details.h"

#include <algorithm>

#include "cmdtext.h"
#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "parameter_database.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

namespace shell {

namespace {

// The input's name less its extension; blank when the name is no longer than the cut.
std::string WithoutExtension(const std::string& name, int cut) {
  const int last = cmdtext::LastNonBlank(name, static_cast<int>(name.size()));
  return last > cut ? name.substr(0, static_cast<std::size_t>(last - cut)) : std::string();
}

std::string DefaultOutputName() {
  const prep::RunPrepState& s = prep::RunPrep();
  std::string& preset = OutputDetails().presetName;
  if (s.InputKind == "rst2") preset = WithoutExtension(s.StartRestartName, 5);
  else if (s.InputKind == "raw ") preset = WithoutExtension(s.RawGridName, 9);
  else if (s.InputKind == "grd1") preset = WithoutExtension(s.GriddedXyzName, 9);
  return preset;
}

void EndDialog(int dialog) {
  ReleaseDialog(dialog);
  MakeMainWindowCurrent();
  --FrontEnd().openDialogCount;
}

// A refused answer must never reach the model's answer file.
void Refuse(std::string_view message) {
  OutputDetailsState& o = OutputDetails();
  o.outputStartTime = 0;
  o.outputTimeCount = 0;
  SayInWarningBox(message);
}

// A time as its field shows it again: blank for 0, and every digit of a time wider than
// four, so that paging never turns a typed time into text that reads back as another.
std::string TimeText(int t) {
  if (t == 0) return "    ";
  std::string text;
  rio::put_I(text, t, std::max<int>(4, static_cast<int>(std::to_string(t).size())));
  return text;
}

std::string TimeLabel(int t) {
  std::string text;
  rio::put_I(text, t, 4);
  return text;
}

// Why a field's text cannot be taken as the whole number it asks for, naming the dialog and
// the field; empty when it can, or when the field is blank (the checks' own case).
std::string NotWhole(int dialog, int field, std::string_view name) {
  if (rio::trim_right(GetFieldText(dialog, field)).empty()) return {};
  return NotAWholeNumber(dialog, field, std::string(rio::trim_right(View(Dialog(dialog).title))) + ": " + std::string(name));
}

// "OK" and "Cancel" side by side, centred on the row; then the dialog opens.
void OpenWithOkCancel(int id, int width, int y, int bw, int bh, DialogProc proc) {
  AddButton(id, 1, "OK", (width - 2 * bw - 7) / 2, y, bw, bh, kActionConfirm);
  AddButton(id, 2, "Cancel", (width - 2 * bw - 7) / 2 + bw + 7, y, bw, bh, kActionCancel);
  OpenDialog(id, proc);
  ++FrontEnd().openDialogCount;
}

void ShowTimes() {
  OutputDetailsState& o = OutputDetails();
  for (int t = o.firstShown; t <= o.lastShown; ++t) {
    const int field = t - o.firstShown + 1;
    AssignText(Dialog(o.timesDialogId).field(field).label, TimeLabel(t));
    SetFieldText(o.timesDialogId, field, TimeText(o.restartTimes[static_cast<std::size_t>(t)]));
  }
  RedisplayDialog(o.timesDialogId);
}

// Digits of the widest time in an output name from this start: the times dialog takes
// times of four digits.
std::size_t TimeDigits(int start) {
  return std::max<std::size_t>(7, std::to_string(static_cast<long long>(start) + 9999).size());
}

}  // namespace

std::string RawOutputName(std::string_view name) {
  std::string raw(rio::trim_right(name));
  if (!raw.ends_with(".raw")) raw += ".raw";
  return rio::fixed(raw, std::max(raw.size(), kFileNameWidth));
}

std::string OutputNameRefusal(std::string_view name, int start) {
  const std::string_view used = rio::trim_right(name);
  // The model asks again for a name whose output names (name-0000250.layers) pass 80
  // characters, and the answer file holds one name.
  const std::size_t most = kFileNameWidth - 1 - TimeDigits(start) - std::string_view(".layers").size();
  if (used.size() > most)
    return "Output File Name too long: " + std::to_string(used.size()) + " characters, at most " +
           std::to_string(most);
  // The model asks whether to replace an existing raw file, which the answer file cannot
  // answer; and it may be the survey's own point file.
  if (used.ends_with(".raw") && rio::file_exists(used))
    return "Output raw file " + std::string(used) + " exists: remove it or choose another name";
  return {};
}

OutputDetailsState& OutputDetails() {
  static OutputDetailsState state;
  return state;
}

void OutputFileDetailsDialog() {
  OutputDetailsState& o = OutputDetails();
  int tw = 0, th = 0;
  TextExtent("00000", tw, th);
  const int nw = tw + 14, nh = th + 14;
  const int nameWidth = 80 * TextWidth("X") + 14;
  int bw = 0, bh = 0;
  TextExtent("Cancel", bw, bh);
  bw += 21;
  bh += 21;
  const int width = nameWidth + 14;
  const int fieldX = std::max(TextWidth("Start Time"), TextWidth("Number of Outputs")) + 14;
  int y = 7;
  const int typeY = y + th;
  y += th + 7;
  const int radioY = y;
  y += nh + 7;
  const int startY = y;
  y += nh + 7;
  const int countY = y;
  y += nh + 7;
  const int nameLabelY = y + th;
  y += th + 7;
  const int nameY = y;
  y += nh + 14;
  const int buttonY = y;
  const int height = y + bh + 7;
  const int id = CreateDialog((640 - width) / 2, (480 - height) / 2, width, height, "Landrix Output File Details");
  o.detailsDialogId = id;
  if (id == 0) return;
  AddLabel(id, 1, "Out File Type", 7, typeY, TextWidth("Out File Type"), th);
  int x = 7;
  int option = 0;
  for (const char* type : {"rst2", "raw", "None"}) {
    const int w = TextWidth(type) + 35;
    ++option;
    AddRadioGroup(id, 1, option, type, x, radioY, w, nh, option == 1 ? 1 : 0);
    x += w + 7;
  }
  const std::string_view note = "(Required for rst2 and raw)";
  AddTextField(id, 1, "Start Time", fieldX, startY, nw, nh, " ", 0, 0);
  AddLabel(id, 2, note, fieldX + nw + 7, startY + nh - 7, TextWidth(note), th);
  AddTextField(id, 2, "Number of Outputs", fieldX, countY, nw, nh, " ", 0, 0);
  AddLabel(id, 3, note, fieldX + nw + 7, countY + nh - 7, TextWidth(note), th);
  AddLabel(id, 4, "Output File Name", 7, nameLabelY, TextWidth("Output File Name"), th);
  const std::string preset = DefaultOutputName();
  AddTextField(id, 3, "", 7, nameY, nameWidth, nh, preset.empty() ? " " : preset, 0, 0);
  OpenWithOkCancel(id, width, buttonY, bw, bh, CheckOutputFileDetails);
}

void CheckOutputFileDetails() {
  OutputDetailsState& o = OutputDetails();
  const int d = CurrentDialog();
  const bool none = DialogButton(d) != 1 || GetRadioState(d, 1, 3) == 1;
  if (!none) {
    std::string why = NotWhole(d, 1, "Start Time");
    if (why.empty()) why = NotWhole(d, 2, "Number of Outputs");
    if (!why.empty()) return RefuseKeepingOpen(d, CheckOutputFileDetails, why);
  }
  EndDialog(d);
  if (none) {
    o.outputName.assign(kFileNameWidth, ' ');
    o.outputStartTime = 0;
    o.outputTimeCount = 0;
    return;
  }
  o.outputName = GetFieldText(d, 3, kFileNameWidth);
  const bool blankName = cmdtext::TrimmedLength(o.outputName, static_cast<int>(o.outputName.size())) == 0;
  // Raw output is written at output times as restart output is: the model takes a name
  // ending in ".raw" with its times.
  const bool raw = GetRadioState(d, 1, 1) != 1;
  if (raw && blankName) return Refuse("A File Name is required for output raw");
  o.outputStartTime = GetFieldInt(d, 1);
  if (o.outputStartTime < 0) return Refuse("Start Time is Incorrect");
  o.outputTimeCount = GetFieldInt(d, 2);
  if (o.outputTimeCount < 0) return Refuse("Number of Output Times is Incorrect");
  if (o.outputTimeCount > kMaxOutputTimes) return Refuse("Number of Output Times Exceeds Maximum");
  if (raw && o.outputTimeCount == 0) return Refuse("Output raw needs a Number of Outputs above 0");
  if (blankName && o.outputTimeCount > 0) return Refuse("A File Name is required if you want outputs");
  if (o.outputTimeCount == 0) return;
  if (raw) o.outputName = RawOutputName(o.outputName);
  if (const std::string why = OutputNameRefusal(o.outputName, o.outputStartTime); !why.empty()) return Refuse(why);
  RestartTimesDialog();
}

void RestartTimesDialog() {
  OutputDetailsState& o = OutputDetails();
  std::fill(o.restartTimes.begin(), o.restartTimes.end(), 0);
  const int k = std::min(o.outputTimeCount, kShownTimes);
  o.shownFields = k;
  o.firstShown = 1;
  o.lastShown = k;
  int tw = 0, th = 0;
  TextExtent("0000", tw, th);
  const int fh = th + 14, fw = 3 * tw + 14;
  int bw = 0, bh = 0;
  TextExtent("Cancel", bw, bh);
  bw += 21;
  bh += 21;
  const int fieldX = TextWidth("0000") + 14;
  const int width = std::max(fieldX + fw + 14, 2 * bw + 21);
  int y = 7 + k * (fh + 7);
  const bool paged = o.outputTimeCount > k;
  const int pageY = y;
  if (paged) y += bh + 7;
  const int buttonY = y;
  const int height = y + bh + 7;
  const int id = CreateDialog((640 - width) / 2, (480 - height) / 2, width, height, "Restart Output Times");
  o.timesDialogId = id;
  if (id == 0) return;
  for (int i = 1; i <= k; ++i) AddTextField(id, i, TimeLabel(i), fieldX, 7 + (i - 1) * (fh + 7), fw, fh, "    ", 0, 0);
  if (paged) {
    AddButton(id, 3, "<", width - 2 * bw - 14, pageY, bw, bh, 0);
    AddButton(id, 4, ">", width - bw - 7, pageY, bw, bh, 0);
  }
  OpenWithOkCancel(id, width, buttonY, bw, bh, CheckRestartTimes);
}

void CheckRestartTimes() {
  OutputDetailsState& o = OutputDetails();
  const int d = o.timesDialogId;
  const int b = DialogButton(d);
  if (b == 1 || b == 3 || b == 4) {
    // A shown time that is no whole number is said, and nothing of the page is stored.
    for (int j = 1; j <= o.lastShown - o.firstShown + 1; ++j)
      if (const std::string why = NotWhole(d, j, "Time " + std::to_string(o.firstShown + j - 1)); !why.empty())
        return b == 1 ? RefuseKeepingOpen(d, CheckRestartTimes, why) : SayInWarningBox(why);
    for (int j = 1; j <= o.lastShown - o.firstShown + 1; ++j)
      o.restartTimes[static_cast<std::size_t>(o.firstShown + j - 1)] = GetFieldInt(d, j);
  }
  const int k = o.shownFields;
  switch (b) {
    case 3:
      o.firstShown = std::max(1, o.firstShown - k);
      o.lastShown = o.firstShown + k - 1;
      return ShowTimes();
    case 4:
      o.lastShown = std::min(o.outputTimeCount, o.lastShown + k);
      o.firstShown = o.lastShown - k + 1;
      return ShowTimes();
    case 1: {
      EndDialog(d);
      const auto begin = o.restartTimes.begin() + 1, end = begin + o.outputTimeCount;
      if (std::any_of(begin, end, [](int t) { return t <= 0; }))
        return Refuse("A Time is Incorrect (0 or negative)");
      if (std::adjacent_find(begin, end, [](int a, int b2) { return b2 <= a; }) != end)
        return Refuse("Times are not a Positive Progression");
      const std::string& kind = prep::RunPrep().InputKind;
      if (kind == "raw " || kind == "grd1") OpenDatabase();
      return;
    }
    case 2:
      EndDialog(d);
      std::fill(o.restartTimes.begin(), o.restartTimes.end(), 0);
      o.outputStartTime = 0;
      o.outputTimeCount = 0;
      return;
    default:
      return;
  }
}

}  // namespace shell
