// The X server side of the GUI tests: finding windows, reading screenshots from the server
// and sending synthetic input through the XTest extension.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The top-level window whose name, without trailing blanks, is title; 0 when none.
  ::Window FindTopLevel(std::string_view title);
  bool Viewable(::Window w);
  // The window's contents as the server shows them, subwindows included.
  Image Grab(::Window w);
  // Position of a window's top-left corner on the screen.
  void ScreenPosition(::Window w, int& x, int& y);

  void MovePointer(int screenX, int screenY);
  void ClickLeft();
  // A key by its keysym name ("x", "Return", "BackSpace", "Escape").
  void TypeKey(const char* keysym);
  // What a window manager sends when the user closes the window.
  void SendDeleteWindow(::Window w);

 private:
  ::Display* display_ = nullptr;
};

// Keeps every shared library loaded now from being unloaded, so that the leak checker at
// the end can still name the GL driver's modules in its reports.
void KeepLoadedLibraries();

// Runs GLUT's event processing until done() holds or the time is up; true when it held.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);

}  // namespace shell::gui_testing
