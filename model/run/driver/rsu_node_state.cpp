/*
 * Adapts the soil-layer and sediment getters to the RsuNodeState interface that the RSU output
 * reads. Each method fills a local from the getter and returns it. The getter's status is dropped,
 * except in SedimentFlux, which reports success only when the status is 0. ModelNodeState hands
 * out one function-local static instance, built on its first call.
 */
#include "rsu_node_state.h"

#include "layers.h"
#include "sedanal_get.h"

namespace landrix {

namespace {

class ModelState final : public RsuNodeState {
 public:
  bool LayerModeOn() const override { return landrix::LayerModeOn(); }
  int LayerCount(int i, int j) const override {
    std::int32_t count = 0;
    int status = 0;
    LayerGetLayerCount(100, i, j, count, status);
    return count;
  }
  double LayerData(int option, int i, int j, int k) const override {
    double v = 0.0;
    int status = 0;
    LayerGetLayerDataR8(option, i, j, k, v, status);
    return v;
  }
  double AtNode(int option, int i, int j) const override {
    double v = 0.0;
    int status = 0;
    LayerGetAtNode(option, i, j, v, status);
    return v;
  }
  int NumberTracers() const override {
    std::int32_t n = 0;
    int status = 0;
    LayerGetNumberTracers(4, n, status);
    return n;
  }
  bool SedimentFlux(int code, int i, int j, double& value) const override {
    int status = 0;
    SedAnalysisInquiry(code, i, j, value, status);
    return status == 0;
  }
};

}  // namespace

const RsuNodeState& ModelNodeState() {
  // ModelState has no fields, so this one shared instance serves every caller.
  static const ModelState state;
  return state;
}

}  // namespace landrix
