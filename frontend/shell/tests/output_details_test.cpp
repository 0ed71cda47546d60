/*
 * Drives the output-file details dialog and the restart-times dialog it can lead to as a user
 * would: fill fields, pick an option, press a button, then read back the stored OutputDetails, any
 * warning box and the count of open dialogs. Answer opens the details dialog and fills type,
 * start, count and name in one call. When a type that needs times is accepted, "Restart Output
 * Times" opens, and TypeTimes fills its fields in page order. Most cases check that a refused
 * answer stores no start or count, and that every dialog and warning is closed at the end.
 */
#include "output_details.h"

#include "database_fixture.h"

namespace shell::testing {
namespace {

// Buttons as these tests use them: 1 is OK and 2 is Cancel in both dialogs; in the times dialog 3
// pages back and 4 pages forward. Type 3 is "None" and type 2 is raw.
class OutputDetailsTest : public DatabaseTest {
 protected:
  // Looks up an open dialog by its title; the tests read 0 as "not open", so Details() == 0 means
  // the details dialog has closed.
  int Details() const { return OpenDialogTitled("Landrix Output File Details"); }
  int Times() const { return OpenDialogTitled("Restart Output Times"); }
  // Fills the details dialog and presses a button.
  void Answer(int type, const std::string& start, const std::string& count, const std::string& name, int button = 1) {
    // Each call opens a fresh details dialog, so a test must close the last one (or let a refusal
    // close it) before answering again.
    OutputFileDetailsDialog();
    const int d = Details();
    // Choosing the type is a click on the first option group's choice, the same path a mouse would
    // take.
    gui.Click(Dialog(d).option(1, type).window);
    SetFieldText(d, 1, start);
    SetFieldText(d, 2, count);
    SetFieldText(d, 3, name);
    PressButton(d, button);
  }
  // Field j + 1 of the current page takes times[j], so a list longer than one page spills into
  // fields the dialog never declared.
  void TypeTimes(const std::vector<std::string>& times) {
    for (std::size_t j = 0; j < times.size(); ++j) SetFieldText(Times(), static_cast<int>(j) + 1, times[j]);
  }
  // One-based numbers of the first and last time on the current page, e.g. {1, 10} for the first
  // page.
  std::pair<int, int> Shown() const { return {OutputDetails().firstShown, OutputDetails().lastShown}; }
  // The first four characters of a field's label, a right-aligned time number such as "   1" or "
  // 11".
  std::string Label(int field) const { return std::string(View(Dialog(Times()).field(field).label).substr(0, 4)); }
  // outputName is kept in a fixed width, so it is trimmed before comparison.
  std::string Name() const { return Trimmed(OutputDetails().outputName); }
};

TEST_F(OutputDetailsTest, EachAnswerOfTheDetailsDialog) {
  // Per case: what is typed and pressed, the warning expected (empty for none), the name, start
  // and count then stored, and whether the times dialog opened. Traced: raw with "out" stores
  // "out.raw", 5 and 2; raw with 62 characters gets ".raw" and is refused at 66 > 65; with start
  // 99999999 the limit becomes 63; a count of 3000 is taken and 3001 is not. A refused answer
  // still stores the name as typed (with ".raw" for raw), but start and count stay 0.
  const struct {
    int type;
    std::string start, count, name;
    int button;
    std::string warning, storedName;
    int storedStart, storedCount;
    bool times;
  } cases[] = {
      {3, "5", "2", "out", 1, "", "", 0, 0, false},
      {1, "5", "2", "out", 2, "", "", 0, 0, false},
      {2, "5", "2", "out", 1, "", "out.raw", 5, 2, true},   // raw: the model's name for it, with times
      {2, "5", "2", "out.raw", 1, "", "out.raw", 5, 2, true},
      {2, "5", "2", " ", 1, "A File Name is required for output raw", "", 0, 0, false},
      {2, "5", "0", "out", 1, "Output raw needs a Number of Outputs above 0", "out", 0, 0, false},
      {2, " ", "2", "out", 1, "Start Time is Incorrect", "out", 0, 0, false},
      {2, "5", "2", std::string(62, 'r'), 1, "Output File Name too long: 66 characters, at most 65",
       std::string(62, 'r') + ".raw", 0, 0, false},
      {1, "5", "2", std::string(66, 'r'), 1, "Output File Name too long: 66 characters, at most 65",
       std::string(66, 'r'), 0, 0, false},
      {1, "99999999", "2", std::string(64, 'r'), 1, "Output File Name too long: 64 characters, at most 63",
       std::string(64, 'r'), 0, 0, false},
      {1, "5", "2", std::string(65, 'r'), 1, "", std::string(65, 'r'), 5, 2, true},
      {1, " ", "2", "out", 1, "Start Time is Incorrect", "out", 0, 0, false},
      {1, "-3", "2", "out", 1, "Start Time is Incorrect", "out", 0, 0, false},
      {1, "5", "-5", "out", 1, "Number of Output Times is Incorrect", "out", 0, 0, false},
      {1, "5", "3001", "out", 1, "Number of Output Times Exceeds Maximum", "out", 0, 0, false},
      {1, "5", "3000", "out", 1, "", "out", 5, 3000, true},
      {1, "5", "2", " ", 1, "A File Name is required if you want outputs", "", 0, 0, false},
      {1, "5", "0", " ", 1, "", "", 5, 0, false},
  };
  for (const auto& c : cases) {
    // Clears what the previous case stored, so a stored 0 can only come from this case.
    OutputDetails().Reset();
    Answer(c.type, c.start, c.count, c.name, c.button);
    const std::string where = std::to_string(c.type) + " '" + c.start + "' '" + c.count + "' '" + c.name + "'";
    EXPECT_EQ(Warning(), c.warning) << where;
    EXPECT_EQ(Name(), c.storedName) << where;
    EXPECT_EQ((std::pair{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}),
              (std::pair{c.storedStart, c.storedCount}))
        << where;
    EXPECT_EQ(Times() != 0, c.times) << where;
    // Closing the warning and cancelling any times dialog leaves nothing open, which the next
    // Answer relies on.
    if (!Warning().empty()) CloseWarning();
    if (Times() != 0) PressButton(Times(), 2);
    EXPECT_EQ(Details(), 0);
    EXPECT_EQ(FrontEnd().openDialogCount, 0) << where;
  }
}

// Two tabs take focus from the start field to the name field with the cursor after its text, so
// the key is appended.
TEST_F(OutputDetailsTest, ATypedAccentedNameIsStoredAsUtf8) {
  OutputFileDetailsDialog();
  const int d = Details();
  SetFieldText(d, 1, "0");
  SetFieldText(d, 2, "0");
  SetFieldText(d, 3, "sortie-");
  for (int tab = 0; tab < 2; ++tab) gui.Key(Dialog(d).window, 9);   // to the name, cursor after it
  // 0xE9 arrives as one Latin-1 byte and is stored as the two-byte UTF-8 form.
  gui.Key(Dialog(d).window, 0xE9);   // the window system's Latin-1 key
  PressButton(d, 1);
  EXPECT_EQ(Name(), "sortie-\xC3\xA9");
}

TEST_F(OutputDetailsTest, TheDefaultNameComesFromTheInputLessItsExtension) {
  // The preset name is the chosen input less its extension: "run/a.rst2" gives "run/a" and
  // "b.grid.raw" gives "b". A blank kind keeps the last dialog's preset, and "d.raw", shorter than
  // the cut, gives an empty preset.
  const struct {
    const char* kind;
    std::string restart, raw, xyz, preset;
  } cases[] = {
      {"rst2", "run/a.rst2", "", "", "run/a"},
      {"raw ", "", "b.grid.raw", "", "b"},
      {"    ", "", "", "", "b"},   // the last dialog's preset
      {"grd1", "", "", "c.grid.xyz", "c"},
      {"raw ", "", "d.raw", "", ""},   // shorter than the cut
  };
  for (const auto& c : cases) {
    prep::RunPrep().InputKind = c.kind;
    prep::RunPrep().StartRestartName = c.restart;
    prep::RunPrep().RawGridName = c.raw;
    prep::RunPrep().GriddedXyzName = c.xyz;
    OutputFileDetailsDialog();
    EXPECT_EQ(Edit(Details(), 3), c.preset) << c.kind << c.raw;
    // Cancel, so each case reopens the dialog and reads a fresh preset.
    PressButton(Details(), 2);
  }
}

TEST_F(OutputDetailsTest, TheTimesDialogPagesThroughTwentyFiveTimes) {
  Answer(1, "0", "25", "out");
  const int t = Times();
  ASSERT_NE(t, 0);
  // A page holds ten time fields.
  EXPECT_TRUE(Dialog(t).declared(10));
  EXPECT_FALSE(Dialog(t).declared(11));
  EXPECT_EQ(Label(1), "   1");
  TypeTimes({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  std::vector<std::pair<int, int>> seen;
  // Paging forward from {1, 10} shows {11, 20}, then {16, 25}, because the last page is pulled
  // back to end on time 25 rather than show 21 to 30. Paging back runs {6, 15}, {1, 10}.
  for (int button : {4, 4, 3, 3}) {
    PressButton(t, button);
    seen.push_back(Shown());
    if (seen.size() == 1) {
      EXPECT_EQ(Label(1), "  11");
      // Times 11 to 25 were never typed and are still 0, which shows blank.
      EXPECT_EQ(Edit(t, 1), "") << "a time of 0 shows blank";
    }
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{11, 20}, {16, 25}, {6, 15}, {1, 10}}));
  EXPECT_EQ(GetFieldText(t, 10, 4), "  10");
  EXPECT_EQ(Edit(t, 6), "   6");
  PressButton(t, 4);
  // The first page forward again shows time 11. Its field was left blank when it was paged away
  // from, so it was stored as -1.
  EXPECT_EQ(Edit(t, 1), "  -1") << "a blank field reads back as -1";
}

TEST_F(OutputDetailsTest, RefusedTimesLeaveNoOutputs) {
  const struct {
    std::vector<std::string> times;
    std::string warning;
  } cases[] = {
      {{"10", "20", "20"}, "Times are not a Positive Progression"},
      {{"10", "0", "5"}, "A Time is Incorrect (0 or negative)"},
      {{"10", "-4", "30"}, "A Time is Incorrect (0 or negative)"},
  };
  // Each refusal closes both dialogs and stores no start or count, although the details themselves
  // were accepted.
  for (const auto& c : cases) {
    Answer(1, "7", "3", "out");
    TypeTimes(c.times);
    PressButton(Times(), 1);
    EXPECT_EQ(Warning(), c.warning) << c.times[1];
    EXPECT_EQ((std::pair{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}), (std::pair{0, 0}));
    CloseWarning();
    EXPECT_EQ(FrontEnd().openDialogCount, 0);
  }
}

// Paging never turns a time into other text: one wider than four digits shows whole again.
TEST_F(OutputDetailsTest, ATimeWiderThanFourDigitsShowsWholeWhenItsPageComesBack) {
  // Twelve times: forward from {1, 10} the page is pulled back to {3, 12}, so field 9 is time 11
  // and field 10 is time 12.
  Answer(1, "7", "12", "out");
  TypeTimes({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  PressButton(Times(), 4);
  ASSERT_EQ(Shown(), (std::pair{3, 12}));
  SetFieldText(Times(), 9, "11");
  SetFieldText(Times(), 10, "10000");
  PressButton(Times(), 3);
  PressButton(Times(), 4);
  EXPECT_EQ(Edit(Times(), 10), "10000");
  PressButton(Times(), 1);
  EXPECT_EQ(Warning(), "");
  // restartTimes is indexed by time number: [11] and [12] are the last two times typed.
  EXPECT_EQ((std::array{OutputDetails().outputTimeCount, OutputDetails().restartTimes[11], OutputDetails().restartTimes[12]}),
            (std::array{12, 11, 10000}));
}

// Text that is no whole number ("300.0") is never taken as another number: the box names the
// field, the dialog stays open with what was typed, nothing is stored; the whole number is
// then taken as always.
TEST_F(OutputDetailsTest, TextThatIsNoWholeNumberIsRefusedAndTheDialogStaysOpen) {
  // A refusal names the dialog title, then the field label, then the fault. Start is checked
  // before count, so "300.0" with "2.0" names Start Time.
  const std::string start = "Landrix Output File Details: Start Time: not a whole number";
  const std::string count = "Landrix Output File Details: Number of Outputs: not a whole number";
  const struct {
    int type;
    std::string start, count, warning;
  } cases[] = {
      {1, "300.0", "2", start}, {1, "300", "2.0", count}, {1, "300.0", "2.0", start}, {1, "abc", "2", start},
      {1, "3e2", "2", start},   {1, "300", "2e0", count}, {2, "300", "2.0", count},   {1, "300", "x", count},
  };
  for (const auto& c : cases) {
    const std::string where = std::to_string(c.type) + " '" + c.start + "' '" + c.count + "'";
    OutputDetails().Reset();
    Answer(c.type, c.start, c.count, "out");
    EXPECT_EQ(Warning(), c.warning) << where;
    const int d = Details();
    ASSERT_NE(d, 0) << where;
    EXPECT_EQ((std::array{Edit(d, 1), Edit(d, 2), Edit(d, 3)}), (std::array{c.start, c.count, std::string("out")})) << where;
    EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}), (std::array{0, 0})) << where;
    EXPECT_EQ(Times(), 0) << where;
    // The details dialog plus the warning box make two.
    EXPECT_EQ(FrontEnd().openDialogCount, 2) << where << ": the dialog and the box";
    CloseWarning();
    // Mended in the dialog that stayed open, the whole numbers are taken.
    SetFieldText(d, 1, "300");
    SetFieldText(d, 2, "2");
    PressButton(d, 1);
    EXPECT_EQ(Warning(), "") << where;
    EXPECT_EQ(Details(), 0) << where;
    EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}), (std::array{300, 2})) << where;
    ASSERT_NE(Times(), 0) << where;
    PressButton(Times(), 2);
    EXPECT_EQ(FrontEnd().openDialogCount, 0) << where;
  }
  // "None" and Cancel take nothing typed: nothing to refuse.
  for (const auto& [type, button] : {std::pair{3, 1}, std::pair{1, 2}}) {
    // Type 3 with OK, or Cancel, closes without reading the fields, so the bad text raises no
    // warning.
    Answer(type, "300.0", "2.0", "out", button);
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ(Details(), 0);
    EXPECT_EQ(FrontEnd().openDialogCount, 0);
  }
}

