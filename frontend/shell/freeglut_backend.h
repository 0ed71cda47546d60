// The program's GUI backend: freeglut, OpenGL and standard output.
#pragma once

#include "gui_backend.h"

namespace shell {

class FreeglutBackend : public GuiBackend {
 public:
  // Initialises GLUT; a window closed by the window manager then runs its close callback
  // instead of ending the program.
  void Init(int& argc, char** argv) override;
  void MainLoop() override;
  // Delivers the events that came in, then gives the processor back for a moment: the wait
  // of a modal dialog, which runs inside a callback of the main loop.
  void DeliverEvents();
  void ConsoleLine(std::string_view record) override;
  [[noreturn]] void EndProgram(int status) override;
  void InitDisplayMode(unsigned mode) override;
  void InitWindowSize(int width, int height) override;
  void InitWindowPosition(int x, int y) override;
  int CreateWindow(std::string_view title) override;
  int CreateSubWindow(int parent, int x, int y, int width, int height) override;
  void DestroyWindow(int window) override;
  int GetWindow() override;
  void SetWindow(int window) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  int WindowWidth() override;
  int WindowHeight() override;
  void PostRedisplay() override;
  void SwapBuffers() override;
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
  void Color3f(float r, float g, float b) override;
  void RasterPos2f(float x, float y) override;
  void RasterPos2i(int x, int y) override;
  void Viewport(int x, int y, int width, int height) override;
  void SetMatrixMode(MatrixMode mode) override;
  void LoadIdentity() override;
  void Ortho2D(double left, double right, double bottom, double top) override;
  void Scalef(float x, float y, float z) override;
  void Translatef(float x, float y, float z) override;
  void Begin(Primitive p) override;
  void Vertex2f(float x, float y) override;
  void End() override;
  void Rectf(float x1, float y1, float x2, float y2) override;
  void Flush() override;
};

}  // namespace shell
