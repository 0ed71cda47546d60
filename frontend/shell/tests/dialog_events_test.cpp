// Keys, clicks and the end of an interaction.
#include "font_text.h"
#include "front_end_state.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

// Raw key codes passed to gui.Key as unsigned chars.
constexpr unsigned char kReturn = 13, kEscape = 27, kTab = 9, kBackspace = 8, kDelete = 127;

TEST_F(ToolkitTest, EditingKeysAtTheCursor) {
  struct Case {
    const char* name;
    int lefts;   // Left-arrow presses after opening (the cursor starts after "ab", at 3)
    std::vector<int> keys;
    std::string text;
    int cursor;
  };
  // Key codes 8 and 127 both remove the character before the cursor; the codes 1, 10, 31 and 128
  // to 159 insert nothing; 0xE9 goes in as the two UTF-8 bytes and moves the cursor from 3 to 5.
  // In every case the committed text stays "ab", since only the edit copy changes.
  const Case cases[] = {
      {"backspace", 0, {kBackspace}, "a", 2},
      {"delete deletes backwards", 0, {kDelete}, "a", 2},
      {"backspace at 1", 2, {kBackspace}, "ab", 1},
      {"delete at 1", 2, {kDelete}, "ab", 1},
      {"insert", 1, {'x'}, "axb", 3},
      {"left stops at 1", 5, {}, "ab", 1},
      {"right stops after the text", 0, {-kKeyRight}, "ab", 3},
      {"control characters are not inserted", 0, {1, 10, 31, 128, 159}, "ab", 3},
      {"Latin-1 letters are, as UTF-8", 0, {0xE9}, "ab\xC3\xA9", 5},
  };
  for (const Case& c : cases) {
    InitDialogTables();
    const int id = DialogWithFields({{1, "ab"}});
    OpenDialog(id, RecordCall);
    const int window = FieldWindow(id, 1);
    for (int k = 0; k < c.lefts; ++k) gui.Special(window, kKeyLeft);
    // A negative entry is a special key stored negated, so one list mixes specials and plain keys;
    // -kKeyRight sends Right, which stops at 3 after "ab".
    for (int key : c.keys) key < 0 ? gui.Special(window, -key) : gui.Key(window, static_cast<unsigned char>(key));
    EXPECT_EQ(Edit(id, 1), c.text) << c.name;
    EXPECT_EQ(Dialog(id).field(1).cursor, c.cursor) << c.name;
    EXPECT_EQ(Committed(id, 1), "ab") << c.name;
  }
}

// Cursor positions count bytes from 1: in the five bytes of "café" Left goes from 6 to 4, the
// start of the two-byte é; ë inserted there moves it to 6, Right to 8, and Backspace removes the
// whole two-byte é.
TEST_F(ToolkitTest, FieldTextsAreUtf8EditedAndDrawnACharacterAtATime) {
  const int id = DialogWithFields({{1, "caf\xC3\xA9"}});
  OpenDialog(id, RecordCall);
  const int window = FieldWindow(id, 1);
  const auto drawn = [&] {
    gui.DisplayPending();
    const std::vector<std::string> texts = gui.Texts(window);
    return texts.empty() ? std::string() : std::string(rio::trim_right(texts.front()));
  };
  // The two UTF-8 bytes are drawn as the single Latin-1 glyph.
  EXPECT_EQ(drawn(), "caf\xE9");   // one glyph for the two bytes
  gui.Special(window, kKeyLeft);
  EXPECT_EQ(Dialog(id).field(1).cursor, 4);
  gui.Key(window, 0xEB);   // a Latin-1 key before the last letter
  EXPECT_EQ(Edit(id, 1), "caf\xC3\xAB\xC3\xA9");
  EXPECT_EQ(Dialog(id).field(1).cursor, 6);
  gui.Special(window, kKeyRight);
  EXPECT_EQ(Dialog(id).field(1).cursor, 8);
  gui.Key(window, kBackspace);
  EXPECT_EQ(Edit(id, 1), "caf\xC3\xAB");
  EXPECT_EQ(drawn(), "caf\xEB");
  // A cut never splits a character.
  EXPECT_EQ(GetFieldText(id, 1, 4), "caf ");
  // A 4-byte cut would split the two-byte ë, so it stops before it and pads with a blank; 5 bytes
  // take it whole.
  EXPECT_EQ(GetFieldText(id, 1, 5), "caf\xC3\xAB");
  // A click between the last two glyphs puts the cursor before the last character.
  const int x = 5 + GlyphsWidth("caf") + 1;
  gui.Click(window, x, 5);
  gui.DisplayPending();
  EXPECT_EQ(Dialog(id).field(1).cursor, 4);

  // A character goes in whole or not at all.
  const std::string nearlyFull(254, 'a');
  InitDialogTables();
  const int full = DialogWithFields({{1, nearlyFull.c_str()}});
  OpenDialog(full, RecordCall);
  // 254 bytes plus a two-byte é would pass 255, so nothing is inserted and the last byte stays
  // blank.
  gui.Key(FieldWindow(full, 1), 0xE9);
  EXPECT_EQ(GetFieldText(full, 1), nearlyFull + " ");
}

