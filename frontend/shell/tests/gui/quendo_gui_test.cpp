// The quendo program under the virtual X server: its banner, its window and menu bar as
// the server shows them, and its File menu popped by a synthetic click.
#include <gtest/gtest.h>
// After gtest: X11's macros (None) would break its headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "x_display.h"

extern char** environ;

namespace shell::gui_testing {
namespace {

namespace fs = std::filesystem;

// The program is another process: its state is waited for, never slept for.
bool WaitUntil(const std::function<bool()>& done) { return testkit::WaitUntil(done); }

const Rgb kMain{0, 178, 255}, kBar{102, 102, 102}, kButton{178, 178, 178}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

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

class QuendoProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "no X display: the gui tests run under xvfb-run";
    raw = XOpenDisplay(nullptr);
    ASSERT_NE(raw, nullptr);
    folder = fs::temp_directory_path() / ("quendo" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string out = (folder / "console.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = QUENDO_PROGRAM;
    char* argv[] = {program, nullptr};
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  void TearDown() override {
    if (pid > 0 && !ended) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    if (raw != nullptr) XCloseDisplay(raw);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Waits for a top-level window other than main (a popped menu) to show what seen() accepts.
  Awaited AwaitMenu(::Window main, ::Window& menu, std::string_view awaited,
                    const std::function<std::string(const Image&)>& seen) {
    menu = 0;
    const bool shown = WaitUntil([&] {
      for (::Window t : x.ViewableTopLevels())
        if (t != main) menu = t;
      return menu != 0;
    });
    if (!shown) return Awaited{false, {}, "waited for " + std::string(awaited) + "; saw no menu window"};
    return AwaitWindow(x, menu, awaited, seen, false);
  }
  bool Ended(int& status) {
    int s = 0;
    if (::waitpid(pid, &s, WNOHANG) != pid) return false;
    ended = true;
    status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    return true;
  }

  XDisplay x;
  ::Display* raw = nullptr;
  fs::path folder;
  pid_t pid = 0;
  bool ended = false;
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
  WaitUntil([&] {
    std::ifstream in(folder / "console.txt");
    std::stringstream text;
    text << in.rdbuf();
    console = text.str();
    return console.size() >= banner.size();
  });
  EXPECT_EQ(console.substr(0, 70), banner);

  // Clicking "File" pops its menu; its one entry, "Exit", ends the program. Each step waits for
  // what the server shows: the menu drawn, the entry lit under the pointer, then the program's end
  // or the menu gone. freeglut may take the first click after a menu pops as closing it (it
  // depends on when its pointer grab lands), so a menu closed without the end is opened again.
  int status = -1;
  std::string seen = "nothing";
  for (int attempt = 1; attempt <= 5 && !Ended(status); ++attempt) {
    x.MovePointer(50 + 1 + 35, 50 + 1 + 10);
    x.ClickLeft();
    ::Window menu = 0;
    const Awaited popped = AwaitMenu(w, menu, "the File menu drawn", [](const Image& m) {
      return m.width > 20 && m.height > 24 && m.at(20, 24) != kBlack ? "" : "a menu not drawn yet";
    });
    if (!popped.ok) {
      seen = popped.message;
      continue;
    }
    int mx = 0, my = 0;
    x.ScreenPosition(menu, mx, my);
    x.MovePointer(mx + 15 + attempt % 2, my + 8);
    const Awaited lit = AwaitWindow(x, menu, "the Exit entry lit under the pointer", [](const Image& m) {
      return Mismatches(m, {{20, 24, kWhite, "the Exit entry"}});
    }, false);
    if (!lit.ok) {
      seen = lit.message;
      continue;
    }
    x.ClickLeft();
    WaitUntil([&] { return Ended(status) || !x.Viewable(menu); });
    seen = "attempt " + std::to_string(attempt) + ": the menu closed and the program still ran";
  }
  ASSERT_TRUE(ended) << "waited for Exit to end the program; " << seen;
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace shell::gui_testing
