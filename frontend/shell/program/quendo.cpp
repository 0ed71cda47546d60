// quendo: the graphical front end of the Landrix suite.
#include <cstring>
#include <filesystem>

#include "file_dialog.h"
#include "file_window.h"
#include "freeglut_backend.h"
#include "front_end.h"
#include "front_end_state.h"
#include "prep_preparation.h"
#include "run_preparation.h"
#include "recordio.h"

namespace {

// "--console-chooser" (for runs from a terminal script) asks for files on the console
// instead of in the file dialog window; it is taken out before GLUT reads the arguments.
bool TakeConsoleOption(int& argc, char** argv) {
  bool found = false;
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--console-chooser") == 0) {
      found = true;
      continue;
    }
    argv[kept++] = argv[k];
  }
  argv[kept] = nullptr;
  argc = kept;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  rio::install_program_signals();
  static shell::FreeglutBackend freeglut;
  shell::UseBackend(freeglut);
  static shell::WindowChooser window(std::filesystem::current_path(), [] { freeglut.DeliverEvents(); });
  if (!TakeConsoleOption(argc, argv)) shell::UseFileChooser(&window);
  shell::UsePreparation(&prep::InstalledPreparation());
  shell::FrontEndMain(argc, argv);
  return shell::QuitStatus();
}
