#include "parameter_pages.h"

#include "model_parameters.h"
#include "recordio.h"
#include "scratch_dir.h"

#include "quendo_fixture.h"

namespace shell::testing {
namespace {

class PagesTest : public QuendoTest {
 protected:
  int Page(int k) const { return ParameterPages().pageDialogId[static_cast<std::size_t>(k)]; }
  std::string Field(int number) const {
    return Edit(Page(PageOfParameter(number)), PageRowOfParameter(number));
  }
  void Press(int page, int button) { gui.Click(ButtonWindow(Page(page), button)); }
  static int RowIndexOf(int number) {
    for (std::size_t k = 0; k < PageRows().size(); ++k)
      if (PageRows()[k].number == number) return static_cast<int>(k);
    return -1;
  }
};

TEST_F(PagesTest, TheTableShows65ItemsOnNinePagesWithRowsInOrder) {
  int rows[kPages + 1] = {};
  for (const PageRow& r : PageRows()) EXPECT_EQ(r.row, ++rows[r.page]) << r.number;
  EXPECT_EQ((std::vector<int>(rows + 1, rows + 10)), (std::vector<int>{3, 14, 6, 9, 5, 8, 2, 5, 13}));
  for (int hidden : {18, 19, 20, 51, 65, 70, -5, -9}) EXPECT_EQ(PageOfParameter(hidden), -1) << hidden;
  EXPECT_EQ(PageOfParameter(-10), 7);
  EXPECT_EQ(PageRowOfParameter(48), 13);
  EXPECT_EQ(PageTitle(5), "D.T.M. Parameters");
}

TEST_F(PagesTest, PagesAreSizedAndCentredAndCarryTheirWidgets) {
  const DialogRecord& p1 = Dialog(Page(1));
  EXPECT_EQ((std::array{p1.x, p1.y, p1.width, p1.height}), (std::array{119, 170, 402, 139}));
  EXPECT_EQ(rio::trim_right(View(p1.title)), "Run Parameters");
  const int nw = TextWidth("0.000000000") + 14;
  EXPECT_EQ((std::array{p1.field(2).x, p1.field(2).y, p1.field(2).width, p1.field(2).height}),
            (std::array{7, 40, nw, 26}));
  EXPECT_EQ((std::array{p1.labels[2].x, p1.labels[2].y}), (std::array{nw + 14, 59}));
  EXPECT_EQ((std::array{p1.button(1).y, p1.button(3).x, p1.button(3).action}),
            (std::array{106, 7 + 2 * (TextWidth("Cancel") + 21), 0}));
  // A file row: its label above its box, 60 X wide.
  const DialogRecord& p2 = Dialog(Page(2));
  EXPECT_EQ((std::array{p2.labels[2].x, p2.labels[2].y, p2.field(2).y, p2.field(2).width}),
            (std::array{7, 40 + 19, 40 + 26, 60 * TextWidth("X") + 14}));
  EXPECT_EQ(p2.field(3).y, 40 + 59);
  EXPECT_EQ(Dialog(Page(9)).buttonCount, 2);   // no Next on the last page
}

// The labels that say what the run takes (a unit per mode, a value the model does not use)
// keep every page whole on a 640-pixel screen, and quendo's page quotes them as shown.
TEST_F(PagesTest, LabelsThatSayWhatTheRunTakesFitTheScreenAndArePutOnTheQuendoPage) {
  for (int k = 1; k <= kPages; ++k) {
    EXPECT_LE(Dialog(Page(k)).width, 640) << PageTitle(k);
    EXPECT_GE(Dialog(Page(k)).x, 0) << PageTitle(k);
  }
  // The page, its line breaks and indents read as single blanks.
  std::string page;
  for (const std::string& line : testkit::ReadLines(QUENDO_PAGE)) page += " " + std::string(rio::trim_left(line));
  for (int number : {32, 34, 36}) {
    const std::string label(PageRows()[static_cast<std::size_t>(RowIndexOf(number))].label);
    EXPECT_NE(page.find("\"" + label + "\""), std::string::npos) << label;
  }
  EXPECT_NE(page.find("\"Mode of MonteCarlo risk assessment solver\", Advanced Parameters #2"), std::string::npos);
}

TEST_F(PagesTest, LoadingWritesNumbersInTheirShortestTextAndLeavesFileNames) {
  ParameterSet& set = CurrentParameters();
  set.Integer(1) = 100000;
  set.Real(43) = 0.0004;
  set.Integer(2) = 0;
  set.Real(39) = 1.8;
  set.Real(42) = 2500;
  set.Real(24) = 0;
  set.Real(21) = -0.5;
  set.Real(55) = 3100010.37;
  set.Real(56) = 10070020.456;
  set.Real(40) = double(1.8f);
  set.Real(41) = 0.000123456;
  set.Real(53) = 12.34567;
  set.File(-1) = "erosion.dat";
  SetFieldText(Page(3), 2, "typed.txt");
  LoadParameterFields(false);
  EXPECT_EQ(Field(1), "100000");
  EXPECT_EQ(Field(43), "0.0004");
  EXPECT_EQ(Field(39), "1.8");
  EXPECT_EQ(Field(42), "2500.0");
  EXPECT_EQ(Field(24), "0.0");
  EXPECT_EQ(Field(21), "-0.5");
  EXPECT_EQ(Field(55), "3100010.37");
  EXPECT_EQ(Field(56), "10070020.456");
  EXPECT_EQ(Field(40), "1.8");
  EXPECT_EQ(Field(41), "0.000123456");
  EXPECT_EQ(Field(53), "12.34567");
  EXPECT_EQ(Field(-2), "typed.txt");
  EXPECT_EQ(Field(-1), "") << "names are not loaded with the numbers";
}

// The pages start from the model's own defaults, and OK on them stores exactly those.
TEST_F(PagesTest, PagesStartFromTheModelsDefaults) {
  const landrix::ParameterBlock d = landrix::DefaultParameters();
  ParameterSet& set = CurrentParameters();
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(set.Integer(k), d.i(k)) << k;
  for (int k = 21; k <= 70; ++k) EXPECT_EQ(set.Real(k), d.r(k)) << k;
  EXPECT_EQ(Field(1), "1000");
  EXPECT_EQ(Field(43), "-0.025");
  EXPECT_EQ(Field(-1), "");
  Choose(3, 21);
  Press(9, 1);
  EXPECT_TRUE(FrontEnd().parametersSet);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(set.Integer(k), d.i(k)) << k;
  for (int k = 21; k <= 70; ++k) EXPECT_EQ(set.Real(k), d.r(k)) << k;
  for (const PageRow& r : PageRows()) EXPECT_FALSE(ParameterTyped(r.number)) << r.number;
}

// OK stores the fields the user edited, on every page, opened or not; an unedited field
// leaves its value exactly as it was, also one set since the fields were loaded.
TEST_F(PagesTest, OkStoresTheEditedFieldsOfEveryPageAndLeavesTheRest) {
  ParameterSet& set = CurrentParameters();
  set.Integer(18) = 7;
  set.Real(51) = 0.25;
  set.File(-5) = "montecarlo.dat";
  set.File(-2) = "runoff.dat";
  set.Real(55) = 1234.56789;
  LoadParameterFields(false);
  LoadFileNameFields();
  set.Real(56) = 4100000.25;   // not shown again: the field's text is stale, its value stands
  SetFieldText(Page(5), 1, "300");   // on a page never opened
  SetFieldText(Page(6), 2, "uplift.dat");
  SetFieldText(Page(1), 2, " 2.5");
  Choose(3, 13);
  EXPECT_FALSE(FrontEnd().parametersSet);
  EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{1, 1}));
  Press(1, 1);
  EXPECT_TRUE(FrontEnd().parametersSet);
  EXPECT_EQ(set.Integer(3), 300);
  EXPECT_EQ(set.Real(43), 2.5);
  EXPECT_EQ(set.File(-3), "uplift.dat");
  EXPECT_EQ(set.File(-2), "runoff.dat");
  EXPECT_EQ(set.Real(55), 1234.56789);
  EXPECT_EQ(set.Real(56), 4100000.25);
  EXPECT_EQ(set.Integer(18), 7);
  EXPECT_EQ(set.Real(51), 0.25);
  EXPECT_EQ(set.File(-5), "montecarlo.dat");
  for (int typed : {3, 43, -3}) EXPECT_TRUE(ParameterTyped(typed)) << typed;
  for (int loaded : {4, 55, 56, -2}) EXPECT_FALSE(ParameterTyped(loaded)) << loaded;
  EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{0, 0}));
  EXPECT_FALSE(Dialog(Page(1)).open());
  EXPECT_EQ(gui.GetWindow(), FrontEnd().mainWindowId);

  // A load writes the fields again as the program's: nothing stays typed.
  LoadParameterFields(false);
  EXPECT_FALSE(ParameterTyped(3));
  EXPECT_TRUE(ParameterTyped(-3)) << "file names are not written by a load";
  EXPECT_EQ(Field(56), "4100000.25");
}