// With the buffer at 255 characters no key is taken, wherever the cursor stands.
TEST_F(ToolkitTest, AFullFieldTakesNoMoreCharacters) {
  const std::string full(255, 'a');
  const int id = DialogWithFields({{1, full.c_str()}});
  OpenDialog(id, RecordCall);
  gui.Special(FieldWindow(id, 1), kKeyLeft);
  gui.Key(FieldWindow(id, 1), 'b');
  EXPECT_EQ(GetFieldText(id, 1), full);
  EXPECT_EQ(Dialog(id).field(1).length, 255);
}

// A key in any window of the dialog, the top window, a button or another field's window, goes to
// the focus field, here field 1.
TEST_F(ToolkitTest, KeysTypedAnywhereInTheDialogEditTheFocusField) {
  const int id = DialogWithFields({{1, "ab"}, {2, ""}});
  ASSERT_FALSE(AddButton(id, 1, "Do", 10, 150, 60, 26, kActionInert));
  OpenDialog(id, RecordCall);
  gui.Key(Dialog(id).window, 'c');
  gui.Key(ButtonWindow(id, 1), 'd');
  gui.Key(FieldWindow(id, 2), 'e');
  EXPECT_EQ(Edit(id, 1), "abcde");
  EXPECT_EQ(Edit(id, 2), "");
}

// Tab moves the focus through the declared fields in number order, skipping undeclared numbers,
// and wraps from 30 back to 1; it works from any of the dialog's windows.
TEST_F(ToolkitTest, TabCyclesOverTheDeclaredFields) {
  const int id = DialogWithFields({{1, "a"}, {3, "bb"}, {30, "ccc"}});
  OpenDialog(id, RecordCall);
  std::vector<int> focus{Dialog(id).focusField};
  for (int k = 0; k < 3; ++k) {
    gui.Key(FieldWindow(id, 1), kTab);
    focus.push_back(Dialog(id).focusField);
  }
  EXPECT_EQ(focus, std::vector<int>({1, 3, 30, 1}));
  gui.Key(FieldWindow(id, 1), kTab);
  gui.Key(FieldWindow(id, 1), 'x');
  EXPECT_EQ(Edit(id, 3), "bbx") << "the new focus field's cursor stands after its text";
  EXPECT_EQ(Dialog(id).focusWindow, FieldWindow(id, 3));
}

// Return picks the confirm button with the highest number (2) and ignores the cancel button; the
// procedure runs after all the dialog's windows are destroyed, yet reads the edited text, which is
// committed. Afterwards DialogButton reads -1 and the record stays in use.
TEST_F(ToolkitTest, ReturnReportsTheLastConfirmButtonWithTheWindowsAlreadyGone) {
  const int id = DialogWithFields({{1, "ab"}});
  ASSERT_FALSE(AddButton(id, 1, "One", 10, 150, 60, 26, kActionConfirm));
  ASSERT_FALSE(AddButton(id, 2, "Two", 80, 150, 60, 26, kActionConfirm));
  ASSERT_FALSE(AddButton(id, 3, "Off", 150, 150, 60, 26, kActionCancel));
  OpenDialog(id, RecordCall);
  gui.Key(FieldWindow(id, 1), 'c');
  gui.Key(FieldWindow(id, 1), kReturn);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.dialog, id);
  EXPECT_EQ(probe.button, 2);
  EXPECT_TRUE(probe.liveWindows.empty());
  EXPECT_EQ(probe.field1, "abc");
  EXPECT_EQ(Committed(id, 1), "abc");
  EXPECT_EQ(DialogButton(id), -1);
  EXPECT_TRUE(Dialog(id).inUse) << "kept for a later opening";
}

