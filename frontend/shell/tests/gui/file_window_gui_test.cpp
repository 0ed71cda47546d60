// The quendo program's open-file dialog under the virtual X server: a window of its own,
// driven by synthetic clicks from the menu to the choice, never the console.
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "file_window.h"
#include "x_display.h"

extern char** environ;

namespace shell::gui_testing {
namespace {

namespace fs = std::filesystem;

// Every wait is for an exact state, with this deadline.
constexpr int kDeadlineMs = 20000;

bool WaitUntil(const std::function<bool()>& done, int milliseconds = kDeadlineMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Dark pixels in a row of the list: its text.
bool RowHasText(const Image& image, int row) {
  const int top = kFileListY + row * kFileRowHeight;
  for (int y = top + 2; y < top + kFileRowHeight - 2; ++y)
    for (int x = kFileListX + 2; x < kFileListX + 80; ++x)
      if (image.at(x, y).r < 60 && image.at(x, y).g < 60 && image.at(x, y).b < 60) return true;
  return false;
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

class QuendoFileWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "no X display: the gui tests run under xvfb-run";
    raw = XOpenDisplay(nullptr);
    ASSERT_NE(raw, nullptr);
    folder = fs::temp_directory_path() / ("quendo-files" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "b.txt") << "x\n";
    const std::string out = (folder / "console.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char program[] = QUENDO_PROGRAM;
    char* argv[] = {program, nullptr};
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    if (raw != nullptr) XCloseDisplay(raw);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A viewable top-level window with the title, grabbed, that satisfies shown.
  bool Shows(const char* title, ::Window& w, Image& image, const std::function<bool(const Image&)>& shown) {
    return WaitUntil([&] {
      w = x.FindTopLevel(title);
      if (w == 0 || !x.Viewable(w)) return false;
      image = x.Grab(w);
      return shown(image);
    });
  }
  void ClickAt(::Window w, int dx, int dy) {
    int sx = 0, sy = 0;
    x.ScreenPosition(w, sx, sy);
    x.MovePointer(sx + dx, sy + dy);
    x.ClickLeft();
  }

  XDisplay x;
  ::Display* raw = nullptr;
  fs::path folder;
  pid_t pid = 0;
};

TEST_F(QuendoFileWindow, ImportOpensTheDialogWindowAndAChoiceFromItReachesTheCheck) {
  ::Window main = 0;
  Image image;
  // The main window with its menu bar drawn: the bar's grey between the buttons' lighter grey.
  const Rgb mainBlue{0, 178, 255}, bar{102, 102, 102}, button{178, 178, 178};
  ASSERT_TRUE(Shows("Quendo V2.04", main, image, [&](const Image& i) {
    return i.width == 350 && i.at(200, 40) == mainBlue && i.at(71, 10) == bar && i.at(1 + 71 + 2, 3) == button;
  })) << "the main window was not drawn";

  // Import TIN > "Import .DXF": press on the button, release over the first entry.
  int sx = 0, sy = 0;
  x.ScreenPosition(main, sx, sy);
  const int before = ViewableTopLevels(raw);
  x.MovePointer(sx + 1 + 71 + 35, sy + 1 + 10);
  XTestFakeButtonEvent(raw, 1, True, CurrentTime);
  XSync(raw, False);
  ASSERT_TRUE(WaitUntil([&] { return ViewableTopLevels(raw) > before; })) << "no menu popped";
  ::Window dialog = 0;
  x.MovePointer(sx + 1 + 71 + 35 + 15, sy + 1 + 10 + 8);
  XTestFakeButtonEvent(raw, 1, False, CurrentTime);
  XSync(raw, False);
  // A menu that stays open after the release takes a click on its entry; over the dialog,
  // should it have come after all, that point is on no widget.
  if (!WaitUntil([&] { return x.FindTopLevel("Import dxf File") != 0; }, 3000)) x.ClickLeft();

  // The dialog: "../" and "sub/" listed on white, "b.txt" not under the DXF filter.
  const Rgb white{255, 255, 255};
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [&](const Image& i) {
    return i.width == kFileWindowWidth && Near(i.at(kFileListX + 200, kFileListY + 5), white) && RowHasText(i, 0) &&
           RowHasText(i, 1) && !RowHasText(i, 2);
  })) << "no file dialog window with its list";
  fs::create_directories(SHELL_SCREENSHOT_DIR);
  EXPECT_TRUE(WritePpm(image, std::string(SHELL_SCREENSHOT_DIR) + "/file_window.ppm"));

  // "All files": the second filter option; then b.txt is the third row.
  const int filtersY = kFileListY + kFileListRows * kFileRowHeight + 10 + 40 + 12;
  ClickAt(dialog, 22, filtersY + 20 + 10);
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [](const Image& i) { return RowHasText(i, 2); }))
      << "the filter did not change the list";

  // A click selects the row; OK takes it.
  const Rgb selected{51, 89, 178};
  ClickAt(dialog, kFileListX + 40, kFileListY + 2 * kFileRowHeight + 9);
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [&](const Image& i) {
    return Near(i.at(kFileListX + 200, kFileListY + 2 * kFileRowHeight + 9), selected);
  })) << "the row was not selected";
  ClickAt(dialog, 400 + 45, filtersY + 13);

  // The check refuses the extension in a warning box, and the dialog is gone.
  ::Window warning = 0;
  ASSERT_TRUE(Shows("ZOLT Warning", warning, image, [](const Image& i) { return i.width > 0; }));
  EXPECT_TRUE(WaitUntil([&] { return x.FindTopLevel("Import dxf File") == 0; }));

  // Nothing was asked on the console.
  std::ifstream console(folder / "console.txt");
  std::stringstream text;
  text << console.rdbuf();
  EXPECT_EQ(text.str().find("Folder:"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace shell::gui_testing
