// Runs the built streamweb in a scratch folder with answers on standard input, and writes
// its inputs: a raw header and a raster given by rows (north first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recordio.h"
#include "run_program.h"

namespace streamweb_test {

using testkit::ProgramRun;

inline ProgramRun RunStreamweb(const testkit::ScratchDir& dir, const std::string& answers) {
  return testkit::RunProgram(STREAMWEB_PROGRAM, dir, answers);
}

inline std::string Answers(const std::string& raster = "in.dem", const std::string& raw = "in.raw",
                           const std::string& network = "out.raw") {
  return raster + "\n" + raw + "\n" + network + "\n";
}

// "par x=0.,<nx-1>. y=0.,<ny-1>.", "line" with nx and ny (4X,2I6) and "newgrid".
inline std::string RawHeader(int nx, int ny) {
  return "par x=0.," + std::to_string(nx - 1) + ". y=0.," + std::to_string(ny - 1) + ".\nline" + rio::I(nx, 6) +
         rio::I(ny, 6) + "\nnewgrid\n";
}

inline std::string RasterText(const std::vector<std::vector<int>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (int v : row) text += rio::I(v, 8);
    text += "\n";
  }
  return text;
}

// The records of a scratch file of nx values per row.
template <class T>
std::vector<std::vector<int>> ScratchRows(const std::string& path, int nx) {
  const std::string bytes = testkit::ReadFile(path);
  const std::span<const std::uint8_t> b(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::vector<std::vector<int>> rows;
  const std::size_t record = static_cast<std::size_t>(nx) * sizeof(T);
  for (std::size_t at = 0; at + record <= b.size(); at += record) {
    rows.emplace_back();
    for (std::size_t k = 0; k < static_cast<std::size_t>(nx); ++k)
      rows.back().push_back(sizeof(T) == 2 ? rio::get_i16le(b, at + 2 * k) : rio::get_i32le(b, at + 4 * k));
  }
  return rows;
}

}  // namespace streamweb_test
