// The model test kit with the file layer's records at program start, for the tests of the
// grid, raw, boundary, region, RSU and restart files.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "io_errors.h"
#include "logs.h"
#include "message_state.h"
#include "model_parameters.h"
#include "model_state.h"
#include "model_test.h"

namespace landrix::testing {

using testkit::ReadFile;
using testkit::ReadLines;
using testkit::WriteFile;

class FileTest : public testkit::ModelTest {
 protected:
  explicit FileTest(std::string input = "\n") : ModelTest(std::move(input)) { ResetFileState(); }
  ~FileTest() override { ResetFileState(); }

  // The text of the last error line on the console, without its tag ("" when there is none).
  std::string ErrorText() const {
    const std::string tag = "  --- ERROR --- ";
    const std::size_t at = console.rfind(tag);
    if (at == std::string::npos) return "";
    const std::size_t from = at + tag.size();
    return console.substr(from, console.find('\n', from) - from);
  }

  // A console text of a path that goes on, as the error that ends the run says it: without
  // its leading blanks and its own marks ("-- ", "--- FATAL ERROR --- ").
  static std::string Ended(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    for (std::string_view mark : {"--- FATAL ERROR --- ", "-- "})
      if (text.starts_with(mark)) text.remove_prefix(mark.size());
    return std::string(text);
  }

  // read must end the run with the one error text, said as the model's errors are: tagged
  // on the console, once in the error log, status 1.
  void ExpectFileError(const std::function<void()>& read, const std::string& text) {
    console.clear();
    support::ResetMessageState();
    support::ErrorFileControl(0, Path("errors.txt"));
    int status = 0;
    try {
      read();
    } catch (const support::ProgramExit& e) {
      status = e.status;
    }
    EXPECT_EQ(status, 1);
    const std::string line = "  --- ERROR --- " + text;
    EXPECT_TRUE(ConsoleHas(line)) << "wanted [" << line << "]\n" << console;
    EXPECT_EQ(testkit::Occurrences(console, "ERROR"), 2) << console;   // the error and the closing notice
    EXPECT_EQ(testkit::Occurrences(ReadFile(Path("errors.txt")), line + "\n"), 1);
  }

 private:
  static void ResetFileState() {
    ResetIOErrorState();
    Program() = ProgramParameters{};
  }
};

// Model grids for kx by ky nodes, allocated (kx+1) by (ky+1) and zero.
inline ModelGrids MakeGrids(int kx, int ky) {
  ModelGrids g;
  g.nx = kx + 1;
  g.ny = ky + 1;
  for (auto* d : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth, &g.Sed})
    d->allocate(1, g.nx, 1, g.ny);
  for (auto* n : {&g.Direct, &g.Region, &g.Domain}) n->allocate(1, g.nx, 1, g.ny);
  return g;
}

}  // namespace landrix::testing
