// Dialogs open inside the screen whatever position their size gives them, and where they
// leave the menu bar and the other dialogs' buttons in sight when the screen has room.
#include "window_placement.h"

#include "output_details.h"
#include "quendo_fixture.h"
#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

TEST_F(ToolkitTest, ADialogOpensInsideTheScreen) {
  const struct {
    int screenWidth, screenHeight;
    int x, y, width, height;
    int expectX, expectY;
  } cases[] = {
      {1280, 1024, -54, 100, 748, 300, 0, 100},     // wider than 640: x came out negative
      {1280, 1024, 100, -24, 300, 528, 100, 0},     // taller than 480
      {1280, 1024, -1, -1, 300, 200, 0, 0},         // never GLUT's "anywhere"
      {1280, 1024, 1200, 900, 300, 200, 980, 824},  // off the right and bottom edges
      {200, 100, 10, 10, 300, 200, 0, 0},           // larger than the screen: its top left shows
      {0, 0, -54, -24, 300, 200, 0, 0},             // screen size unknown
      {0, 0, 1200, 900, 300, 200, 1200, 900},
  };
  for (const auto& c : cases) {
    gui.SetScreen(c.screenWidth, c.screenHeight);
    const int id = CreateDialog(c.x, c.y, c.width, c.height, "Placed");
    OpenDialog(id, RecordCall);
    const auto& w = gui.window(Dialog(id).window);
    EXPECT_EQ(w.x, c.expectX) << c.x << "," << c.y;
    EXPECT_EQ(w.y, c.expectY) << c.x << "," << c.y;
    EXPECT_EQ(w.width, c.width);
    FreeDialog(id);
  }
}

TEST(WindowPlacement, TheNearestPlaceThatCoversNoKeptClearBox) {
  const std::vector<Box> bar{{51, 51, 350, 22}};
  const std::vector<Box> barAndButton{{51, 51, 350, 22}, {300, 240, 40, 26}};
  const struct {
    const char* what;
    Box want;
    std::vector<Box> keepClear;
    int screenWidth, screenHeight;
    int x, y;
  } cases[] = {
      {"clear already", {100, 100, 300, 200}, bar, 1280, 1024, 100, 100},
      {"touching is no cover", {100, 73, 300, 200}, bar, 1280, 1024, 100, 73},
      {"moved below the bar", {36, 0, 600, 500}, bar, 1280, 1024, 36, 73},
      {"and clear of a button", {0, 128, 748, 200}, barAndButton, 1280, 1024, 0, 266},
      {"above it when nearer", {80, 200, 300, 100}, barAndButton, 1280, 1024, 80, 140},
      {"no room: stays", {36, 0, 600, 470}, bar, 640, 480, 36, 0},
      {"screen unknown: stays", {36, 0, 600, 470}, bar, 0, 0, 36, 0},
  };
  for (const auto& c : cases) {
    const Box placed = PlaceWindow(c.want, c.keepClear, c.screenWidth, c.screenHeight);
    EXPECT_EQ((std::array{placed.x, placed.y, placed.width, placed.height}),
              (std::array{c.x, c.y, c.want.width, c.want.height}))
        << c.what;
  }
}

bool Covers(const RecordingBackend::Window& w, const Box& b) {
  return w.x < b.x + b.width && b.x < w.x + w.width && w.y < b.y + b.height && b.y < w.y + w.height;
}

TEST_F(QuendoTest, DialogsLeaveTheMenuBarAndTheOtherDialogsButtonsInSight) {
  gui.SetScreen(1280, 1024);
  const Box bar = Toolkit().menuBar;
  EXPECT_EQ((std::array{bar.x, bar.y, bar.width, bar.height}), (std::array{51, 51, 350, 22}));
  // The warning that a cancelled boundary choice gives, then the output details.
  WarningBox("Assuming Regular Boundary");
  const DialogRecord& warning = Dialog(WarningBoxes().warningBoxId);
  OutputFileDetailsDialog();
  const auto& details = gui.window(Dialog(OpenDialogTitled("Landrix Output File Details")).window);
  const PushButtonRecord& ok = warning.button(1);
  EXPECT_FALSE(Covers(details, {warning.screenX + ok.x, warning.screenY + ok.y, ok.width, ok.height}));
  EXPECT_FALSE(Covers(details, bar));
  // A parameter page taller than 480 rows of the old screen.
  OpenParameterPage(2);
  const auto& page = gui.window(Dialog(ParameterPages().pageDialogId[2]).window);
  EXPECT_FALSE(Covers(page, bar));
  for (int b = 1; b <= Dialog(OpenDialogTitled("Landrix Output File Details")).buttonCount; ++b) {
    const DialogRecord& d = Dialog(OpenDialogTitled("Landrix Output File Details"));
    EXPECT_FALSE(Covers(page, {d.screenX + d.button(b).x, d.screenY + d.button(b).y, d.button(b).width,
                               d.button(b).height}))
        << b;
  }
}

}  // namespace
}  // namespace shell::testing
