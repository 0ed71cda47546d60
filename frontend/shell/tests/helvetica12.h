// Glyph widths of GLUT's 12-point Helvetica bitmap font as freeglut ships it, for drawing
// without a window system.
#pragma once

namespace shell {

int Helvetica12Width(unsigned char c);

}  // namespace shell
