// The regional model files (ERODIBILITY, EROSION, CHANNEL and RUNOFF sections) and the
// erosion model file of the depth-reduced erodibility.
#include "erosion_file.h"
#include "fuzz_session.h"
#include "region_model_readers.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  fuzz::WriteNamedFiles();
  const std::string name = fuzz::WriteInput("in.mdl", data, size);
  // The one file is read in five passes: four regional section readers, then the erosion depth
  // coefficients. Each pass restarts the program and replaces the reader object, so no state
  // carries over from one pass to the next.
  for (int reader = 0; reader < 5; ++reader) {
    fuzz::StartProgram();
    RegionReaders() = RegionModelFileReader();
    fuzz::Run([&] {
      fuzz::SmallModel m;
      // The erosion, runoff and channel file fields all name the input, so the file is found
      // whichever field a reader consults.
      for (const int file : {pn::Erosion, pn::Runoff, pn::Channel}) m.p.name(file) = fuzz::FileField(name);
      bool absolute = false;
      RegionModelFileReader& r = RegionReaders();
      switch (reader) {
        case 0: r.InputRegionErodibility(m.g.Erode_m1, absolute, m.w, m.p); break;
        case 1: r.InputRegionErosion(m.g.Erode_m1, m.g.Erode_n1, m.g.CIF, absolute, m.w, m.p); break;
        case 2: r.InputRegionChannel(m.g.Erode_m1, m.g.Erode_n1, m.g.CIF, absolute, m.w, m.p); break;
        case 3: r.InputRegionRunoff(m.g.Erode_m1, m.g.Erode_n1, absolute, m.w, m.p); break;
        // Reader 4 takes the file name directly, not through the parameter block.
        default: {
          double c1 = 0.0, c2 = 0.0;
          ReadErosionDepthCoefficients(name, c1, c2);
        }
      }
    });
  }
  return 0;
}
