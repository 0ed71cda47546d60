// The layer module under the 8.29 profile, on the layer tests' small grid and window.
#pragma once

#include "../../layers/tests/layer_fixture.h"
#include "early_layer_profile.h"
#include "early_layers.h"

namespace landrix::testing {

class EarlyLayerTest : public LayerTest {
 protected:
  EarlyLayerTest() { SelectLayerProfile(EarlyLayerProfile()); }

  static LayerRecord& Flow(int i, int j) { return LayerState().Flow(i, j); }
};

}  // namespace landrix::testing
