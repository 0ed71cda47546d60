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

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Top-level windows the server shows now (a popped menu is one of them).
int ViewableTopLevels(::Display* d) {
  XSync(d, False);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  int viewable = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned k = 0; k < count; ++k) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[k], &a) != 0 && a.map_state == IsViewable) ++viewable;
  }
  if (children != nullptr) XFree(children);
  return viewable;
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
  const Rgb main{0, 178, 255}, bar{102, 102, 102}, button{178, 178, 178};
  ::Window w = 0;
  ASSERT_TRUE(WaitUntil([&] {
    w = x.FindTopLevel("Quendo V2.04");
    if (w == 0 || !x.Viewable(w)) return false;
    const Image image = x.Grab(w);
    return image.width == 350 && image.at(200, 40) == main && image.at(71, 10) == bar && image.at(3, 3) == button;
  })) << "the main window was not drawn";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Image image = x.Grab(w);
  fs::create_directories(SHELL_SCREENSHOT_DIR);
  EXPECT_TRUE(WritePpm(image, std::string(SHELL_SCREENSHOT_DIR) + "/quendo.ppm"));
  EXPECT_EQ((std::array{image.width, image.height}), (std::array{350, 50}));
  int sx = 0, sy = 0;
  x.ScreenPosition(w, sx, sy);
  EXPECT_EQ((std::array{sx, sy}), (std::array{50, 50}));
  // Each button grey between one-pixel gaps of the bar; "File" in black, centred in its button.
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(image.at(1 + 71 * b + 2, 3), button) << b;
    if (b > 0) {
      EXPECT_EQ(image.at(1 + 71 * b - 1, 10), bar) << b;
    }
  }
  int left = 1000, right = -1;
  for (int yy = 1; yy < 21; ++yy)
    for (int xx = 1; xx < 71; ++xx)
      if (image.at(xx, yy) == Rgb{0, 0, 0}) {
        left = std::min(left, xx - 1);
        right = std::max(right, xx - 1);
      }
  ASSERT_GE(right, 0) << "no label on the File button";
  EXPECT_LE(std::abs(left - (69 - right)), 2) << left << " " << right;

  std::ifstream console(folder / "console.txt");
  std::stringstream text;
  text << console.rdbuf();
  EXPECT_EQ(text.str().substr(0, 70),
            std::string("              ZOLT-Quendo V 2.04\n             ---------------------  \n\n").substr(0, 70));

  // Pressing on "File" pops its menu; releasing over its one entry, "Exit", ends the program.
  const int before = ViewableTopLevels(raw);
  x.MovePointer(50 + 1 + 35, 50 + 1 + 10);
  XTestFakeButtonEvent(raw, 1, True, CurrentTime);
  XSync(raw, False);
  EXPECT_TRUE(WaitUntil([&] { return ViewableTopLevels(raw) > before; })) << "no menu popped";
  x.MovePointer(50 + 1 + 35 + 15, 50 + 1 + 10 + 8);
  XTestFakeButtonEvent(raw, 1, False, CurrentTime);
  XSync(raw, False);
  int status = -1;
  if (!WaitUntil([&] { return Ended(status); }, 3000)) {
    x.ClickLeft();   // a menu that stays open takes a click on its entry
    WaitUntil([&] { return Ended(status); });
  }
  ASSERT_TRUE(ended) << "Exit did not end the program";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace shell::gui_testing
