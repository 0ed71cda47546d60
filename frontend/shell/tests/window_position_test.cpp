// Dialogs open inside the screen whatever position their size gives them.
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

}  // namespace
}  // namespace shell::testing
