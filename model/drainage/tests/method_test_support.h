// Common ground for the tests of the further direction methods and the restricted
// directions: program-start support state, captured console, a private folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "console.h"
#include "dir_surface.h"
#include "diranal.h"
#include "messages.h"
#include "model_parameters.h"
#include "support_state.h"

namespace landrix::testing {

namespace fs = std::filesystem;

class MethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::ResetSupportState();
    support::CaptureConsole(&console);
    support::SetConsoleInput("\n");
    static std::atomic<int> serial{0};
    dir = fs::temp_directory_path() / ("d3-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir);
  }

  void TearDown() override {
    support::ResetSupportState();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs a body that must end the program and returns the exit status (-1 when it returns).
  template <class F>
  static int ExitStatus(F&& body) {
    try {
      body();
    } catch (const support::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

  std::string console;
  fs::path dir;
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