// An edited field that does not read as a number of its kind is refused on OK, naming the
// page and the parameter: nothing is stored and the page stays open with what was typed.
TEST_F(PagesTest, OkRefusesAFieldThatIsNotANumber) {
  const struct {
    int number;
    std::string text;
    const char* warning;
  } cases[] = {
      {1, "", "Run Parameters: Duration of simulation (years): not a whole number"},
      {7, "abc", "Advanced Parameters #2: Mode for Sediment Transport Solver: not a whole number"},
      {15, "2.5", "Advanced Parameters #2: Mode of MonteCarlo risk assessment solver: not a whole number"},
      {43, " ", "Run Parameters: Time step (years): not a number"},
      {39, "0.01x", "Erosion Parameters: Coefficient on the fluvial transport relationship: not a number"},
      {1, "1" + std::string(11, ' ') + "2", "Run Parameters: Duration of simulation (years): not a whole number"},
      {-1, std::string(81, 'n'), "Erosion Parameters: Input File: Sediment Transport Model: longer than 80 characters"},
  };
  const ParameterSet before = CurrentParameters();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetFieldText(Page(1), 3, "50");   // a good edit, not stored either
    SetFieldText(Page(PageOfParameter(c.number)), PageRowOfParameter(c.number), c.text);
    Choose(3, 13);
    Press(1, 1);
    EXPECT_EQ(Warning(), c.warning);
    EXPECT_EQ(gui.console().back(), std::string("  --- ") + c.warning);
    EXPECT_FALSE(FrontEnd().parametersSet);
    EXPECT_EQ(CurrentParameters().integers, before.integers);
    EXPECT_EQ(CurrentParameters().reals, before.reals);
    EXPECT_TRUE(Dialog(Page(1)).open());
    EXPECT_TRUE(ParameterPages().pageOpen[1]);
    EXPECT_EQ(Field(2), "50");
    EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{1, 2}));
    CloseWarning();
    // Put right, OK stores.
    c.number < 0 ? LoadFileNameFields() : LoadParameterField(c.number);
    Press(1, 1);
    EXPECT_EQ(Warning(), "");
    EXPECT_TRUE(FrontEnd().parametersSet);
    EXPECT_EQ(CurrentParameters().Integer(2), 50);
    EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{0, 0}));
    CurrentParameters() = before;
    LoadParameterFields(false);
  }
}

