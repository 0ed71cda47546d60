// The X server side of the GUI tests: finding windows, reading screenshots from the server
// and sending synthetic input through the XTest extension.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "wait_until.h"

namespace shell::gui_testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// An RGB image, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const;
};

// Binary PPM (P6) files; ReadPpm gives an empty image when the file cannot be read.
bool WritePpm(const Image& image, const std::string& path);
Image ReadPpm(const std::string& path);
// Pixels whose channels differ by more than tolerance.
int DifferingPixels(const Image& a, const Image& b, int tolerance = 0);

// One pixel a test expects, with what it stands for in a failure message.
struct PixelAt {
  int x = 0, y = 0;
  Rgb rgb;
  const char* what = "";
};
// What the image shows where it differs from the expected pixels ("" when it shows them all).
std::string Mismatches(const Image& image, const std::vector<PixelAt>& expected);

class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  bool ok() const { return display_ != nullptr; }

  // Every query runs under an X error trap: a window that closes between the listing and the
  // query reads as gone, never as a fatal X error.

  // The top-level window whose name, without trailing blanks, is title; 0 when none.
  ::Window FindTopLevel(std::string_view title);
  bool Viewable(::Window w);
  // Top-level windows the server shows now (a popped menu is one of them).
  std::vector<::Window> ViewableTopLevels();
  // The window's contents as the server shows them, subwindows included.
  Image Grab(::Window w);
  // Position of a window's top-left corner on the screen.
  void ScreenPosition(::Window w, int& x, int& y);

  void MovePointer(int screenX, int screenY);
  void ClickLeft();
  // A key by its keysym name ("x", "Return", "BackSpace", "Escape", "eacute"); one the
  // keyboard map lacks is put on a free keycode first.
  void TypeKey(const char* keysym);
  // What a window manager sends when the user closes the window.
  void SendDeleteWindow(::Window w);
  ::Display* raw() const { return display_; }

 private:
  ::Display* display_ = nullptr;
};

// Keeps every shared library loaded now from being unloaded, so that the leak checker at
// the end can still name the GL driver's modules in its reports.
void KeepLoadedLibraries();

// Runs GLUT's event processing until done() holds or the deadline passes; true when it held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = testkit::kDeadline);

// Waits until window w shows what seen() accepts: seen() gives "" for an accepted image and
// otherwise says what it saw. With pumpGlut, GLUT's events are processed while waiting (the
// window belongs to this process). Past the deadline the result holds a message naming what
// was awaited and what was seen, and the last image is saved as a screenshot.
struct Awaited {
  bool ok = false;
  Image image;
  std::string message;
};
Awaited AwaitWindow(XDisplay& x, ::Window w, std::string_view awaited,
                    const std::function<std::string(const Image&)>& seen, bool pumpGlut);
// The same for a top-level window found by its title.
Awaited AwaitTopLevel(XDisplay& x, std::string_view title, std::string_view awaited,
                      const std::function<std::string(const Image&)>& seen, bool pumpGlut, ::Window& w);

}  // namespace shell::gui_testing