// A time that is no whole number is said as such, by its number; the times dialog stays open
// with what was typed, paging stays where it is, and nothing of the page is stored.
TEST_F(OutputDetailsTest, ATimeThatIsNoWholeNumberIsRefusedAndTheDialogStaysOpen) {
  Answer(1, "300", "12", "out");
  const int t = Times();
  TypeTimes({"100", "200.0", "300", "400", "500", "600", "700", "800", "900", "1000"});
  // Both paging forward and OK read the page first, and both refuse the same field.
  for (int button : {4, 1}) {
    PressButton(Times(), button);
    EXPECT_EQ(Warning(), "Restart Output Times: Time 2: not a whole number") << button;
    EXPECT_EQ(Times(), t) << button;
    // The page does not move, and even the good time 100 in field 1 is not stored.
    EXPECT_EQ(Shown(), (std::pair{1, 10})) << button;
    EXPECT_EQ(Edit(t, 2), "200.0") << button;
    EXPECT_EQ(OutputDetails().restartTimes[1], 0) << button;
    EXPECT_EQ(FrontEnd().openDialogCount, 2) << button;
    CloseWarning();
  }
  SetFieldText(t, 2, "200");
  PressButton(t, 4);
  EXPECT_EQ(Warning(), "");
  SetFieldText(t, 9, "1100");
  // On the page {3, 12}, field 10 is time 12, and the warning names the time by its number, not by
  // its field.
  SetFieldText(t, 10, "1200.5");
  PressButton(t, 1);
  EXPECT_EQ(Warning(), "Restart Output Times: Time 12: not a whole number");
  CloseWarning();
  SetFieldText(t, 10, "1200");
  PressButton(t, 1);
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(Times(), 0);
  EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount, OutputDetails().restartTimes[2],
                        OutputDetails().restartTimes[12]}),
            (std::array{300, 12, 200, 1200}));
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
}

