// quendo: the graphical front end of the Landrix suite.
#include "freeglut_backend.h"
#include "front_end.h"

int main(int argc, char** argv) {
  static shell::FreeglutBackend freeglut;
  shell::UseBackend(freeglut);
  shell::FrontEndMain(argc, argv);
}
