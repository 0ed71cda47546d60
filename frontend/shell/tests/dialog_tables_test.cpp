// Building dialogs: slots, limits and the refusals of the add operations.
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

// Releases the dialog it runs for.
void ReleaseCurrent() {
  RecordCall();
  ReleaseDialog(CurrentDialog());
}

int opened_from_procedure = 0;
// Releases its own dialog and, still inside the call, creates and opens another, keeping the new
// id for the test.
void ReleaseAndCreate() {
  RecordCall();
  ReleaseDialog(CurrentDialog());
  opened_from_procedure = CreateDialog(0, 0, 100, 100, "Next");
  OpenDialog(opened_from_procedure, RecordCall);
}

// Ids 1 to 50 are handed out lowest first and a 51st create returns 0; dialog 7, released inside
// its procedure, is free again once the call is over, and the next create reuses it as the only
// free id.
TEST_F(ToolkitTest, FiftyDialogsAtMostAndAReleasedIdComesBackAfterItsProcedure) {
  for (int id = 1; id <= 50; ++id) ASSERT_EQ(CreateDialog(0, 0, 100, 50, "D"), id);
  EXPECT_EQ(CreateDialog(0, 0, 100, 50, "D"), 0);

  ASSERT_FALSE(AddButton(7, 1, "OK", 10, 10, 40, 20, kActionConfirm));
  OpenDialog(7, ReleaseCurrent);
  gui.Key(Dialog(7).window, 13);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_FALSE(Dialog(7).inUse);
  EXPECT_EQ(CreateDialog(0, 0, 100, 50, "D"), 7);
}

// The dialog created inside the procedure gets an id other than the released one; after the call
// that released id is the next handed out.
TEST_F(ToolkitTest, AProcedureThatReleasesItsDialogAndOpensAnotherGetsANewId) {
  const int first = CreateDialog(0, 0, 100, 50, "First");
  ASSERT_FALSE(AddButton(first, 1, "OK", 10, 10, 40, 20, kActionConfirm));
  OpenDialog(first, ReleaseAndCreate);
  gui.Click(ButtonWindow(first, 1));
  EXPECT_NE(opened_from_procedure, first);
  EXPECT_TRUE(Dialog(opened_from_procedure).open());
  EXPECT_EQ(CreateDialog(0, 0, 100, 50, "Again"), first);
}

