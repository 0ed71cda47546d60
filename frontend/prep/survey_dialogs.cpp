/*
 * Builds the survey import's two dialogs, placing fields, labels and buttons from measured text
 * sizes and centring each dialog on the toolkit's 640 by 480 screen. OpenWithButtons adds the
 * confirm and Cancel buttons, opens the dialog with its procedure and raises the front end's
 * open-dialog count. A procedure calls EndSurveyDialog, which releases the dialog, makes the main
 * window current and lowers the count again. The area dialog's procedure goes on to open the
 * spacing dialog.
 */
#include "survey_dialogs.h"

#include <algorithm>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "survey_import.h"

namespace prep {

namespace {

// The toolkit's other dialogs are placed on a 640 x 480 screen.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Pixel space between fields, labels, buttons and the dialog's edges.
constexpr int kGap = 7;

struct ButtonSize {
  int width = 0, height = 0;
};

// Both buttons are sized from the text "Cancel" plus three gaps each way, so the two match
// whatever the confirm label reads.
ButtonSize Buttons() {
  ButtonSize b;
  shell::TextExtent("Cancel", b.width, b.height);
  b.width += 3 * kGap;
  b.height += 3 * kGap;
  return b;
}

// The top-left corner is found by integer halving; a 200-wide dialog sits at x = (640 - 200) / 2 =
// 220. A result of 0 means no dialog, and callers return then.
int CentredDialog(int width, int height, const char* title) {
  return shell::CreateDialog((kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height, title);
}

// The confirm and "Cancel" buttons side by side, centred; then the dialog opens and counts.
void OpenWithButtons(int id, int width, int y, const char* confirm, shell::DialogProc proc) {
  const ButtonSize b = Buttons();
  // The left edge centres both buttons and the gap between them: width 200 with 60-wide buttons
  // gives (200 - 120 - 7) / 2 = 36.
  const int left = (width - 2 * b.width - kGap) / 2;
  shell::AddButton(id, 1, confirm, left, y, b.width, b.height, shell::kActionConfirm);
  shell::AddButton(id, 2, "Cancel", left + b.width + kGap, y, b.width, b.height, shell::kActionCancel);
  shell::OpenDialog(id, proc);
  // EndSurveyDialog lowers this count again, so each opened dialog must be ended exactly once.
  ++shell::FrontEnd().openDialogCount;
}

}  // namespace

void AreaOfInterestDialog() {
  int tw = 0, th = 0;
  // Each field is as wide as this sample text plus a gap on each side.
  shell::TextExtent("-00000000.000", tw, th);
  const int fw = tw + 2 * kGap, fh = th + 2 * kGap;
  // Field labels are drawn 5 pixels left of their field.
  const int rowLabel = std::max(shell::TextWidth("South West"), shell::TextWidth("North East"));
  // The east column starts past the longer row label; the north column follows one field and one
  // gap later.
  const int eastX = kGap + rowLabel + 5, northX = eastX + fw + kGap;
  const int headY = kGap + th;
  const int southWestY = headY + kGap, northEastY = southWestY + fh + kGap;
  const int buttonY = northEastY + fh + 2 * kGap;
  const ButtonSize b = Buttons();
  // The dialog is as wide as the two field columns or as the two buttons with their gaps,
  // whichever is wider.
  const int width = std::max(northX + fw + kGap, 2 * b.width + 3 * kGap);
  const int height = buttonY + b.height + kGap;
  const int id = CentredDialog(width, height, "Select Area of Interest in dxf");
  if (id == 0) return;
  shell::AddLabel(id, 1, "East", eastX, headY, shell::TextWidth("East"), th);
  shell::AddLabel(id, 2, "North", northX, headY, shell::TextWidth("North"), th);
  // Fields 1 and 2 hold the south-west east and north, 3 and 4 the north-east east and north;
  // WriteExtractInput reads them in that order.
  shell::AddTextField(id, 1, "South West", eastX, southWestY, fw, fh, "-1", 0, 0);
  shell::AddTextField(id, 2, "", northX, southWestY, fw, fh, "-1", 0, 0);
  shell::AddTextField(id, 3, "North East", eastX, northEastY, fw, fh, "-1", 0, 0);
  shell::AddTextField(id, 4, "", northX, northEastY, fw, fh, "-1", 0, 0);
  OpenWithButtons(id, width, buttonY, "OK.", WriteExtractInput);
}

void GridSpacingDialog() {
  int tw = 0, th = 0;
  shell::TextExtent("000000.000", tw, th);
  const int fw = tw + 2 * kGap, fh = th + 2 * kGap;
  const int fieldX = kGap + shell::TextWidth("Grid Spacing") + 5;
  const int unitX = fieldX + fw + kGap;
  const int fieldY = kGap;
  const int buttonY = fieldY + fh + 2 * kGap;
  const ButtonSize b = Buttons();
  const int width = std::max(unitX + shell::TextWidth("in Metres") + kGap, 2 * b.width + 3 * kGap);
  const int height = buttonY + b.height + kGap;
  const int id = CentredDialog(width, height, "Discretise Output Raw File");
  if (id == 0) return;
  shell::AddTextField(id, 1, "Grid Spacing", fieldX, fieldY, fw, fh, "", 0, 0);
  // The unit label is placed one gap above the field's bottom edge, so it lines up with the
  // field's text.
  shell::AddLabel(id, 1, "in Metres", unitX, fieldY + fh - kGap, shell::TextWidth("in Metres"), th);
  OpenWithButtons(id, width, buttonY, "O.K.", WriteDiscreteInput);
}

void EndSurveyDialog(int dialog) {
  shell::ReleaseDialog(dialog);
  shell::MakeMainWindowCurrent();
  // Releasing the dialog first still leaves its fields readable until the calling procedure
  // returns.
  --shell::FrontEnd().openDialogCount;
}

}  // namespace prep
