// Everything the front end asks of GLUT and GL, and of the console it runs in, behind one
// interface: the program uses freeglut, tests use a recording double without X.
//
// Codes and callback arguments are GLUT's own values, passed through unchanged.
#pragma once

#include <string_view>

namespace shell {

// GLUT codes the front end uses (the same numbers as in GLUT's headers).
inline constexpr unsigned kDisplayRgb = 0;
inline constexpr unsigned kDisplayDouble = 2;
inline constexpr int kLeftButton = 0;
inline constexpr int kButtonDown = 0;
inline constexpr int kButtonUp = 1;
inline constexpr int kKeyLeft = 100;
inline constexpr int kKeyRight = 102;
inline constexpr int kKeyHome = 106;
inline constexpr int kKeyEnd = 107;
inline constexpr int kPointerLeft = 0;
inline constexpr int kPointerEntered = 1;
inline constexpr int kCursorText = 8;

using DisplayCallback = void (*)();
using ReshapeCallback = void (*)(int width, int height);
using KeyboardCallback = void (*)(unsigned char key, int x, int y);
using SpecialCallback = void (*)(int key, int x, int y);
using MouseCallback = void (*)(int button, int state, int x, int y);
using EntryCallback = void (*)(int state);
using CloseCallback = void (*)();
using MenuCallback = void (*)(int value);

enum class MatrixMode { Projection, ModelView };
enum class Primitive { Points, Lines };

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;

  // Program and console.
  virtual void Init(int& argc, char** argv) = 0;
  virtual void MainLoop() = 0;
  // One console record; the line end is added.
  virtual void ConsoleLine(std::string_view record) = 0;
  // Ends the program with the status after flushing the console.
  [[noreturn]] virtual void EndProgram(int status) = 0;

  // Windows. Ids are GLUT's, never 0 or negative; the new window becomes current.
  virtual void InitDisplayMode(unsigned mode) = 0;
  virtual void InitWindowSize(int width, int height) = 0;
  virtual void InitWindowPosition(int x, int y) = 0;
  virtual int CreateWindow(std::string_view title) = 0;
  virtual int CreateSubWindow(int parent, int x, int y, int width, int height) = 0;
  // Destroys the window and its subwindows; their close callbacks do not run.
  virtual void DestroyWindow(int window) = 0;
  virtual int GetWindow() = 0;
  virtual void SetWindow(int window) = 0;
  // The screen's size in pixels; 0 when it is not known.
  virtual int ScreenWidth() { return 0; }
  virtual int ScreenHeight() { return 0; }
  virtual int WindowWidth() = 0;    // of the current window
  virtual int WindowHeight() = 0;
  virtual void PostRedisplay() = 0;
  virtual void SwapBuffers() = 0;
  virtual void SetCursor(int shape) = 0;

  // Callbacks of the current window. The close callback runs when the window manager
  // closes the window; the window and its subwindows are gone afterwards.
  virtual void DisplayFunc(DisplayCallback f) = 0;
  virtual void ReshapeFunc(ReshapeCallback f) = 0;
  virtual void KeyboardFunc(KeyboardCallback f) = 0;
  virtual void SpecialFunc(SpecialCallback f) = 0;
  virtual void MouseFunc(MouseCallback f) = 0;
  virtual void EntryFunc(EntryCallback f) = 0;
  virtual void CloseFunc(CloseCallback f) = 0;

  // Pop-up menus: a new menu becomes current; entries go to the current menu, which
  // AttachMenu attaches to a mouse button of the current window.
  virtual int CreateMenu(MenuCallback f) = 0;
  virtual void AddMenuEntry(std::string_view label, int value) = 0;
  virtual void AddSubMenu(std::string_view label, int menu) = 0;
  virtual void AttachMenu(int button) = 0;
  // Makes a menu current; takes the current window's menu off a mouse button.
  virtual void SetMenu(int menu) = 0;
  virtual void DetachMenu(int button) = 0;

  // 12-point Helvetica bitmap text.
  virtual int BitmapWidth(unsigned char c) = 0;
  virtual void BitmapCharacter(unsigned char c) = 0;

  // GL drawing in the current window.
  virtual void ClearColor(float r, float g, float b, float a) = 0;
  virtual void Clear() = 0;   // the colour buffer
  virtual void Color3f(float r, float g, float b) = 0;
  virtual void RasterPos2f(float x, float y) = 0;
  virtual void RasterPos2i(int x, int y) = 0;
  virtual void Viewport(int x, int y, int width, int height) = 0;
  virtual void SetMatrixMode(MatrixMode mode) = 0;
  virtual void LoadIdentity() = 0;
  virtual void Ortho2D(double left, double right, double bottom, double top) = 0;
  virtual void Scalef(float x, float y, float z) = 0;
  virtual void Translatef(float x, float y, float z) = 0;
  virtual void Begin(Primitive p) = 0;
  virtual void Vertex2f(float x, float y) = 0;
  virtual void End() = 0;
  virtual void Rectf(float x1, float y1, float x2, float y2) = 0;   // filled
  virtual void Flush() = 0;
};

// The backend the front end draws with; set once at start-up (tests set their own).
void UseBackend(GuiBackend& backend);
GuiBackend& Gui();

}  // namespace shell
