// Runoff grid files and inflow files (header "LANDRIX RUNOFF").
#include "fuzz_session.h"
#include "inflow_file.h"
#include "runoff_model.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.run", data, size);
  fuzz::StartProgram();
  // The runoff module's state is reset before the rainfall series is read into the discharge grid
  // of the 8 by 6 model.
  RunoffModule() = RunoffModuleState();
  fuzz::Run([&] {
    fuzz::SmallModel m;
    RainfallSeriesReader(name, m.g.Discharge, 8, 6, m.w);
  });
  // The same file is then read as an inflow file, once for mode 2 and once for mode 22.
  for (const std::int32_t mode : {2, 22}) {
    fuzz::StartProgram();
    fuzz::Run([&] {
      InflowList inflow;
      ReadInflowFile(name, mode, 9, 7, inflow);
    });
  }
  return 0;
}
