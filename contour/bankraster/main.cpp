// bankraster: contour banks burnt into a restart grid, answers on standard input.
#include <cstdio>
#include <exception>

#include "bankraster.h"
#include "messages.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  const auto answers = rio::LineSource::from_stdin();
  bankraster::Console con(*answers, stdout);
  return support::RunProgram([&] {
    try {
      bankraster::RasteriseContourBanks(con);
    } catch (const std::exception& e) {   // out of memory, above all
      con.fail(rio::FreeRecord().text(" -- ERROR -- ").text(e.what()));
    }
  });
}
