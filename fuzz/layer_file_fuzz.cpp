// The LAYER model file, over the grid of 8 by 6 with the region file it may name.
#include "fuzz_session.h"
#include "layer_state.h"
#include "layer_profile.h"
#include "layers.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  fuzz::WriteNamedFiles();
  const std::string name = fuzz::WriteInput("in.lay", data, size);
  fuzz::StartProgram();
  ResetLayerModule();
  SelectLayerProfile(LayerProfile{});
  fuzz::Run([&] {
    fuzz::SmallModel m;
    m.p.name(pn::Layers) = fuzz::FileField(name);
    int status = 0;
    LAYER_INIT(status);
    LayerStartRun();
    LayerSetMode(2, true, status);
    LayerModelFileReader(m.p, m.g.Z, m.w);
  });
  return 0;
}
