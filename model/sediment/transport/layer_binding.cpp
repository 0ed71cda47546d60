// The sediment module's view of the program's soil layer store. Statuses are not
// examined: a getter that fails gives its default value.
#include "layers.h"
#include "sedanal.h"

namespace landrix {

namespace {

constexpr int kDetachmentTracked = 3;
constexpr int kTopDetachment = 210;
constexpr int kLayerB1 = 202;
constexpr int kFlowB1 = 302;

// The value a getter gives, its status set aside.
template <class T, class Get>
T ValueOf(Get&& get) {
  T v{};
  int status = 0;
  get(v, status);
  return v;
}

class LayerStoreBinding final : public SedimentLayerAccess {
 public:
  bool DetachmentOn() const override {
    return ValueOf<bool>([](bool& v, int& s) { LayerGetMode(kDetachmentTracked, v, s); });
  }
  double TopLayerDetachment(int i, int j) const override {
    return ValueOf<double>([&](double& v, int& s) { LayerGetAtNode(kTopDetachment, i, j, v, s); });
  }
  void SedimentTerm(Grid<double>& Sed, support::DoubleHolder2D& Sim_Erosion, const Grid<std::int32_t>& Direct,
                    const Grid<std::int32_t>& Domain, const Window& window) const override {
    LayerSedimentTerm(Sed, Sim_Erosion, Direct, Domain, window);
  }
  double SurfaceLayerB1(int i, int j) const override {
    return ValueOf<double>([&](double& v, int& s) { LayerGetLayerDataR8(kLayerB1, i, j, 1, v, s); });
  }
  double FlowLayerB1(int i, int j) const override {
    return ValueOf<double>([&](double& v, int& s) { LayerGetAtNode(kFlowB1, i, j, v, s); });
  }
};

const LayerStoreBinding g_store_binding;

}  // namespace

const SedimentLayerAccess& LayerStoreAccess() { return g_store_binding; }

}  // namespace landrix
