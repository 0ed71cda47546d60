/*
 * Implements the X side of the GUI tests over one Xlib connection per XDisplay: queries list and
 * name top-level windows, grab their pixels into packed RGB images and find their screen
 * positions, while input goes through XTest as fake pointer and key events followed by XSync so
 * the server has them before the call returns. Each query holds an ErrorTrap, which installs a
 * handler that swallows errors of this connection; the trapped display and the previous handler
 * are file globals, so only the outermost trap installs and restores them. AwaitWindow and
 * AwaitTopLevel poll these queries until a caller's check passes, saving a screenshot when it
 * never does.
 */
#include "x_display.h"

#include <GL/freeglut.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <string>

namespace shell::gui_testing {

namespace {

// While a trap is set, X errors of the harness's own connection are counted, not fatal: a
// window listed a moment ago may be gone by the time it is asked about. Errors of any other
// connection (GLUT's, in the same process) go to the handler that was there before.
::Display* trapped = nullptr;
// The handler in place before the outermost trap; errors of other connections are forwarded to it,
// or dropped when there was none.
XErrorHandler previous = nullptr;

int TrapHandler(::Display* d, XErrorEvent* e) {
  // The error is swallowed; the query that caused it sees a failed reply instead, such as
  // XGetWindowAttributes giving 0.
  if (d == trapped) return 0;
  return previous != nullptr ? previous(d, e) : 0;
}

class ErrorTrap {
 public:
  // A trap set while another is active does nothing at either end, leaving the outer one to
  // restore the handler; the XSync first delivers errors of earlier requests to the old handler.
  explicit ErrorTrap(::Display* d) : outer_(trapped != nullptr) {
    if (outer_) return;
    XSync(d, False);
    trapped = d;
    previous = XSetErrorHandler(TrapHandler);
  }
  ~ErrorTrap() {
    if (outer_) return;
    XSync(trapped, False);   // errors of the trapped requests arrive before the handler goes
    XSetErrorHandler(previous);
    trapped = nullptr;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  bool outer_;
};

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace

// No bounds check: rows are width*3 bytes, so (2, 1) in a 350-wide image starts at byte
// (1*350+2)*3 = 1056.
Rgb Image::at(int x, int y) const {
  const std::size_t k =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {rgb[k], rgb[k + 1], rgb[k + 2]};
}

bool WritePpm(const Image& image, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
  const bool ok = std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
  // fclose also flushes, so a failed flush counts as failure; ok is taken first so the file is
  // closed either way.
  return std::fclose(f) == 0 && ok;
}

Image ReadPpm(const std::string& path) {
  Image image;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return image;
  int maxval = 0;
  // Exactly one newline must follow the maxval before the pixel bytes; header comments are not
  // accepted, and sides are capped at 4096, bounding the buffer at 4096*4096*3 bytes.
  if (std::fscanf(f, "P6 %d %d %d", &image.width, &image.height, &maxval) == 3 && maxval == 255 &&
      std::fgetc(f) == '\n' && image.width > 0 && image.height > 0 && image.width <= 4096 && image.height <= 4096) {
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    if (std::fread(image.rgb.data(), 1, image.rgb.size(), f) != image.rgb.size()) image = Image{};
  } else {
    image = Image{};
  }
  std::fclose(f);
  return image;
}

int DifferingPixels(const Image& a, const Image& b, int tolerance) {
  // Different sizes give one more than a's pixel count, above any count for same-sized images:
  // 350x50 against 350x51 gives 17501.
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      // Tolerance applies per channel; a pixel counts once however many channels differ.
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
        ++count;
    }
  return count;
}

std::string Mismatches(const Image& image, const std::vector<PixelAt>& expected) {
  if (image.width == 0 || image.height == 0) return "no image";
  std::string seen;
  for (const PixelAt& p : expected) {
    // An expected pixel outside the image is reported, never read, since Image::at does not check
    // bounds.
    if (p.x < 0 || p.y < 0 || p.x >= image.width || p.y >= image.height) {
      seen += std::string(seen.empty() ? "" : "; ") + p.what + ": outside the " + std::to_string(image.width) + "x" +
              std::to_string(image.height) + " image";
      continue;
    }
    const Rgb c = image.at(p.x, p.y);
    if (c == p.rgb) continue;
    seen += std::string(seen.empty() ? "" : "; ") + p.what + " at (" + std::to_string(p.x) + "," +
            std::to_string(p.y) + ") is " + Describe(c) + ", not " + Describe(p.rgb);
  }
  return seen;
}

// XOpenDisplay(nullptr) uses the DISPLAY environment variable; with no server display_ stays null
// and ok() reports false.
XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {}
XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

::Window XDisplay::FindTopLevel(std::string_view title) {
  ErrorTrap trap(display_);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  // The root's children are the top-level windows; a failed query gives 0.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned k = 0; k < count && found == 0; ++k) {
    char* name = nullptr;
    // A window gone since the listing fails here under the trap and is skipped.
    if (XFetchName(display_, children[k], &name) != 0 && name != nullptr) {
      std::string_view n(name);
      while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
      if (n == title) found = children[k];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool XDisplay::Viewable(::Window w) {
  ErrorTrap trap(display_);
  XWindowAttributes attributes;
  // IsViewable needs the window and every ancestor mapped; an unmapped or vanished window gives
  // false.
  return XGetWindowAttributes(display_, w, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::vector<::Window> XDisplay::ViewableTopLevels() {
  ErrorTrap trap(display_);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<::Window> viewable;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return viewable;
  for (unsigned k = 0; k < count; ++k) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, children[k], &a) != 0 && a.map_state == IsViewable)
      viewable.push_back(children[k]);
  }
  if (children != nullptr) XFree(children);
  return viewable;
}

Image XDisplay::Grab(::Window w) {
  ErrorTrap trap(display_);
  XWindowAttributes attributes;
  Image image;
  if (XGetWindowAttributes(display_, w, &attributes) == 0) return image;
  XImage* x = XGetImage(display_, w, 0, 0, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (x == nullptr) return image;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  // Shifts a channel down to its lowest mask bit and scales it to 0..255: mask 0xF800 gives shift
  // 11 and max 31, so bits 31 become 255; mask 0xFF0000 gives shift 16 and max 255, unchanged. A
  // zero mask gives 0.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
  };
  std::size_t k = 0;
  for (int y = 0; y < image.height; ++y)
    for (int xx = 0; xx < image.width; ++xx) {
      const unsigned long p = XGetPixel(x, xx, y);
      image.rgb[k++] = static_cast<std::uint8_t>(channel(p, x->red_mask));
      image.rgb[k++] = static_cast<std::uint8_t>(channel(p, x->green_mask));
      image.rgb[k++] = static_cast<std::uint8_t>(channel(p, x->blue_mask));
    }
  XDestroyImage(x);
  return image;
}

void XDisplay::ScreenPosition(::Window w, int& x, int& y) {
  ErrorTrap trap(display_);
  ::Window child = 0;
  // The window's origin in root coordinates; the child window found there is not used.
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

void XDisplay::MovePointer(int screenX, int screenY) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
  XSync(display_, False);
}

void XDisplay::ClickLeft() {
  // Press and release back to back, both at CurrentTime, then XSync so the server has processed
  // them before the next step.
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::TypeKey(const char* keysym) {
  const KeySym sym = XStringToKeysym(keysym);
  KeyCode code = XKeysymToKeycode(display_, sym);
  if (code == 0) {
    // A key the keyboard map lacks ("eacute" on a US map) goes on a keycode that has none.
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(display_, &first, &last);
    // Scans from the highest keycode down for one whose first keysym is NoSymbol.
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
    for (int k = last; k >= first && code == 0; --k)
      if (map[(k - first) * perCode] == NoSymbol) code = static_cast<KeyCode>(k);
    XFree(map);
    KeySym syms[2] = {sym, sym};
    // The keysym goes in both the plain and shifted columns so the key gives it with or without
    // Shift; the change is to the server's keyboard map.
    XChangeKeyboardMapping(display_, code, 2, syms, 1);
    // The new mapping reaches the server before the key events that rely on it.
    XSync(display_, False);
  }
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::SendDeleteWindow(::Window w) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(display_, w, False, NoEventMask, &event);
  XSync(display_, False);
}

void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // Only absolute names are pinned; entries without a path are skipped.
        if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
          // A reference that is never dropped: the library stays to the end.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Returning 0 continues the iteration over every loaded object.
        return 0;
      },
      nullptr);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  // One pass of GLUT's event processing per poll, for windows this process owns.
  return testkit::WaitUntil(done, deadline, [] { glutMainLoopEvent(); });
}

Awaited AwaitWindow(XDisplay& x, ::Window w, std::string_view awaited,
                    const std::function<std::string(const Image&)>& seen, bool pumpGlut) {
  Awaited result;
  std::string last = "nothing";
  auto poll = [&] {
    if (pumpGlut) glutMainLoopEvent();
  };
  result.ok = testkit::WaitUntil(
      [&] {
        // Each poll checks viewability first, then grabs and asks seen(); last keeps the most
        // recent reason for the failure message.
        if (!x.Viewable(w)) {
          last = "the window not shown";
          return false;
        }
        result.image = x.Grab(w);
        last = seen(result.image);
        return last.empty();
      },
      testkit::kDeadline, poll);
  if (result.ok) return result;
  std::string name;
  // Non-alphanumerics become '-', so "the menu drawn" is saved as timeout-the-menu-drawn.ppm,
  // overwriting an earlier timeout with the same text.
  for (char c : awaited) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  std::filesystem::create_directories(SHELL_SCREENSHOT_DIR);
  const std::string path = std::string(SHELL_SCREENSHOT_DIR) + "/timeout-" + name + ".ppm";
  // No screenshot when no grab succeeded, as for a window never shown.
  const bool kept = result.image.width > 0 && WritePpm(result.image, path);
  // Whole seconds by integer division of the millisecond deadline: 2500 ms reads as 2 s.
  result.message = "waited " + std::to_string(testkit::kDeadline.count() / 1000) + " s for " + std::string(awaited) +
                   "; saw " + last + (kept ? "; screenshot " + path : "; no screenshot");
  return result;
}

Awaited AwaitTopLevel(XDisplay& x, std::string_view title, std::string_view awaited,
                      const std::function<std::string(const Image&)>& seen, bool pumpGlut, ::Window& w) {
  w = 0;
  const bool found = testkit::WaitUntil([&] { return (w = x.FindTopLevel(title)) != 0; }, testkit::kDeadline,
                                        [&] {
                                          if (pumpGlut) glutMainLoopEvent();
                                        });
  if (!found) {
    Awaited none;
    none.message = "waited " + std::to_string(testkit::kDeadline.count() / 1000) + " s for " +
                   std::string(awaited) + "; saw no window named \"" + std::string(title) + "\"";
    return none;
  }
  // The image wait gets its own full deadline, so the total may reach twice kDeadline.
  return AwaitWindow(x, w, awaited, seen, pumpGlut);
}

}  // namespace shell::gui_testing