// Cancelling the times also drops the start and count that the details dialog had accepted.
TEST_F(OutputDetailsTest, CancellingTheTimesLeavesNoOutputs) {
  Answer(1, "7", "2", "out");
  TypeTimes({"5", "6"});
  PressButton(Times(), 2);
  EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount,
                        OutputDetails().restartTimes[1]}),
            (std::array{0, 0, 0}));
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
}

TEST_F(OutputDetailsTest, GoodTimesAskForTheDatabaseOnlyWithGriddedInput) {
  for (const char* kind : {"rst2", "raw ", "grd1"}) {
    // Cleared on each pass, so the size counts only the file choosers shown for this kind.
    chooser.titles.clear();
    prep::RunPrep().InputKind = kind;
    Answer(1, "7", "3", "out");
    TypeTimes({"10", "20", "30"});
    PressButton(Times(), 1);
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount,
                          OutputDetails().restartTimes[3]}),
              (std::array{7, 3, 30}));
    // A file chooser is shown once after good times for raw and grd1 input, and never for rst2.
    EXPECT_EQ(chooser.titles.size(), std::string(kind) == "rst2" ? 0u : 1u) << kind;
    EXPECT_EQ(FrontEnd().openDialogCount, 0);
  }
}

}  // namespace
}  // namespace shell::testing
