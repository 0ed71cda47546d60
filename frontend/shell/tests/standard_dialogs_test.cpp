/*
 * Tests the front end's standard dialogs over the recording backend: the warning box's size,
 * placement, wrapping and single-box behaviour, the wrapping routine it uses, the number-input
 * dialogs and text drawn at a pixel. Each test drives the front end through its calls, then checks
 * the dialog records and the windows and shapes the backend kept. A warning box is centred on a
 * 640 by 480 area until a screen size is set. It holds one message at a time until its button is
 * pressed.
 */
#include "standard_dialogs.h"

#include "front_end_fixture.h"
#include "font_text.h"
#include "text_wrapping.h"

namespace shell::testing {
namespace {

using Shape = RecordingBackend::Shape;

TEST_F(FrontEndTest, WarningBoxIsSizedByItsMessageAndDropsASecondOne) {
  WarningBox("Input File Not Specified");
  const int id = WarningBoxes().warningBoxId;
  ASSERT_NE(id, 0);
  const DialogRecord& d = Dialog(id);
  EXPECT_TRUE(d.open());
  EXPECT_EQ(rio::trim_right(View(d.title)), "ZOLT Warning");
  // With no screen size set the box is centred on 640 by 480, rounded down: x = (640 - 145) / 2 =
  // 247 and y = (480 - 59) / 2 = 210.
  EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{247, 210, 145, 59}));
  const PushButtonRecord& ok = d.button(1);
  EXPECT_EQ(rio::trim_right(View(ok.label)), "O.K");
  // The button is centred across the box: (145 - 38) / 2 = 53, rounded down.
  EXPECT_EQ((std::array{ok.x, ok.y, ok.width, ok.height, ok.action}), (std::array{53, 26, 38, 26, kActionConfirm}));
  // The message starts 7 pixels in from the left, half of the 14 that the box's width adds to the
  // text's.
  EXPECT_EQ((std::array{Dialog(id).labels[1].x, Dialog(id).labels[1].y}), (std::array{7, 19}));
  EXPECT_EQ(FrontEnd().openDialogCount, 1);

  // A second warning while one is open is dropped: the same slot stays in use and the open count
  // stays at 1.
  WarningBox("You MUST Set Parameters First");
  EXPECT_EQ(WarningBoxes().warningBoxId, id);
  EXPECT_EQ(FrontEnd().openDialogCount, 1);
  EXPECT_EQ(OpenDialogTitled("ZOLT Warning"), id);

  PressButton(id, 1);
  EXPECT_EQ(WarningBoxes().warningBoxId, 0);
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  EXPECT_EQ(OpenDialogTitled("ZOLT Warning"), 0);
  // Closing the box makes the main window current again.
  EXPECT_EQ(gui.GetWindow(), FrontEnd().mainWindowId);
  EXPECT_FALSE(Dialog(id).inUse);   // released, so the slot serves the next box
}

// A message of one line: the box's height is that of one line and its width follows it.
TEST_F(FrontEndTest, WarningBoxHeightIsFixedAndItsWidthFollowsTheMessage) {
  for (const char* message : {"x", "Raw File Not Specified", "Unable to create RST2 file from RAW or gridded XYZ data"}) {
    WarningBox(message);
    const DialogRecord& d = Dialog(WarningBoxes().warningBoxId);
    EXPECT_EQ(d.height, 59) << message;
    EXPECT_EQ(d.width, TextWidth(message) + 14) << message;
    EXPECT_EQ(d.x, (640 - d.width) / 2) << message;
    PressButton(WarningBoxes().warningBoxId, 1);
  }
}

// The longest messages the front end gives fit a 1024-pixel screen whole, centred on it:
// wrapped at blanks (a word wider than a line between its characters), every line inside
// the box and the button below the last.
TEST_F(FrontEndTest, ALongMessageWrapsInABoxThatFitsTheScreenWhole) {
  // With a screen size set the box is centred on that screen instead, and its width is kept to
  // 640.
  gui.SetScreen(1024, 768);
  // A name of 74 characters, one of them accented: drawn as one glyph.
  const std::string name = "/home/surveyor/projects/catchment-\xC3\xA9tudes/west-ridge/" + std::string(22, 'r');
  const std::string cases[] = {
      name + "-start.rst2 holds 12345 masked nodes and no boundary file is given: the run takes them into its "
             "catchment. Choose its .bnd with Input from Rst2, or Prepare again to run without one",
      "Survey import failed: extractcmd ended with status 1. Check Console. cadharvest failed (cadharvestError.log): "
      "No point read from " + name + ".dxf: it holds NUL bytes, as UTF-16 (\"Unicode\") and binary files do; save "
      "it as plain or UTF-8 text; nothing written",
      "Output files " + name + "-0000010.rst2 and 2999 more exist: the model stops there unless landrix.setup says "
      "RST_OVERWRITE ON: remove them or choose another name",
      "cadharvest warned (cadharvestError.log): The drawing ends without its EOF entity: it may have been cut short "
      "after line 1234567: an entity cut there and anything after it are not read (2 times); Unexpected end of file "
      "in ReadNextEntity. The gridded surface holds only what it read",
      std::string(300, 'W'),
  };
  for (const std::string& message : cases) {
    SCOPED_TRACE(message);
    WarningBox(message);
    const DialogRecord& d = Dialog(WarningBoxes().warningBoxId);
    EXPECT_EQ(WarningBoxes().message, message);
    EXPECT_LE(d.width, 640);
    EXPECT_EQ((std::array{d.x, d.y}), (std::array{(1024 - d.width) / 2, (768 - d.height) / 2}));
    EXPECT_GE(d.labelCount, 2);
    // Each line after the first adds 18 pixels: three lines give 59 + 36 = 95.
    EXPECT_EQ(d.height, 59 + 18 * (d.labelCount - 1));
    std::string joined;
    for (int k = 1; k <= d.labelCount; ++k) {
      const LabelRecord& l = d.labels[static_cast<std::size_t>(k)];
      const std::string line(rio::trim_right(View(l.text)));
      // Every line keeps a 7-pixel right margin, the same as the left one.
      EXPECT_LE(l.x + TextWidth(line), d.width - 7) << line;
      EXPECT_EQ(l.y, 19 + 18 * (k - 1));
      joined += (k == 1 || message[0] == 'W' ? "" : " ") + line;
    }
    // Labels hold the text as FontText gives it, so the rejoined lines are compared with that form
    // of the message.
    EXPECT_EQ(joined, FontText(message)) << "nothing cut";
    EXPECT_GT(d.button(1).y, d.labels[static_cast<std::size_t>(d.labelCount)].y);
    EXPECT_LE(d.button(1).y + d.button(1).height, d.height);
    PressButton(WarningBoxes().warningBoxId, 1);
  }
}