// kActionConfirmNoReturn does not count for Return, so the procedure runs with button -1.
TEST_F(ToolkitTest, ReturnWithoutAConfirmButtonRunsTheProcedureWithNoButton) {
  const int id = DialogWithFields({{1, "ab"}});
  ASSERT_FALSE(AddButton(id, 1, "Yes", 10, 150, 60, 26, kActionConfirmNoReturn));
  OpenDialog(id, RecordCall);
  gui.Key(Dialog(id).window, kReturn);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.button, -1);
}

// Escape restores every field, not just the focus one, before the procedure reads them, and
// reports the cancel button.
TEST_F(ToolkitTest, EscapeRestoresEveryFieldAndReportsTheLastCancelButton) {
  const int id = DialogWithFields({{1, "one"}, {2, "two"}});
  ASSERT_FALSE(AddButton(id, 1, "Cancel", 10, 150, 60, 26, kActionCancel));
  OpenDialog(id, RecordCall);
  gui.Key(FieldWindow(id, 1), 'x');
  gui.Key(FieldWindow(id, 1), kTab);
  gui.Key(FieldWindow(id, 2), 'y');
  gui.Key(FieldWindow(id, 2), kEscape);
  EXPECT_EQ(probe.button, 1);
  EXPECT_EQ(probe.field1, "one");
  EXPECT_EQ(Edit(id, 1), "one");
  EXPECT_EQ(Edit(id, 2), "two");
}

// Confirm codes commit and close before the call; cancel closes without committing; inert neither
// calls nor closes and leaves DialogButton at 1; another code, 7, calls with the dialog open and
// commits nothing.
TEST_F(ToolkitTest, ButtonsByActionCode) {
  struct Case {
    int action;
    int calls;
    bool openDuringCall;
    std::string committed;
  };
  const Case cases[] = {
      {kActionConfirm, 1, false, "abx"},
      {kActionConfirmNoReturn, 1, false, "abx"},
      {kActionCancel, 1, false, "ab"},
      {kActionInert, 0, true, "ab"},
      {7, 1, true, "ab"},
  };
  for (const Case& c : cases) {
    InitDialogTables();
    probe.Reset();
    const int id = DialogWithFields({{1, "ab"}});
    ASSERT_FALSE(AddButton(id, 1, "B", 10, 150, 60, 26, c.action));
    OpenDialog(id, RecordCall);
    gui.Key(FieldWindow(id, 1), 'x');
    gui.Click(ButtonWindow(id, 1));
    EXPECT_EQ(probe.calls, c.calls) << "action " << c.action;
    if (c.calls > 0) {
      EXPECT_EQ(probe.button, 1) << "action " << c.action;
      EXPECT_EQ(probe.liveWindows.empty(), !c.openDuringCall) << "action " << c.action;
      EXPECT_EQ(probe.field1, "abx") << "the procedure reads the edit text";
    }
    EXPECT_EQ(Dialog(id).open(), c.openDuringCall) << "action " << c.action;
    EXPECT_EQ(Committed(id, 1), c.committed) << "action " << c.action;
    EXPECT_EQ(DialogButton(id), c.action == kActionInert ? 1 : -1) << "action " << c.action;
  }
}

// A cancel click leaves the edit copy as typed; reopening copies the committed text back and puts
// the cursor after it, at 3.
TEST_F(ToolkitTest, ReopeningAfterCancelShowsTheCommittedTexts) {
  const int id = DialogWithFields({{1, "ab"}});
  ASSERT_FALSE(AddButton(id, 1, "Cancel", 10, 150, 60, 26, kActionCancel));
  OpenDialog(id, RecordCall);
  gui.Key(FieldWindow(id, 1), 'x');
  gui.Click(ButtonWindow(id, 1));
  EXPECT_EQ(Edit(id, 1), "abx");
  OpenDialog(id, RecordCall);
  EXPECT_EQ(Edit(id, 1), "ab");
  EXPECT_EQ(Dialog(id).field(1).cursor, 3);
}

