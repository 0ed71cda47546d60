// A GUI backend without a window system: windows get ids 1, 2, 3, ... as in GLUT, text is
// measured with freeglut's Helvetica-12 widths, drawing is kept per window as shapes, the
// console is captured, and events are delivered by the test as GLUT would deliver them.
// Calls on windows that do not exist are counted as faults.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gui_backend.h"

namespace shell {

class RecordingBackend : public GuiBackend {
 public:
  // EndProgram throws this.
  struct ProgramEnded {
    int status;
  };

  struct Colour {
    float r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
  };
  // One drawn item: a filled rectangle (x1, y1)-(x2, y2), a point (x1, y1), a line, or a
  // bitmap text starting at the raster position (x1, y1).
  struct Shape {
    enum class Kind { Rect, Point, Line, Text };
    Kind kind;
    Colour colour;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
  };

  struct Window {
    int id = 0;
    int parent = 0;   // 0 for a top-level window
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    bool alive = true;
    bool redisplay = false;   // a redraw was requested and not yet delivered
    int cursor = 0;
    unsigned displayMode = 0;
    float clear[4] = {0, 0, 0, 0};
    int menu = 0;   // menu attached to the left button
    DisplayCallback display = nullptr;
    ReshapeCallback reshape = nullptr;
    KeyboardCallback keyboard = nullptr;
    SpecialCallback special = nullptr;
    MouseCallback mouse = nullptr;
    EntryCallback entry = nullptr;
    CloseCallback close = nullptr;
    std::vector<Shape> frame;   // what the window drew since its last clear
  };

  struct Menu {
    MenuCallback callback = nullptr;
    std::vector<std::pair<std::string, int>> entries;   // a submenu has its menu id negated
  };

  // ---- inspection
  const Window& window(int id) const;
  bool alive(int id) const;
  std::vector<int> LiveWindows() const;
  const Menu& menu(int id) const;
  int faults() const { return faults_; }
  const std::vector<std::string>& console() const { return console_; }
  // Window creation and destruction, menus: "CreateWindow 1 <title>", "CreateSubWindow 2 in 1",
  // "DestroyWindow 2", "CreateMenu 1", ...
  const std::vector<std::string>& log() const { return log_; }
  // Texts drawn in a window's current frame, and its shapes of one kind and colour.
  std::vector<std::string> Texts(int id) const;
  std::vector<Shape> Shapes(int id, Shape::Kind kind, Colour colour) const;

  // ---- events, delivered with the window current as GLUT does
  void Display(int id);
  // Delivers every pending redraw, in window order, until none is left.
  void DisplayPending();
  void Reshape(int id);
  void Key(int id, unsigned char key);
  void Special(int id, int key);
  void Mouse(int id, int button, int state, int x, int y);
  // Left button pressed and released at (x, y).
  void Click(int id, int x = 1, int y = 1);
  void Entry(int id, int state);
  // The window manager closes a top-level window: its subwindows go, its close callback
  // runs, then it goes.
  void CloseByWindowManager(int id);
  void ChooseMenuEntry(int menu, int value);
  // The screen's size (none known until set).
  void SetScreen(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  // ---- GuiBackend
  void Init(int& argc, char** argv) override;
  void MainLoop() override {}
  void ConsoleLine(std::string_view record) override { console_.emplace_back(record); }
  [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }
  void InitDisplayMode(unsigned mode) override { displayMode_ = mode; }
  void InitWindowSize(int width, int height) override;
  void InitWindowPosition(int x, int y) override;
  int CreateWindow(std::string_view title) override;
  int CreateSubWindow(int parent, int x, int y, int width, int height) override;
  void DestroyWindow(int id) override;
  int GetWindow() override { return current_; }
  void SetWindow(int id) override;
  int ScreenWidth() override { return screenWidth_; }
  int ScreenHeight() override { return screenHeight_; }
  int WindowWidth() override;
  int WindowHeight() override;
  void PostRedisplay() override;
  void SwapBuffers() override {}
  void SetCursor(int shape) override;
  void DisplayFunc(DisplayCallback f) override;
  void ReshapeFunc(ReshapeCallback f) override;
  void KeyboardFunc(KeyboardCallback f) override;
  void SpecialFunc(SpecialCallback f) override;
  void MouseFunc(MouseCallback f) override;
  void EntryFunc(EntryCallback f) override;
  void CloseFunc(CloseCallback f) override;
  int CreateMenu(MenuCallback f) override;
  void AddMenuEntry(std::string_view label, int value) override;
  void AddSubMenu(std::string_view label, int menu) override;
  void AttachMenu(int button) override;
  void SetMenu(int menu) override;
  void DetachMenu(int button) override;
  int BitmapWidth(unsigned char c) override;
  void BitmapCharacter(unsigned char c) override;
  void ClearColor(float r, float g, float b, float a) override;
  void Clear() override;
  void Color3f(float r, float g, float b) override { colour_ = {r, g, b}; }
  void RasterPos2f(float x, float y) override;
  void RasterPos2i(int x, int y) override { RasterPos2f(static_cast<float>(x), static_cast<float>(y)); }
  void Viewport(int, int, int, int) override {}
  void SetMatrixMode(MatrixMode) override {}
  void LoadIdentity() override {}
  void Ortho2D(double, double, double, double) override {}
  void Scalef(float, float, float) override {}
  void Translatef(float, float, float) override {}
  void Begin(Primitive p) override;
  void Vertex2f(float x, float y) override;
  void End() override { inBegin_ = false; }
  void Rectf(float x1, float y1, float x2, float y2) override;
  void Flush() override {}

 private:
  Window* Live(int id);   // counts a fault when the window does not exist
  Window* Current();
  int NewWindow(int parent, int x, int y, int width, int height);
  // Sets a member of the current window.
  template <class T>
  void SetMember(T Window::*member, T value) {
    if (Window* w = Current()) w->*member = value;
  }
  void Draw(Shape shape);
  void Kill(int id);
  template <class F>
  void Deliver(int id, F&& call);

  std::map<int, Window> windows_;
  std::map<int, Menu> menus_;
  std::vector<std::string> console_;
  std::vector<std::string> log_;
  int current_ = 0;
  int currentMenu_ = 0;
  int faults_ = 0;
  unsigned displayMode_ = 0;
  int nextX_ = -1, nextY_ = -1, nextWidth_ = 300, nextHeight_ = 300;
  int screenWidth_ = 0, screenHeight_ = 0;
  Colour colour_{1, 1, 1};
  Colour rasterColour_{1, 1, 1};
  float rasterX_ = 0, rasterY_ = 0;
  bool textOpen_ = false;
  bool inBegin_ = false;
  Primitive primitive_ = Primitive::Points;
  std::vector<float> vertices_;
};

}  // namespace shell
