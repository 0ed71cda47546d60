// What the toolkit draws, as the recording backend keeps it.
#include <set>

#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

using Kind = RecordingBackend::Shape::Kind;
// Colours the tests filter recorded shapes by: red is the text cursor, black the texts and ring
// points, dark grey the button frame rectangles.
const RecordingBackend::Colour kRed{1, 0, 0}, kBlack{0, 0, 0}, kDarkGrey{0.1f, 0.1f, 0.1f};

// Each test drives the recording backend through gui and then reads back the shapes it recorded
// for one window, filtered by kind and colour.
class Drawing : public ToolkitTest {
 protected:
  // The columns of the one-pixel red line in a field, which must span the field's height.
  std::vector<int> CursorColumns(int window) {
    // Displays first so the recorded shapes show the field's current state; an empty result means
    // no cursor was drawn, as for a field without the focus.
    gui.Display(window);
    std::vector<int> columns;
    for (const auto& s : gui.Shapes(window, Kind::Rect, kRed)) {
      // Each red rect must be exactly one pixel wide and run from 0 to the window height, so a
      // stray red shape fails here instead of adding a column.
      EXPECT_EQ(s.x2 - s.x1, 1.0f);
      EXPECT_EQ(s.y1, 0.0f);
      EXPECT_EQ(s.y2, static_cast<float>(gui.window(window).height));
      columns.push_back(static_cast<int>(s.x1));
    }
    return columns;
  }
};

TEST_F(Drawing, TheCursorStandsAfterTheWidthOfTheTextBeforeIt) {
  const int id = DialogWithFields({{1, "ab"}, {2, "xyz"}});
  OpenDialog(id, RecordCall);
  const int field = FieldWindow(id, 1);
  // Each glyph of "ab" is 7 pixels wide after a 5-pixel margin, so the cursor after the text
  // stands at 5+7+7=19; Left moves it to 12, and 'W', 11 wide, inserted there moves it to
  // 5+7+11=23.
  EXPECT_EQ(CursorColumns(field), std::vector<int>{5 + 7 + 7});
  EXPECT_TRUE(CursorColumns(FieldWindow(id, 2)).empty()) << "only the focus field shows a cursor";
  gui.Special(field, kKeyLeft);
  EXPECT_EQ(CursorColumns(field), std::vector<int>{5 + 7});
  gui.Key(field, 'W');
  EXPECT_EQ(CursorColumns(field), std::vector<int>{5 + 7 + 11});
  gui.Key(field, kKeyLeft);   // 'd' as a plain key is typed, not an arrow
  EXPECT_EQ(Edit(id, 1), "aWdb");

  // The field text is drawn once, at x 5 and baseline 15, as the whole 255-character buffer
  // including its blank padding.
  const auto texts = gui.Shapes(field, Kind::Text, kBlack);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x1, 5.0f);
  EXPECT_EQ(texts[0].y1, 15.0f);
  EXPECT_EQ(texts[0].text.size(), 255u) << "trailing blanks are drawn too";
}

// A click snaps to the nearer boundary (5, 12, 19, 26 for cursors 1 to 4): x 8 is 3 from 5 and 4
// from 12, so cursor 1; x 9 is nearer 12, so 2; any x past the text, like 200, lands at 4.
TEST_F(Drawing, AClickPutsTheCursorOnTheNearestCharacterBoundary) {
  struct Case {
    int x;
    int cursor;
  };
  // "abc": a over x 5..11, b 12..18, c 19..25.
  const Case cases[] = {{0, 1}, {4, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}, {24, 4}, {200, 4}};
  for (const Case& c : cases) {
    // The tables are reset each round, so every case starts from a fresh dialog with its cursor
    // after "abc".
    InitDialogTables();
    const int id = DialogWithFields({{1, "abc"}, {2, ""}});
    OpenDialog(id, RecordCall);
    gui.Click(FieldWindow(id, 1), c.x, 5);
    // Runs the pending redraws before the cursor and its column are checked.
    gui.DisplayPending();
    EXPECT_EQ(Dialog(id).field(1).cursor, c.cursor) << "click at " << c.x;
    EXPECT_EQ(CursorColumns(FieldWindow(id, 1)), std::vector<int>{5 + 7 * (c.cursor - 1)}) << "click at " << c.x;
  }
}

TEST_F(Drawing, AKeyRightAfterAClickActsAtTheClickedPlace) {
  const int id = DialogWithFields({{1, "abc"}});
  OpenDialog(id, RecordCall);
  // x 9 is nearer the boundary at 12, so the cursor is 2 and 'x' goes in after 'a' with no display
  // in between: the click itself sets the position.
  gui.Click(FieldWindow(id, 1), 9, 5);
  gui.Key(FieldWindow(id, 1), 'x');   // before any redraw
  EXPECT_EQ(Edit(id, 1), "axbc");
}

