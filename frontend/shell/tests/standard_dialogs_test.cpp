#include "standard_dialogs.h"

#include "front_end_fixture.h"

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
  EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{247, 210, 145, 59}));
  const PushButtonRecord& ok = d.button(1);
  EXPECT_EQ(rio::trim_right(View(ok.label)), "O.K");
  EXPECT_EQ((std::array{ok.x, ok.y, ok.width, ok.height, ok.action}), (std::array{53, 26, 38, 26, kActionConfirm}));
  EXPECT_EQ((std::array{Dialog(id).labels[1].x, Dialog(id).labels[1].y}), (std::array{7, 19}));
  EXPECT_EQ(FrontEnd().openDialogCount, 1);

  WarningBox("You MUST Set Parameters First");
  EXPECT_EQ(WarningBoxes().warningBoxId, id);
  EXPECT_EQ(FrontEnd().openDialogCount, 1);
  EXPECT_EQ(OpenDialogTitled("ZOLT Warning"), id);

  PressButton(id, 1);
  EXPECT_EQ(WarningBoxes().warningBoxId, 0);
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  EXPECT_EQ(OpenDialogTitled("ZOLT Warning"), 0);
  EXPECT_EQ(gui.GetWindow(), FrontEnd().mainWindowId);
  EXPECT_FALSE(Dialog(id).inUse);   // released, so the slot serves the next box
}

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

TEST_F(FrontEndTest, WarningBoxWithoutAFreeSlotSaysSoAndTriesAgainLater) {
  for (int k = 0; k < kMaxDialogs; ++k) ASSERT_NE(CreateDialog(0, 0, 10, 10, "full"), 0);
  WarningBox("Input File Not Specified");
  EXPECT_EQ(gui.console(), (std::vector<std::string>{" --- ERROR --- adding text to warning dialog"}));
  EXPECT_EQ(WarningBoxes().warningBoxId, 0);
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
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
  EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{100, 100, 500, 134}));
  EXPECT_EQ((std::array{d.field(1).x, d.field(1).y, d.field(2).y, d.field(2).width}), (std::array{200, 36, 54, 120}));
  EXPECT_EQ(GetFieldInt(id, 1), 5);
  EXPECT_EQ(GetFieldInt(id, 2), -12);
  EXPECT_EQ((std::array{d.button(1).x, d.button(1).y, d.button(2).x}), (std::array{400, 94, 300}));
  EXPECT_EQ(FrontEnd().openDialogCount, 0);   // the caller's to count

  SetFieldText(id, 1, "17");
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
