// quendo: the graphical front end of the Landrix suite.
#include "freeglut_backend.h"
#include "front_end.h"
#include "prep_preparation.h"
#include "run_preparation.h"

int main(int argc, char** argv) {
  static shell::FreeglutBackend freeglut;
  shell::UseBackend(freeglut);
  shell::UsePreparation(&prep::InstalledPreparation());
  shell::FrontEndMain(argc, argv);
}