// A text wider than its box scrolls with the cursor, so that every part of it can be seen
// and cleared; a field without the focus shows its start.
TEST_F(Drawing, AFieldWiderThanItsBoxScrollsWithTheCursor) {
  const std::string digits = "123456789012345678901234567890";   // 210 pixels; 142 show in a box of 150
  const int id = DialogWithFields({{1, digits.c_str()}, {2, digits.c_str()}});
  OpenDialog(id, RecordCall);
  const int field = FieldWindow(id, 1);
  const auto shown = [&](int window) {
    gui.Display(window);
    const auto texts = gui.Shapes(window, Kind::Text, kBlack);
    return texts.empty() ? std::string("?") : std::string(rio::trim_right(texts.back().text));
  };
  // With the cursor at the end (31) the view scrolls so the last 20 digits show and the cursor
  // stands at 5+20*7=145; the second field, without the focus, shows from its start.
  EXPECT_EQ(shown(field), digits.substr(10)) << "the cursor at the end: the last 20 digits";
  EXPECT_EQ(CursorColumns(field), std::vector<int>{5 + 20 * 7});
  EXPECT_EQ(shown(FieldWindow(id, 2)), digits);
  // Home scrolls back to the start with the cursor at column 5; Left there stays at 1.
  gui.Special(field, kKeyHome);
  EXPECT_EQ(shown(field), digits);
  EXPECT_EQ(CursorColumns(field), std::vector<int>{5});
  gui.Special(field, kKeyLeft);
  EXPECT_EQ(Dialog(id).field(1).cursor, 1);
  // A click at the box's right edge, then the text cleared from the end: nothing stays hidden.
  gui.Click(field, 146, 5);
  // The click at x 146 is nearest the boundary at 145, cursor 21, while the view is at its start.
  gui.DisplayPending();
  EXPECT_EQ(Dialog(id).field(1).cursor, 21);
  // From End, thirty backspaces clear the text and the view follows, so the empty field shows
  // nothing and new typing shows from the start.
  gui.Special(field, kKeyEnd);
  for (std::size_t k = 0; k < digits.size(); ++k) gui.Key(field, 8);
  EXPECT_EQ(Edit(id, 1), "");
  EXPECT_EQ(shown(field), "");
  for (char c : std::string("0.5")) gui.Key(field, static_cast<unsigned char>(c));
  EXPECT_EQ(Edit(id, 1), "0.5");
  EXPECT_EQ(shown(field), "0.5");
  // A text set again shows from its start.
  SetFieldText(id, 2, "9" + digits);
  EXPECT_EQ(shown(FieldWindow(id, 2)), "9" + digits);
}

// The field label is right-aligned against the field, its x being the field's left 80 minus the
// label width and a 5-pixel gap, on baseline 25; the plain label is drawn at its own x and y;
// radio texts are not among the dialog window's black texts.
TEST_F(Drawing, TheDialogDrawsFieldLabelsLabelsAndGroupFrames) {
  const int id = CreateDialog(0, 0, 300, 200, "Labels");
  ASSERT_FALSE(AddTextField(id, 1, "Name", 80, 10, 150, 22, "", 0, 0));
  ASSERT_FALSE(AddLabel(id, 1, "Hello", 7, 19, 50, 12));
  ASSERT_FALSE(AddRadioGroup(id, 1, 1, "a", 20, 50, 100, 18, 1));
  ASSERT_FALSE(AddRadioGroup(id, 1, 2, "b", 20, 70, 100, 18, 0));
  OpenDialog(id, RecordCall);
  const int window = Dialog(id).window;
  gui.Display(window);
  const auto texts = gui.Shapes(window, Kind::Text, kBlack);
  ASSERT_EQ(texts.size(), 2u);
  // The summed glyph widths of "Name".
  const int name_width = 9 + 7 + 9 + 7;
  EXPECT_EQ(texts[0].x1, static_cast<float>(80 - name_width - 5));
  EXPECT_EQ(texts[0].y1, 25.0f);
  EXPECT_EQ(Trimmed(texts[0].text), "Name");
  EXPECT_EQ(texts[1].x1, 7.0f);
  EXPECT_EQ(texts[1].y1, 19.0f);

  // The frame: x from 19 to 120, y from 50 to 89, etched with grey 0.5 outside it.
  const RecordingBackend::Colour mid{0.5f, 0.5f, 0.5f};
  // Only the top-left corner of each grey rect is compared: one mid-grey corner at (18, 49), a
  // pixel outside the frame's start, and light-grey lines at (19, 89) and (120, 50).
  std::set<std::pair<float, float>> corners;
  for (const auto& s : gui.Shapes(window, Kind::Rect, mid)) corners.insert({s.x1, s.y1});
  EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{18.0f, 49.0f}}));
  std::set<std::pair<float, float>> light;
  for (const auto& s : gui.Shapes(window, Kind::Rect, {0.85f, 0.85f, 0.85f})) light.insert({s.x1, s.y1});
  EXPECT_EQ(light, (std::set<std::pair<float, float>>{{19.0f, 89.0f}, {120.0f, 50.0f}}));
}

