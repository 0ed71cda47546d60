// RSU tables read back: one column into a grid, the column count, and every column.
#include "fuzz_session.h"
#include "rsu_input.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  const std::string name = fuzz::WriteInput("in.rsu", data, size);
  // Columns 1 and 3 are read into grids of 9 by 7 nodes for 8 by 6 intervals, with the sixth
  // argument true only for column 3.
  for (const int column : {1, 3}) {
    fuzz::StartProgram();
    fuzz::Run([&] {
      Grid<double> g;
      g.allocate(1, 9, 1, 7);
      ReadInRSUi(name, g, column, 8, 6, column == 3, false);
    });
  }
  fuzz::StartProgram();
  fuzz::Run([&] {
    int ncol = 0;
    OpenRSU(name, ncol);
  });
  fuzz::StartProgram();
  fuzz::Run([&] {
    // A file that cannot be opened ends this pass.
    std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(name);
    if (!src) return;
    rio::ListReader in(*src);
    int nx = 0, ny = 0, ncol = 0;
    std::string headers;
    if (ReadRSUSizes(in, nx, ny, ncol) != rio::Status::Ok || in.read_line(headers) != rio::Status::Ok) return;
    // Sizes outside 1..9, 1..7 and 1..12 are rejected. These are the bounds of the holder
    // allocated below, so ReadRSUAll is never given a table larger than its storage.
    if (nx < 1 || ny < 1 || ncol < 1 || nx > 9 || ny > 7 || ncol > 12) return;
    support::DoubleHolder3D all;
    int status = 0;
    support::AllocateHolder(all, 1, 9, 1, 7, 1, 12, status);
    ReadRSUAll(in, all, nx, ny, ncol, false, true);
  });
  return 0;
}