// Each add returns true on refusal; the calls run in order as the table is built. Refused here:
// field 0 and 31, button 11, label 51, group and option 11, and a dialog outside 1 to 50 or never
// created.
TEST_F(ToolkitTest, AddOperationsRefuseNumbersOutOfRangeAndStoreNothing) {
  const int id = CreateDialog(10, 20, 300, 200, "Refusals");
  const DialogRecord before = Dialog(id);
  struct Case {
    const char* what;
    bool refused;
  };
  const Case cases[] = {
      {"field 31", AddTextField(id, 31, "L", 0, 0, 10, 10, "t", 0, 0)},
      {"field 0", AddTextField(id, 0, "L", 0, 0, 10, 10, "t", 0, 0)},
      {"field of dialog 51", AddTextField(51, 1, "L", 0, 0, 10, 10, "t", 0, 0)},
      {"field of a dialog never created", AddTextField(id + 1, 1, "L", 0, 0, 10, 10, "t", 0, 0)},
      {"button 11", AddButton(id, 11, "B", 0, 0, 10, 10, 1)},
      {"button of dialog 0", AddButton(0, 1, "B", 0, 0, 10, 10, 1)},
      {"label 51", AddLabel(id, 51, "L", 0, 0, 10, 10)},
      {"group 11", AddRadioGroup(id, 11, 1, "R", 0, 0, 10, 10, 1)},
      {"option 11", AddRadioGroup(id, 1, 11, "R", 0, 0, 10, 10, 1)},
      {"option of a dialog never created", AddRadioGroup(id + 1, 1, 1, "R", 0, 0, 10, 10, 1)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.refused) << c.what;
  const DialogRecord& after = Dialog(id);
  EXPECT_EQ(after.buttonCount, before.buttonCount);
  EXPECT_EQ(after.labelCount, before.labelCount);
  EXPECT_EQ(after.groupCount, before.groupCount);
  // After the refusals every field still has kNoWindow, the mark of an undeclared field, as
  // against kFieldClosed for a declared one.
  for (int f = 1; f <= kMaxFields; ++f) EXPECT_EQ(after.field(f).window, kNoWindow);
  EXPECT_FALSE(Dialog(id + 1).inUse);
}

// Title and text are cut to 255 characters; the trailing blanks do not count in the length (3),
// the cursor is 0 until the dialog opens, and kFieldClosed marks a declared field without a
// window.
TEST_F(ToolkitTest, ADeclaredFieldWaitsForItsWindowWithTextCutTo255) {
  const int id = CreateDialog(10, 20, 300, 200, std::string(300, 'T'));
  EXPECT_EQ(View(Dialog(id).title), std::string(255, 'T'));
  ASSERT_FALSE(AddTextField(id, 4, "Label", 50, 60, 120, 18, "abc   " + std::string(300, ' ') + "lost", 7, 8));
  const TextFieldRecord& f = Dialog(id).field(4);
  EXPECT_EQ(f.window, kFieldClosed);
  EXPECT_EQ(f.cursor, 0);
  EXPECT_EQ(f.length, 3);
  EXPECT_EQ(f.extra1, 7);
  EXPECT_EQ(f.extra2, 8);
  EXPECT_EQ(GetFieldText(id, 4, 5), "abc  ");
  EXPECT_EQ(GetFieldText(id, 4).size(), 255u);
}

// Past ten buttons, ten options in a group or ten groups the add is refused, even when it reuses a
// taken number.
TEST_F(ToolkitTest, CountsNeverPassTheirLimits) {
  const int id = CreateDialog(0, 0, 300, 200, "Limits");
  for (int k = 1; k <= 10; ++k) ASSERT_FALSE(AddButton(id, k, "B", 0, 0, 10, 10, 3));
  EXPECT_TRUE(AddButton(id, 1, "again", 0, 0, 10, 10, 3)) << "an eleventh button would be drawn from past the table";
  for (int k = 1; k <= 10; ++k) ASSERT_FALSE(AddRadioGroup(id, 1, k, "R", 0, 0, 10, 10, 0));
  EXPECT_TRUE(AddRadioGroup(id, 1, 2, "R", 0, 0, 10, 10, 0));
  for (int g = 2; g <= 10; ++g) ASSERT_FALSE(AddRadioGroup(id, g, 1, "R", 0, 0, 10, 10, 0));
  EXPECT_TRUE(AddRadioGroup(id, 2, 1, "R", 0, 0, 10, 10, 0)) << "an eleventh group";
  EXPECT_EQ(Dialog(id).buttonCount, 10);
  EXPECT_EQ(Dialog(id).groupCount, 10);
  EXPECT_EQ(Dialog(id).options_in(1), 10);
}

// AddPictureWindow returns the slot, 1 to 5, and 0 with a console line for a sixth.
TEST_F(ToolkitTest, PictureWindowsTakeFiveSlotsThenAConsoleError) {
  const int id = CreateDialog(0, 0, 300, 200, "Pictures");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(AddPictureWindow(id, 100 + k), k);
  EXPECT_EQ(AddPictureWindow(id, 106), 0);
  EXPECT_EQ(gui.console(), std::vector<std::string>{" Dialog Error - maxPictureWins exceeded"});
}

// Opening places the top window as declared and makes one child per field, option and button (6
// windows); the focus is the lowest declared field, its cursor after "two" at 4. Reopening
// replaces the windows; closing resets the handles but keeps the edit text, and a second close
// finds nothing open.
TEST_F(ToolkitTest, OpeningCreatesEveryWindowAndClosingDestroysThemAll) {
  const int id = CreateDialog(30, 40, 300, 200, "Open me");
  ASSERT_FALSE(AddTextField(id, 2, "A", 80, 10, 150, 22, "two", 0, 0));
  ASSERT_FALSE(AddTextField(id, 5, "B", 80, 40, 150, 22, "five", 0, 0));
  ASSERT_FALSE(AddRadioGroup(id, 1, 1, "one", 10, 80, 100, 18, 1));
  ASSERT_FALSE(AddRadioGroup(id, 1, 2, "two", 10, 100, 100, 18, 0));
  ASSERT_FALSE(AddButton(id, 1, "OK", 200, 150, 60, 26, kActionConfirm));
  OpenDialog(id, RecordCall);

  const DialogRecord& d = Dialog(id);
  const RecordingBackend::Window& top = gui.window(d.window);
  EXPECT_EQ(top.title, View(d.title));
  EXPECT_EQ(top.displayMode, kDisplayDouble | kDisplayRgb);
  EXPECT_EQ(std::vector<int>({top.x, top.y, top.width, top.height}), std::vector<int>({30, 40, 300, 200}));
  EXPECT_FLOAT_EQ(top.clear[0], 0.72f);
  const RecordingBackend::Window& field = gui.window(d.field(2).window);
  EXPECT_EQ(field.parent, d.window);
  EXPECT_EQ(field.cursor, kCursorText);
  EXPECT_EQ(std::vector<int>({field.x, field.y, field.width, field.height}), std::vector<int>({80, 10, 150, 22}));
  EXPECT_FLOAT_EQ(gui.window(d.button(1).window).clear[0], 0.65f);
  EXPECT_EQ(gui.LiveWindows().size(), 6u);
  EXPECT_EQ(d.focusField, 2);
  EXPECT_EQ(d.focusWindow, d.field(2).window);
  EXPECT_EQ(d.field(2).cursor, 4);
  EXPECT_EQ(gui.GetWindow(), d.window);

  OpenDialog(id, RecordCall);   // again while open: the old windows go first
  EXPECT_EQ(gui.LiveWindows().size(), 6u);

  CloseDialog(id);
  EXPECT_TRUE(gui.LiveWindows().empty());
  EXPECT_EQ(d.window, kNoWindow);
  EXPECT_EQ(d.field(2).window, kFieldClosed);
  EXPECT_EQ(d.field(3).window, kNoWindow);
  EXPECT_EQ(d.option(1, 2).window, kNoWindow);
  EXPECT_EQ(Edit(id, 5), "five");
  CloseDialog(id);   // nothing left to close
}

}  // namespace
}  // namespace shell::testing
