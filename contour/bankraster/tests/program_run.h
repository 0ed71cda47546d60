// Runs the built bankraster in a scratch folder with answers on standard input, and the
// files of the pipeline example: a 16 x 10 restart at 10 m and one bank at 12 m along y = 5.
#pragma once

#include <string>

#include "restart_read_support.h"
#include "run_program.h"

namespace bankraster_test {

using testkit::ProgramRun;

inline ProgramRun RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  return testkit::RunProgram(BANKRASTER_PROGRAM, dir, answers);
}

// Version 7.04, GridXY 1 at the origin, every node "0.001 0.5 0.001 10.0 1 5".
inline std::string ExampleRestart(double gridXY = 1.0, double east = 0.0) {
  namespace pn = landrix::pn;
  landrix::testing::Rst2Text t;
  t.header = " LANDRIX         7.04              ";
  t.params = landrix::testing::Rst2Text::Sized(landrix::DefaultParameters(), 16, 10);
  t.params.r(pn::GridXY) = gridXY;
  t.params.r(pn::East) = east;
  t.params.r(pn::North) = east;
  t.params.name(pn::Directions) = rio::fixed("out.dir", 80);
  t.nodes.assign(160, " 0.001 0.5 0.001 10.0 1 5");
  return t.Text();
}

inline std::string ExampleBanks() {
  return "CONTOUR        4\n"
         "       0.700       5.000    12.000\n"
         "       4.700       5.000    12.000\n"
         "       8.700       5.000    12.000\n"
         "      12.700       5.000    12.000\n";
}

inline const char* kExampleAnswers = "in.rst2\nbanks.thn\nout.dir\nout.dem\nout.dep.rst2\n";

}  // namespace bankraster_test
