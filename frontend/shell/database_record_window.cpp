// The record window of the parameter database: the list of set names, the name field and
// the buttons that page, retrieve, save, delete and close.
#include <algorithm>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "grid_frame_parameters.h"
#include "model_parameters.h"
#include "parameter_database.h"
#include "parameter_pages.h"
#include "standard_dialogs.h"

namespace shell {

namespace {

namespace pn = landrix::pn;

// Pixel sizes of the name list, both derived from the extent of one "H" glyph.
struct ListSizes {
  int rowHeight, listWidth;
};

ListSizes Sizes() {
  // The row height is the glyph height plus 14 and the list width holds 32 glyphs plus 14; for an
  // 8 by 12 glyph that gives rows of 26 and a width of 270.
  int w = 0, h = 0;
  TextExtent("H", w, h);
  return {h + 14, 32 * w + 14};
}

// An id of 0 means no window; the range check keeps Dialog(d) from being indexed outside
// 1..kMaxDialogs.
bool WindowOpen() {
  const int d = ParameterDatabase().databaseDialogId;
  return d > 0 && d <= kMaxDialogs && Dialog(d).open();
}

}  // namespace

void RedisplayDatabaseList() {
  ParameterDatabaseState& db = ParameterDatabase();
  // Does nothing once CloseRecordWindow has zeroed the list window, so late redisplay requests
  // after closing are harmless.
  if (!WindowOpen() || db.databaseListWindow == 0) return;
  Gui().SetWindow(db.databaseListWindow);
  Gui().PostRedisplay();
}

namespace {

// Each ending path of the window comes here, undoing what DatabaseRecordWindow set up, including
// the open dialog count it raised, so that count stays balanced.
void CloseRecordWindow() {
  ParameterDatabaseState& db = ParameterDatabase();
  ReleaseDialog(db.databaseDialogId);
  db.databaseListWindow = 0;
  MakeMainWindowCurrent();
  --FrontEnd().openDialogCount;
}

// The set of this name, matched in all 32 characters; 0 when none.
int FindSet(const std::string& name) {
  const ParameterDatabaseState& db = ParameterDatabase();
  // Sets are numbered from 1 to ndBRecords, so a result of 0 can mean only that no set matched.
  for (int j = 1; j <= db.ndBRecords; ++j)
    if (db.recordNames[static_cast<std::size_t>(j)] == name) return j;
  return 0;
}

// Empty text counts as blank too, as does the single space the mouse handler writes when a row is
// deselected.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

void Retrieve() {
  ParameterDatabaseState& db = ParameterDatabase();
  const int s = db.selectedRecord;
  // Retrieval goes by the clicked row, not by the typed name, and set s is read from database
  // record s + 1; with no row selected nothing is loaded but the window still closes.
  if (s >= 1 && s <= kMaxDatabaseSets) {
    DatabaseRecord bytes{};
    if (ReadDatabaseRecord(s + 1, bytes)) {
      const DatabaseSet set = UnpackSetRecord(bytes);
      ParameterSet& p = CurrentParameters();
      std::copy(set.integers.begin(), set.integers.end(), p.integers.begin());
      std::copy(set.reals.begin(), set.reals.end(), p.reals.begin());
      for (int mode : {pn::ModeErode, pn::ModeRunoff})
        if (p.Integer(mode) >= 0 && p.Integer(mode) <= 19) p.Integer(mode) += 20;
      // The grid of the current input, node (1, 1)'s corner included; loaded, not typed,
      // so the next input gives its own.
      SetFrameParameters(p, ChosenInputFrame());
      LoadParameterFields(false);
    }
  }
  CloseRecordWindow();
}

}  // namespace

void DatabaseRecordWindow() {
  ParameterDatabaseState& db = ParameterDatabase();
  const auto [rh, lw] = Sizes();
  int bw = 0, bh = 0;
  TextExtent("Retrieve", bw, bh);
  bw += 14;
  bh += 14;
  const std::string& file = db.databaseFileName;
  // The title is the part of the file name after its last backslash or, failing that, its last
  // slash, passed through SetName.
  int cut = RIndex("\\", file);
  if (cut == 0) cut = RIndex("/", file);
  const int end = TextLength(file);
  std::string title = cut < end ? file.substr(static_cast<std::size_t>(cut), static_cast<std::size_t>(end - cut)) : "";
  title = SetName(title);
  int tw = 0, th = 0;
  TextExtent(title, tw, th);
  tw += 14;
  // The width fits the widest of the four bottom buttons with their gaps, the list with its
  // margins, and the title; the window is then centred on a 640 by 480 screen.
  const int width = std::max({4 * bw + 35, lw + 14, tw});
  const int height = 10 * rh + 4 * bh + 28;
  const int id = CreateDialog((640 - width) / 2, (480 - height) / 2, width, height, title);
  db.databaseDialogId = id;
  // The selection is cleared before the id is checked, so even a failed creation leaves no stale
  // selected row.
  db.selectedRecord = 0;
  if (id == 0) return;
  AddButton(id, 1, "<", width - 2 * bw - 21, 10 * rh + 14, bw, bh, 0);
  AddButton(id, 2, ">", width - bw - 14, 10 * rh + 14, bw, bh, 0);
  AddTextField(id, 1, "", 7, 10 * rh + bh + 21, lw, rh, " ", 0, 0);
  const int row = 10 * rh + 2 * bh + 28;
  const int left = (width - 4 * bw - 7) / 2;
  AddButton(id, 3, "Retrieve", left, row, bw, bh, kActionConfirm);
  AddButton(id, 4, "Save", left + (bw + 7), row, bw, bh, kActionConfirmNoReturn);
  AddButton(id, 5, "Delete", left + 2 * (bw + 7), row, bw, bh, 0);
  AddButton(id, 6, "Close", left + 3 * (bw + 7), row, bw, bh, kActionCancel);
  db.firstShown = 1;
  // The first page shows rows 1 to kShownRecords, or fewer when the database holds fewer sets.
  db.lastShown = std::min(db.ndBRecords, kShownRecords);
  OpenDialog(id, DatabaseRecordCB);
  ++FrontEnd().openDialogCount;
  db.databaseListWindow = Gui().CreateSubWindow(Dialog(id).window, 7, 7, lw, 10 * rh);
  Gui().DisplayFunc(DatabaseListDisplay);
  Gui().ReshapeFunc(DialogReshape);
  Gui().MouseFunc(DatabaseListMouse);
  AddPictureWindow(id, db.databaseListWindow);
}

void DatabaseListDisplay() {
  const ParameterDatabaseState& db = ParameterDatabase();
  const auto [rh, lw] = Sizes();
  GuiBackend& gui = Gui();
  gui.ClearColor(1, 1, 1, 1);
  gui.Clear();
  for (int i = db.firstShown; i <= db.lastShown; ++i) {
    // Rows are drawn rh apart from y = 7; the selected row gets a dark blue bar with white text.
    const int top = 7 + (i - db.firstShown) * rh;
    if (i == db.selectedRecord) {
      gui.Color3f(0, 0, 0.5f);
      gui.Rectf(7, static_cast<float>(top), static_cast<float>(lw - 7), static_cast<float>(top + rh - 1));
      gui.Color3f(1, 1, 1);
    } else {
      gui.Color3f(0, 0, 0);
    }
    DrawTextAtPixel(7, top + rh - 14, db.recordNames[static_cast<std::size_t>(i)]);
  }
  gui.Flush();
  gui.SwapBuffers();
}

void DatabaseListMouse(int button, int state, int x, int y) {
  // Only button 0 in state 1 selects a row; the hit test is strict, so a click on a row border
  // selects nothing.
  if (button != 0 || state != 1) return;
  ParameterDatabaseState& db = ParameterDatabase();
  const auto [rh, lw] = Sizes();
  for (int i = db.firstShown; i <= db.lastShown; ++i) {
    const int top = 7 + (i - db.firstShown) * rh;
    if (!(x > 7 && x < lw + 7 && y > top && y < top + rh)) continue;
    // Clicking the selected row again clears both the selection and the name field.
    if (i == db.selectedRecord) {
      db.selectedRecord = 0;
      SetFieldText(db.databaseDialogId, 1, " ");
    } else {
      db.selectedRecord = i;
      SetFieldText(db.databaseDialogId, 1, db.recordNames[static_cast<std::size_t>(i)]);
    }
    RedisplayDatabaseList();
    RedisplayDialog(db.databaseDialogId);
    return;
  }
}

void DatabaseRecordCB() {
  ParameterDatabaseState& db = ParameterDatabase();
  switch (DialogButton(db.databaseDialogId)) {
    case 1:
      // With 10 names per page, paging back from a first row of 11 shows rows 1 to 10.
      if (db.firstShown == 1) return;
      db.firstShown = std::max(1, db.firstShown - kShownRecords);
      db.lastShown = std::min(db.firstShown + kShownRecords - 1, db.ndBRecords);
      RedisplayDatabaseList();
      return;
    case 2:
      // Paging forward never passes ndBRecords and keeps a full page where it can: with 25 sets
      // and 10 per page, 11..20 becomes 16..25, and further presses repeat that page.
      db.lastShown = std::min(db.lastShown + kShownRecords, db.ndBRecords);
      db.firstShown = std::max(1, db.lastShown - kShownRecords + 1);
      RedisplayDatabaseList();
      return;
    case 3:
      // A blank name closes the window like every other ending path.
      if (Blank(GetFieldText(db.databaseDialogId, 1, kSetNameWidth))) return CloseRecordWindow();
      return Retrieve();
    case 4: {
      const std::string name = GetFieldText(db.databaseDialogId, 1, kSetNameWidth);
      if (!Blank(name)) {
        // A name that already exists overwrites its set through SaveRecord; a new name is
        // inserted; a blank name saves nothing, and the window closes either way.
        const int j = FindSet(name);
        if (j > 0) {
          db.selectedRecord = j;
          SaveRecord();
        } else {
          InsertRecord(name);
        }
      }
      return CloseRecordWindow();
    }
    case 5: {
      const std::string name = GetFieldText(db.databaseDialogId, 1, kSetNameWidth);
      // Deleting leaves the window open, and a name that matches no set deletes nothing.
      if (Blank(name)) return;
      const int j = FindSet(name);
      if (j > 0) {
        db.selectedRecord = j;
        DeleteRecord();
      }
      return;
    }
    case 6:
      return CloseRecordWindow();
    default:
      return;
  }
}

}  // namespace shell
