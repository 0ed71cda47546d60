// cadharvest: spot heights from DXF drawings and XYZ files inside a window, answers on
// standard input.
#include <cstdio>
#include <exception>

#include "extractor_main.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  const auto answers = rio::LineSource::from_stdin();
  cadharvest::Console console(stdout);
  int status = cadharvest::kFailureStatus;
  try {
    status = cadharvest::MAIN(*answers, console);
  } catch (const std::exception& e) {   // out of memory, above all
    console.line(rio::FreeRecord().text(" -- ERROR -- ").text(e.what()).str());
  }
  rio::flush_console();
  return status;
}
