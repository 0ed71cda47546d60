// Common ground for the tests of the further direction methods and the restricted
// directions: the model test kit with a direction state and a parameter block.
#pragma once

#include <filesystem>

#include "dir_surface.h"
#include "diranal.h"
#include "model_parameters.h"
#include "model_test.h"

namespace landrix::testing {

namespace fs = std::filesystem;
using testkit::Occurrences;

class MethodTest : public testkit::ModelTest {
 protected:
  DirectionModuleState state;
  ParameterBlock params;
};

inline constexpr double kDiag = double(0.707f);

// A method test over one surface with YHold 0.25. RunMethod hands the surface's input and
// a fresh output to a method and returns the output.
class SurfaceTest : public MethodTest {
 protected:
  SurfaceTest(int nx, int ny) : s(nx, ny) { params.r(pn::YHold) = 0.25; }

  template <class Method>
  DirectionOutput RunMethod(Method&& method) {
    DirectionOutput out = s.output();
    method(s.input(), out);
    return out;
  }

  Surface s;
};

// The single visited node (3, 3) of a 5 x 5 surface with every node active; (3, 3) lies
// at 10, every other node at 20.
class CentreNodeTest : public SurfaceTest {
 protected:
  CentreNodeTest() : SurfaceTest(5, 5) {
    s.Domain.fill(-1);
    s.w = {3, 3, 3, 3};
    s.Z.fill(20.0);
    s.Z(3, 3) = 10.0;
  }
};

}  // namespace landrix::testing