// Only the kActionConfirm button draws four extra dark-grey rects (6 against 2); the third starts
// at (4, 4) and ends at x 56 in a 60-wide button.
TEST_F(Drawing, OnlyTheConfirmButtonGetsTheDefaultFrame) {
  const int id = CreateDialog(0, 0, 300, 200, "Buttons");
  ASSERT_FALSE(AddButton(id, 1, "OK", 10, 150, 60, 26, kActionConfirm));
  ASSERT_FALSE(AddButton(id, 2, "Cancel", 80, 150, 60, 26, kActionCancel));
  ASSERT_FALSE(AddButton(id, 3, "Yes", 150, 150, 60, 26, kActionConfirmNoReturn));
  OpenDialog(id, RecordCall);
  std::vector<std::size_t> dark;
  for (int b = 1; b <= 3; ++b) {
    const int window = ButtonWindow(id, b);
    gui.Display(window);
    dark.push_back(gui.Shapes(window, Kind::Rect, kDarkGrey).size());
  }
  EXPECT_EQ(dark, (std::vector<std::size_t>{6, 2, 2}));
  const auto frame = gui.Shapes(ButtonWindow(id, 1), Kind::Rect, kDarkGrey);
  EXPECT_EQ(frame[2].x1, 4.0f);
  EXPECT_EQ(frame[2].y1, 4.0f);
  EXPECT_EQ(frame[2].x2, 56.0f);   // covers columns 4..55: inset 4 from either side

  const auto label = gui.Shapes(ButtonWindow(id, 2), Kind::Text, kBlack);
  ASSERT_EQ(label.size(), 1u);
  // The summed glyph widths of "Cancel"; the label is centred with integer division.
  const int cancel_width = 9 + 7 + 7 + 6 + 7 + 3;
  EXPECT_EQ(label[0].x1, static_cast<float>((60 - cancel_width) / 2));
  EXPECT_EQ(label[0].y1, 17.0f);
}

TEST_F(Drawing, ARadioOptionIsARingWithADotWhenSelected) {
  const int id = CreateDialog(0, 0, 300, 200, "Radio");
  ASSERT_FALSE(AddRadioGroup(id, 1, 1, "on", 10, 10, 100, 20, 1));
  ASSERT_FALSE(AddRadioGroup(id, 1, 2, "off", 10, 30, 100, 20, 0));
  OpenDialog(id, RecordCall);
  const int on = Dialog(id).option(1, 1).window, off = Dialog(id).option(1, 2).window;
  gui.Display(on);
  gui.Display(off);
  const auto text = gui.Shapes(on, Kind::Text, kBlack);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].x1, 22.0f);
  EXPECT_EQ(text[0].y1, 14.0f);

  // One octant of the radius-7 ring, mirrored eight ways around (10, 10).
  std::set<std::pair<int, int>> expected;
  // For each octant point both (x, y) and (y, x) are mirrored by the two signs, giving the full
  // ring; repeats such as (0, 7) collapse in the set.
  for (auto [x, y] : {std::pair{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 5}})
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        expected.insert({10 + sx * x, 10 + sy * y});
        expected.insert({10 + sx * y, 10 + sy * x});
      }
  std::set<std::pair<int, int>> ring;
  for (const auto& p : gui.Shapes(off, Kind::Point, kBlack)) {
    // Each point must lie at a pixel centre (fraction 0.5), so truncating gives the pixel it
    // lights.
    EXPECT_EQ(p.x1 - static_cast<float>(static_cast<int>(p.x1)), 0.5f) << "points at pixel centres";
    ring.insert({static_cast<int>(p.x1), static_cast<int>(p.y1)});
  }
  EXPECT_EQ(ring, expected);
  // An unselected option draws no black rect; the selected one draws at least one for its dot.
  EXPECT_TRUE(gui.Shapes(off, Kind::Rect, kBlack).empty());
  EXPECT_FALSE(gui.Shapes(on, Kind::Rect, kBlack).empty()) << "the selection dot is filled";
}

}  // namespace
}  // namespace shell::testing
