// The layer module at program start, a small grid and a window, for the layer tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer_state.h"
#include "layers.h"
#include "model_parameters.h"
#include "model_test.h"

namespace landrix::testing {

class LayerTest : public testkit::ModelTest {
 protected:
  LayerTest() {
    ResetLayerModule();
    SelectLayerProfile(LayerProfile{});
    Program() = ProgramParameters{};
    params = DefaultParameters();
    params.r(pn::b1) = double(0.0002f);
    params.r(pn::m1) = double(0.5f);
    params.r(pn::n1) = double(1.0f);
    params.r(pn::b3) = double(1.5f);
    params.r(pn::m3) = double(0.25f);
    params.r(pn::dZ) = double(0.01f);
    params.r(pn::s0max) = double(0.7f);
    Z.allocate(1, 5, 1, 4);
    Z.fill(10.0);
  }
  ~LayerTest() override {
    ResetLayerModule();
    SelectLayerProfile(LayerProfile{});
    Program() = ProgramParameters{};
  }

  // LAYER_INIT and LAYER_INITSIZE over the window.
  void Build() {
    int status = -7;
    LAYER_INIT(status);
    ASSERT_EQ(status, 0);
    LAYER_INITSIZE(window.i1, window.i2, window.j1, window.j2, params, 0.0, status);
    ASSERT_EQ(status, 0);
  }
  static LayerStack& Stack(int i, int j) { return LayerState().Layers(i, j); }
  // A stack of layers with the given bases (top first) and b1 values.
  static void SetStack(int i, int j, std::initializer_list<std::pair<double, double>> baseAndB1) {
    LayerStack& s = Stack(i, j);
    s.clear();
    for (auto it = std::rbegin(baseAndB1); it != std::rend(baseAndB1); ++it) {
      LayerRecord r;
      LayerRecordInit(r);
      r[slot::z] = it->first;
      r[slot::b1] = it->second;
      s.push_back(r);
    }
  }
  // The bases of a node's layers, top first.
  static std::vector<double> Bases(int i, int j) {
    std::vector<double> z;
    for (int L = 1; L <= LayerCount(Stack(i, j)); ++L) z.push_back(LayerAt(Stack(i, j), L)[slot::z]);
    return z;
  }
  static double Get(int option, int i, int j, int layer) {
    double v = -1.0;
    int status = -1;
    LayerGetLayerDataR8(option, i, j, layer, v, status);
    EXPECT_EQ(status, 0) << option;
    return v;
  }
  bool Warned(const std::string& text) const { return ConsoleHas("  --- WARNING --- " + text); }
  bool Errored(const std::string& text) const { return ConsoleHas("  --- ERROR --- " + text); }

  ParameterBlock params;
  grid::Grid<double> Z;
  grid::Window window{2, 4, 2, 3};
};

}  // namespace landrix::testing
