/*
 * Implements the GUI backend by passing each call on to freeglut, GLU or OpenGL, and writes
 * console records to standard output. The interface's own constants are checked against GLUT's at
 * build time, so mode, button, key and cursor values go through untranslated. Labels and titles
 * come as string_views and are copied into terminated strings before GLUT sees them. DeliverEvents
 * runs one pass of GLUT's event loop and then sleeps, so a modal dialog can wait by calling it
 * repeatedly inside a callback of MainLoop.
 */
#include "freeglut_backend.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "recordio.h"

namespace shell {

// A mismatch here stops the build instead of silently picking a wrong display mode, button, key or
// cursor.
static_assert(kDisplayRgb == GLUT_RGB && kDisplayDouble == GLUT_DOUBLE);
static_assert(kLeftButton == GLUT_LEFT_BUTTON && kButtonDown == GLUT_DOWN && kButtonUp == GLUT_UP);
static_assert(kKeyLeft == GLUT_KEY_LEFT && kKeyRight == GLUT_KEY_RIGHT && kKeyHome == GLUT_KEY_HOME &&
              kKeyEnd == GLUT_KEY_END);
static_assert(kPointerLeft == GLUT_LEFT && kPointerEntered == GLUT_ENTERED);
static_assert(kCursorText == GLUT_CURSOR_TEXT);

namespace {
// GLUT takes C strings.
std::string Terminated(std::string_view text) { return std::string(text); }
}  // namespace

void FreeglutBackend::Init(int& argc, char** argv) {
  // glutInit takes argc by address and may strip the options it recognises, which is why the count
  // is taken by reference.
  glutInit(&argc, argv);
  // By default freeglut ends the whole program when the window manager closes any window;
  // continuing lets the close callback decide instead.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
}

void FreeglutBackend::MainLoop() { glutMainLoop(); }

void FreeglutBackend::DeliverEvents() {
  // One non-blocking pass over the pending events; the 10 ms pause keeps a wait loop that calls
  // this again and again from holding a processor core busy.
  glutMainLoopEvent();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void FreeglutBackend::ConsoleLine(std::string_view record) {
  // Written by size, so the record needs no terminator; each record becomes one line.
  std::fwrite(record.data(), 1, record.size(), stdout);
  std::fputc('\n', stdout);
  rio::flush_console();
}

void FreeglutBackend::EndProgram(int status) {
  // The console flush runs first because std::exit does not return.
  rio::flush_console();
  std::exit(status);
}

void FreeglutBackend::InitDisplayMode(unsigned mode) { glutInitDisplayMode(mode); }
void FreeglutBackend::InitWindowSize(int width, int height) { glutInitWindowSize(width, height); }
void FreeglutBackend::InitWindowPosition(int x, int y) { glutInitWindowPosition(x, y); }
int FreeglutBackend::CreateWindow(std::string_view title) { return glutCreateWindow(Terminated(title).c_str()); }
int FreeglutBackend::CreateSubWindow(int parent, int x, int y, int width, int height) {
  return glutCreateSubWindow(parent, x, y, width, height);
}

void FreeglutBackend::DestroyWindow(int window) {
  // Our own destruction is no close by the window manager.
  const int was = glutGetWindow();
  // glutCloseFunc acts on the current window, so the window to destroy is made current before its
  // close callback is cleared.
  glutSetWindow(window);
  glutCloseFunc(nullptr);
  // The earlier current window comes back only when there was one (id 0 means none) and it is not
  // the window about to vanish.
  if (was != 0 && was != window) glutSetWindow(was);
  glutDestroyWindow(window);
}

int FreeglutBackend::GetWindow() { return glutGetWindow(); }
void FreeglutBackend::SetWindow(int window) { glutSetWindow(window); }
int FreeglutBackend::ScreenWidth() { return glutGet(GLUT_SCREEN_WIDTH); }
int FreeglutBackend::ScreenHeight() { return glutGet(GLUT_SCREEN_HEIGHT); }
int FreeglutBackend::WindowWidth() { return glutGet(GLUT_WINDOW_WIDTH); }
int FreeglutBackend::WindowHeight() { return glutGet(GLUT_WINDOW_HEIGHT); }
void FreeglutBackend::PostRedisplay() { glutPostRedisplay(); }
void FreeglutBackend::SwapBuffers() { glutSwapBuffers(); }
void FreeglutBackend::SetCursor(int shape) { glutSetCursor(shape); }

void FreeglutBackend::DisplayFunc(DisplayCallback f) { glutDisplayFunc(f); }
void FreeglutBackend::ReshapeFunc(ReshapeCallback f) { glutReshapeFunc(f); }
void FreeglutBackend::KeyboardFunc(KeyboardCallback f) { glutKeyboardFunc(f); }
void FreeglutBackend::SpecialFunc(SpecialCallback f) { glutSpecialFunc(f); }
void FreeglutBackend::MouseFunc(MouseCallback f) { glutMouseFunc(f); }
void FreeglutBackend::EntryFunc(EntryCallback f) { glutEntryFunc(f); }
void FreeglutBackend::CloseFunc(CloseCallback f) { glutCloseFunc(f); }

int FreeglutBackend::CreateMenu(MenuCallback f) { return glutCreateMenu(f); }
void FreeglutBackend::AddMenuEntry(std::string_view label, int value) {
  glutAddMenuEntry(Terminated(label).c_str(), value);
}
void FreeglutBackend::AddSubMenu(std::string_view label, int menu) { glutAddSubMenu(Terminated(label).c_str(), menu); }
void FreeglutBackend::AttachMenu(int button) { glutAttachMenu(button); }
void FreeglutBackend::SetMenu(int menu) { glutSetMenu(menu); }
void FreeglutBackend::DetachMenu(int button) { glutDetachMenu(button); }

// Measuring and drawing use the same font, so widths from GlyphsWidth match what BitmapCharacter
// draws.
int FreeglutBackend::BitmapWidth(unsigned char c) { return glutBitmapWidth(GLUT_BITMAP_HELVETICA_12, c); }
void FreeglutBackend::BitmapCharacter(unsigned char c) { glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, c); }

void FreeglutBackend::ClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void FreeglutBackend::Clear() { glClear(GL_COLOR_BUFFER_BIT); }
void FreeglutBackend::Color3f(float r, float g, float b) { glColor3f(r, g, b); }
void FreeglutBackend::RasterPos2f(float x, float y) { glRasterPos2f(x, y); }
void FreeglutBackend::RasterPos2i(int x, int y) { glRasterPos2i(x, y); }
void FreeglutBackend::Viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void FreeglutBackend::SetMatrixMode(MatrixMode mode) {
  // Any mode other than Projection selects the modelview matrix.
  glMatrixMode(mode == MatrixMode::Projection ? GL_PROJECTION : GL_MODELVIEW);
}
void FreeglutBackend::LoadIdentity() { glLoadIdentity(); }
void FreeglutBackend::Ortho2D(double left, double right, double bottom, double top) {
  gluOrtho2D(left, right, bottom, top);
}
void FreeglutBackend::Scalef(float x, float y, float z) { glScalef(x, y, z); }
void FreeglutBackend::Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
// Any primitive other than Points draws lines, two vertices per segment.
void FreeglutBackend::Begin(Primitive p) { glBegin(p == Primitive::Points ? GL_POINTS : GL_LINES); }
void FreeglutBackend::Vertex2f(float x, float y) { glVertex2f(x, y); }
void FreeglutBackend::End() { glEnd(); }
void FreeglutBackend::Rectf(float x1, float y1, float x2, float y2) { glRectf(x1, y1, x2, y2); }
void FreeglutBackend::Flush() { glFlush(); }

}  // namespace shell