// An option is selected on release, not on press; the procedure is not called, and option 1's
// window is marked for redisplay to lose its dot.
TEST_F(ToolkitTest, ARadioClickSelectsWithoutTheProcedure) {
  const int id = CreateDialog(0, 0, 300, 200, "Radio");
  ASSERT_FALSE(AddRadioGroup(id, 1, 1, "a", 10, 10, 100, 18, 1));
  ASSERT_FALSE(AddRadioGroup(id, 1, 2, "b", 10, 30, 100, 18, 0));
  ASSERT_FALSE(AddRadioGroup(id, 2, 1, "c", 10, 60, 100, 18, 1));
  OpenDialog(id, RecordCall);
  gui.Mouse(Dialog(id).option(1, 2).window, kLeftButton, kButtonDown, 3, 3);
  EXPECT_EQ(GetRadioState(id, 1, 2), 0) << "a press alone selects nothing";
  gui.Mouse(Dialog(id).option(1, 2).window, kLeftButton, kButtonUp, 3, 3);
  EXPECT_EQ(GetRadioState(id, 1, 1), 0);
  EXPECT_EQ(GetRadioState(id, 1, 2), 1);
  EXPECT_EQ(GetRadioState(id, 2, 1), 1) << "other groups stay";
  EXPECT_EQ(probe.calls, 0);
  EXPECT_TRUE(gui.window(Dialog(id).option(1, 1).window).redisplay);
}

// Only a left-button release moves the focus; a release of button 2 or the pointer entering a
// field leaves it.
TEST_F(ToolkitTest, AClickMovesTheFocusToTheField) {
  const int id = DialogWithFields({{1, "ab"}, {2, "cd"}});
  OpenDialog(id, RecordCall);
  gui.Click(FieldWindow(id, 2), 100, 5);
  EXPECT_EQ(Dialog(id).focusField, 2);
  EXPECT_EQ(Dialog(id).focusWindow, FieldWindow(id, 2));
  gui.Key(Dialog(id).window, 'e');
  EXPECT_EQ(Edit(id, 2), "cde");
  gui.Mouse(FieldWindow(id, 1), 2, kButtonUp, 1, 1);
  EXPECT_EQ(Dialog(id).focusField, 2) << "only the left button moves the focus";
  gui.Entry(FieldWindow(id, 1), kPointerEntered);
  EXPECT_EQ(Dialog(id).focusField, 2) << "nor does the pointer entering a field";
}

// ---- registry slots across dialogs

int a_calls = 0, b_calls = 0;
void ProcA() { ++a_calls; }
void ProcB() { ++b_calls; }

// After a's procedure runs its slot is released and procSlot reads 0; b and a opened afterwards
// register again, and each Return calls only its own dialog's procedure: a twice, b once.
TEST_F(ToolkitTest, AKeptDialogOpenedAgainNeverReleasesAnotherDialogsProcedure) {
  a_calls = b_calls = 0;
  const int a = DialogWithFields({{1, "a"}});
  const int b = DialogWithFields({{1, "b"}});
  OpenDialog(a, ProcA);
  gui.Key(Dialog(a).window, kReturn);
  EXPECT_EQ(Dialog(a).procSlot, 0) << "a released slot is forgotten";
  OpenDialog(b, ProcB);
  OpenDialog(a, ProcA);
  gui.Key(Dialog(b).window, kReturn);
  gui.Key(Dialog(a).window, kReturn);
  EXPECT_EQ(a_calls, 2);
  EXPECT_EQ(b_calls, 1);
}

// On its first call it reopens the dialog it runs for, registering itself again, so the second
// Return still finds a procedure.
void ReopenOwnDialog() {
  RecordCall();
  if (probe.calls == 1) OpenDialog(CurrentDialog(), ReopenOwnDialog);
}

TEST_F(ToolkitTest, AProcedureThatOpensItsDialogAgainKeepsItsRegistration) {
  const int id = DialogWithFields({{1, "a"}});
  OpenDialog(id, ReopenOwnDialog);
  gui.Key(Dialog(id).window, kReturn);
  ASSERT_TRUE(Dialog(id).open());
  EXPECT_NE(Procedures().held(Dialog(id).procSlot), nullptr);
  gui.Key(Dialog(id).window, kReturn);
  EXPECT_EQ(probe.calls, 2);
}

void ReleaseOwnDialog() { ReleaseDialog(CurrentDialog()); }

// A click on the action-5 button runs the procedure, which releases the dialog: the record is
// freed, its slot empties and every window is destroyed.
TEST_F(ToolkitTest, ADialogReleasedWhileOpenGivesItsSlotBack) {
  const int id = CreateDialog(0, 0, 200, 100, "In place");
  ASSERT_FALSE(AddButton(id, 1, "Next", 10, 10, 60, 26, 5));
  OpenDialog(id, ReleaseOwnDialog);
  const int slot = Dialog(id).procSlot;
  ASSERT_NE(slot, 0);
  gui.Click(ButtonWindow(id, 1));
  EXPECT_FALSE(Dialog(id).inUse);
  EXPECT_EQ(Procedures().held(slot), nullptr);
  EXPECT_TRUE(gui.LiveWindows().empty());
}

