#include "x_display.h"

#include <GL/freeglut.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace shell::gui_testing {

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
  return std::fclose(f) == 0 && ok;
}

Image ReadPpm(const std::string& path) {
  Image image;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return image;
  int maxval = 0;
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
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
        ++count;
    }
  return count;
}

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {}
XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

::Window XDisplay::FindTopLevel(std::string_view title) {
  XSync(display_, False);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned k = 0; k < count && found == 0; ++k) {
    char* name = nullptr;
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
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, w, &attributes) != 0 && attributes.map_state == IsViewable;
}

Image XDisplay::Grab(::Window w) {
  XSync(display_, False);
  XWindowAttributes attributes;
  Image image;
  if (XGetWindowAttributes(display_, w, &attributes) == 0) return image;
  XImage* x = XGetImage(display_, w, 0, 0, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (x == nullptr) return image;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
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
  ::Window child = 0;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

void XDisplay::MovePointer(int screenX, int screenY) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
  XSync(display_, False);
}

void XDisplay::ClickLeft() {
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::TypeKey(const char* keysym) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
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
  XSendEvent(display_, w, False, NoEventMask, &event);
  XSync(display_, False);
}

void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
          // A reference that is never dropped: the library stays to the end.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    glutMainLoopEvent();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  glutMainLoopEvent();
  return done();
}

}  // namespace shell::gui_testing