// Next stores its page as OK does, and is refused the same way: the page stays open.
TEST_F(PagesTest, NextStoresItsPageOrIsRefused) {
  Choose(3, 13);
  SetFieldText(Page(1), 1, "12x");
  SetFieldText(Page(2), 1, "21");   // another page: not stored by Next on page 1
  Press(1, 3);
  EXPECT_EQ(Warning(), "Run Parameters: Duration of simulation (years): not a whole number");
  EXPECT_TRUE(ParameterPages().pageOpen[1]);
  EXPECT_FALSE(ParameterPages().pageOpen[2]);
  EXPECT_EQ(CurrentParameters().Integer(1), 1000);
  CloseWarning();
  SetFieldText(Page(1), 1, "12");
  Press(1, 3);
  EXPECT_EQ(CurrentParameters().Integer(1), 12);
  EXPECT_TRUE(ParameterTyped(1));
  EXPECT_FALSE(FrontEnd().parametersSet) << "the set is confirmed with OK";
  EXPECT_TRUE(ParameterPages().pageOpen[2]);
  EXPECT_EQ(Field(11), "21");
  EXPECT_NE(CurrentParameters().Integer(11), 21);
  Press(2, 2);
  EXPECT_EQ(Field(11), std::to_string(CurrentParameters().Integer(11))) << "Cancel drops it";
  EXPECT_EQ(Field(1), "12");
}

TEST_F(PagesTest, NextOpensTheFollowingPageAndCancelClosesThemAll) {
  Choose(3, 15);   // Hydrology: page 3
  Choose(3, 14);   // Erosion: page 2
  Choose(3, 14);   // already open: only redrawn
  EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{2, 2}));
  Press(3, 3);
  EXPECT_FALSE(ParameterPages().pageOpen[3]);
  EXPECT_TRUE(ParameterPages().pageOpen[4]);   // by number, not by the menu's order
  EXPECT_TRUE(Dialog(Page(4)).open());
  EXPECT_FALSE(Dialog(Page(3)).open());
  EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{2, 2}));

  CurrentParameters().Integer(13) = 42;
  SetFieldText(Page(4), 1, "9");
  Press(2, 2);
  for (int k = 1; k <= kPages; ++k) EXPECT_FALSE(ParameterPages().pageOpen[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ((std::array{FrontEnd().openPageCount, FrontEnd().openDialogCount}), (std::array{0, 0}));
  EXPECT_FALSE(FrontEnd().parametersSet);
  EXPECT_EQ(CurrentParameters().Integer(13), 42);
}

}  // namespace
}  // namespace shell::testing