// With every slot held by ProcB, registering RecordCall fails and procSlot stays 0; Return still
// closes the dialog and calls no procedure at all.
TEST_F(ToolkitTest, WithTheRegistryFullADialogStillCloses) {
  for (int k = 0; k < ProcRegistry::kSlots; ++k) RegisterProc(ProcB);
  b_calls = 0;
  const int id = DialogWithFields({{1, "a"}});
  OpenDialog(id, RecordCall);
  EXPECT_EQ(Dialog(id).procSlot, 0);
  gui.Key(Dialog(id).window, kReturn);
  EXPECT_FALSE(Dialog(id).open());
  EXPECT_EQ(probe.calls, 0);
  EXPECT_EQ(b_calls, 0);
}

// ---- window manager and fatal ends

TEST_F(ToolkitTest, ADialogClosedByTheWindowManagerActsAsEscape) {
  // Closing the top window through the window manager acts as Escape, reporting the last cancel
  // button (2) with the restored text; every handle, picture windows included, is reset, and
  // reopening builds 5 windows: top, field, option and two buttons, with no picture.
  const int id = DialogWithFields({{1, "ab"}});
  ASSERT_FALSE(AddRadioGroup(id, 1, 1, "r", 10, 80, 100, 18, 1));
  ASSERT_FALSE(AddButton(id, 1, "OK", 10, 150, 60, 26, kActionConfirm));
  ASSERT_FALSE(AddButton(id, 2, "Cancel", 80, 150, 60, 26, kActionCancel));
  OpenDialog(id, RecordCall);
  const int picture = gui.CreateSubWindow(Dialog(id).window, 200, 10, 50, 50);
  ASSERT_EQ(AddPictureWindow(id, picture), 1);
  gui.Key(FieldWindow(id, 1), 'x');
  gui.CloseByWindowManager(Dialog(id).window);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.button, 2);
  EXPECT_EQ(probe.field1, "ab");
  const DialogRecord& d = Dialog(id);
  EXPECT_EQ(d.window, kNoWindow);
  EXPECT_EQ(d.field(1).window, kFieldClosed);
  EXPECT_EQ(d.option(1, 1).window, kNoWindow);
  EXPECT_EQ(d.pictures[1], kNoWindow);
  EXPECT_TRUE(gui.LiveWindows().empty());
  OpenDialog(id, RecordCall);   // and it opens again as before
  EXPECT_EQ(gui.LiveWindows().size(), 5u);
}

TEST_F(ToolkitTest, TheMainWindowClosedByTheWindowManagerEndsTheProgram) {
  FrontEnd().Reset();   // a session that wrote every file it was asked to
  const int main_window = gui.CreateWindow("Main");
  gui.CloseFunc(MainWindowClosed);
  // The backend ends the program by throwing ProgramEnded with the status, so the test catches it
  // instead of exiting.
  try {
    gui.CloseByWindowManager(main_window);
    ADD_FAILURE() << "the program went on";
  } catch (const RecordingBackend::ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
}

// Returns the exit status when displaying the window ends the program, or -1 when the display
// returns normally.
int EndStatus(RecordingBackend& gui, int window) {
  try {
    gui.Display(window);
  } catch (const RecordingBackend::ProgramEnded& end) {
    return end.status;
  }
  return -1;
}

// A display callback for a window unknown to the dialog tables writes to the console and ends with
// status 1; a second backend keeps each console to one message, and gui is put back before the
// test ends.
TEST_F(ToolkitTest, DisplayingAWindowTheTablesDoNotKnowEndsWithStatus1) {
  const int stray = gui.CreateWindow("Stray");
  gui.DisplayFunc(DisplayDialog);
  EXPECT_EQ(EndStatus(gui, stray), 1);
  EXPECT_EQ(gui.console(), std::vector<std::string>{" Error in DisplayDialog - invalid win id"});

  RecordingBackend other;
  UseBackend(other);
  const int radio = other.CreateWindow("Stray");
  other.DisplayFunc(RadioDisplay);
  EXPECT_EQ(EndStatus(other, radio), 1);
  const std::string dashes = " -----------------------------------------";
  EXPECT_EQ(other.console(), std::vector<std::string>({dashes, " Error in Radio Button Display",
                                                      " Window id is not a Radio Button window id", dashes}));
  UseBackend(gui);
}

}  // namespace
}  // namespace shell::testing
