// The uplift model file: its UPLIFT section (with region files and RSU factor tables) and
// its AGGRADATION section.
#include "fuzz_session.h"
#include "uplift_model.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  fuzz::WriteNamedFiles();
  const std::string name = fuzz::WriteInput("in.upl", data, size);
  fuzz::StartProgram();
  UpliftModule() = UpliftModuleState();
  fuzz::Run([&] {
    fuzz::SmallModel m;
    Grid<double> uplift;
    uplift.allocate(1, 9, 1, 7);
    double t1 = 0.0, t2 = 0.0;
    std::int32_t command = 0;
    LANDRIX_InputRegionUplift(name, uplift, 9, 7, m.w, m.p, t1, t2, command);
  });
  fuzz::StartProgram();
  UpliftModule() = UpliftModuleState();
  fuzz::Run([&] {
    fuzz::SmallModel m;
    AggradationList list;
    list.Allocate(9);
    InputRegionAggradation(name, 9, 7, m.w, m.p, list);
  });
  return 0;
}
