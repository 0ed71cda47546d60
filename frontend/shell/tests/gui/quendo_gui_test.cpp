// The quendo program under the virtual X server: its banner, its window and menu bar as
// the server shows them, and its File menu popped by a synthetic click.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "quendo_process.h"
#include "x_display.h"

namespace shell::gui_testing {
namespace {

namespace fs = std::filesystem;

// The program is another process: its state is waited for, never slept for.
bool WaitUntil(const std::function<bool()>& done) { return testkit::WaitUntil(done); }

const Rgb kMain{0, 178, 255}, kBar{102, 102, 102}, kButton{178, 178, 178}, kBlack{0, 0, 0};

// Columns of the black label pixels in the File button (its face starts at x = 1, y = 1).
void FileLabelColumns(const Image& image, int& left, int& right) {
  left = 1000;
  right = -1;
  for (int yy = 1; yy < 21 && yy < image.height; ++yy)
    for (int xx = 1; xx < 71 && xx < image.width; ++xx)
      if (image.at(xx, yy) == kBlack) {
        left = std::min(left, xx - 1);
        right = std::max(right, xx - 1);
      }
}

// The main window as the test checks it: its size, its colour, the bar, every one of the five
// menu buttons (freeglut draws each with its own callback, one after another) and the File label.
std::string MainWindowSeen(const Image& image) {
  if (image.width != 350 || image.height != 50)
    return "a window of " + std::to_string(image.width) + "x" + std::to_string(image.height);
  std::vector<PixelAt> expected{{200, 40, kMain, "the main window"}};
  for (int b = 0; b < 5; ++b) {
    expected.push_back({1 + 71 * b + 2, 3, kButton, "a menu button"});
    if (b > 0) expected.push_back({1 + 71 * b - 1, 10, kBar, "the bar between buttons"});
  }
  std::string seen = Mismatches(image, expected);
  int left = 0, right = 0;
  FileLabelColumns(image, left, right);
  if (right < 0) seen += std::string(seen.empty() ? "" : "; ") + "no label on the File button";
  return seen;
}

class QuendoProgram : public QuendoProcess {
 protected:
  void SetUp() override { Start("quendo"); }
};

TEST_F(QuendoProgram, ShowsItsBannerWindowAndMenuBarAndExitsFromTheFileMenu) {
  ::Window w = 0;
  const Awaited shown = AwaitTopLevel(x, "Quendo V2.04", "the main window with its five menu buttons",
                                      MainWindowSeen, false, w);
  ASSERT_TRUE(shown.ok) << shown.message;
  const Image& image = shown.image;
  fs::create_directories(SHELL_SCREENSHOT_DIR);
  EXPECT_TRUE(WritePpm(image, std::string(SHELL_SCREENSHOT_DIR) + "/quendo.ppm"));
  EXPECT_EQ((std::array{image.width, image.height}), (std::array{350, 50}));
  int sx = 0, sy = 0;
  x.ScreenPosition(w, sx, sy);
  EXPECT_EQ((std::array{sx, sy}), (std::array{50, 50}));
  // Each button grey between one-pixel gaps of the bar; "File" in black, centred in its button.
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(image.at(1 + 71 * b + 2, 3), kButton) << b;
    if (b > 0) {
      EXPECT_EQ(image.at(1 + 71 * b - 1, 10), kBar) << b;
    }
  }
  int left = 0, right = 0;
  FileLabelColumns(image, left, right);
  ASSERT_GE(right, 0) << "no label on the File button";
  EXPECT_LE(std::abs(left - (69 - right)), 2) << left << " " << right;

  // The banner is printed before the window opens.
  const std::string banner =
      std::string("              ZOLT-Quendo V 2.04\n             ---------------------  \n\n").substr(0, 70);
  std::string console;
  WaitUntil([&] { return (console = Console()).size() >= banner.size(); });
  EXPECT_EQ(console.substr(0, 70), banner);

  // Clicking "File" pops its menu; its one entry, "Exit", ends the program.
  int status = -1;
  const std::string seen = ChooseFirstEntry(w, 1 + 35, 1 + 10, [&] { return Ended(status); });
  ASSERT_TRUE(ended) << "waited for Exit to end the program; " << seen;
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace shell::gui_testing