TEST_F(FrontEndTest, WrappedLinesBreakAtBlanksAndWithinAWordOnlyWhenItIsWiderThanALine) {
  // Lines are limited to the width of "abc def", so that text fills one line exactly and anything
  // longer must break.
  const int w = DrawnWidth("abc def");
  const std::string e = "\xC3\xA9";   // one character, two bytes, one glyph
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"abc def", {"abc def"}},
      {"abc def ghi", {"abc def", "ghi"}},
      // As much of a wide word as fits ("abcdefg" does not).
      {"abcdefghijkl", {"abcdef", "ghijkl"}},
      {"ab abcdefghijkl", {"ab", "abcdef", "ghijkl"}},
      // A character is never split.
      {e + e + e + e + e + e + e + e + e, {e + e + e + e + e + e, e + e + e}},
  };
  // The expected split of the long word rests on "abcdefg" not fitting that width.
  ASSERT_GT(DrawnWidth("abcdefg"), w);
  // The accented character is measured as its one Latin-1 glyph, not as its two bytes.
  ASSERT_EQ(DrawnWidth(e), TextWidth("\xE9"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrappedLines(c.text, w), c.lines);
  }
}

TEST_F(FrontEndTest, WarningBoxWithoutAFreeSlotSaysSoAndTriesAgainLater) {
  // Every slot is taken, so the warning box finds none to use.
  for (int k = 0; k < kMaxDialogs; ++k) ASSERT_NE(CreateDialog(0, 0, 10, 10, "full"), 0);
  WarningBox("Input File Not Specified");
  EXPECT_EQ(gui.console(), (std::vector<std::string>{" --- ERROR --- adding text to warning dialog"}));
  EXPECT_EQ(WarningBoxes().warningBoxId, 0);
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  // Freeing the last slot leaves it the only free one, so the next box takes that id.
  FreeDialog(kMaxDialogs);
  WarningBox("Input File Not Specified");
  EXPECT_EQ(WarningBoxes().warningBoxId, kMaxDialogs);
  EXPECT_TRUE(Dialog(kMaxDialogs).open());
}

TEST_F(FrontEndTest, NumberDialogHasAFieldPerValueAndItsButtons) {
  int id = -1;
  InputNumberDialog("How many?", {"First", "Second"}, {5, -12}, RecordCall, id);
  ASSERT_NE(id, 0);
  const DialogRecord& d = Dialog(id);
  EXPECT_EQ(rio::trim_right(View(d.title)), "Input Numbers");
  // The dialog opens at 100, 100 and grows 18 pixels a value: 134 for the two values here, 116 for
  // the one value below.
  EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{100, 100, 500, 134}));
  // Fields sit at x 200, one every 18 pixels from y 36.
  EXPECT_EQ((std::array{d.field(1).x, d.field(1).y, d.field(2).y, d.field(2).width}), (std::array{200, 36, 54, 120}));
  EXPECT_EQ(GetFieldInt(id, 1), 5);
  EXPECT_EQ(GetFieldInt(id, 2), -12);
  EXPECT_EQ((std::array{d.button(1).x, d.button(1).y, d.button(2).x}), (std::array{400, 94, 300}));
  EXPECT_EQ(FrontEnd().openDialogCount, 0);   // the caller's to count

  SetFieldText(id, 1, "17");
  // Clicking the first button runs the procedure with the dialog current, so the probe sees button
  // 1 and the edited text of field 1.
  gui.Click(ButtonWindow(id, 1));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.button, 1);
  EXPECT_EQ(probe.field1, "17");

  int one = -1;
  InputNumber("Seed", "Value", 3, RecordCall, one);
  EXPECT_EQ(rio::trim_right(View(Dialog(one).title)), "Input Number");
  EXPECT_EQ(Dialog(one).height, 116);
}

TEST_F(FrontEndTest, DrawTextAtPixelUsesTheColourSetBeforeAndLeavesRed) {
  const int w = FrontEnd().mainWindowId;
  gui.SetWindow(w);
  // The text takes the blue set before the call; the rectangle drawn after it shows that red is
  // the colour left set.
  gui.Color3f(0, 0, 1);
  DrawTextAtPixel(10, 20, "ab  ");
  gui.Rectf(0, 0, 1, 1);
  const auto texts = gui.Shapes(w, Shape::Kind::Text, {0, 0, 1});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "ab  ");   // trailing blanks drawn too
  EXPECT_EQ((std::array{texts[0].x1, texts[0].y1}), (std::array{10.0f, 20.0f}));
  EXPECT_EQ(gui.Shapes(w, Shape::Kind::Rect, {1, 0, 0}).size(), 1u);
}

}  // namespace
}  // namespace shell::testing
