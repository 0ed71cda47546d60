// The two dialogs of the survey import, each counted as an open front-end dialog until its
// procedure ends it.
#pragma once

namespace prep {

// "Select Area of Interest in dxf": south-west and north-east corners, every field "-1".
void AreaOfInterestDialog();
// "Discretise Output Raw File": the grid spacing in metres.
void GridSpacingDialog();
// Called by a survey dialog's procedure: frees the dialog (its fields stay readable until
// the procedure returns) and gives the main window back.
void EndSurveyDialog(int dialog);

}  // namespace prep
