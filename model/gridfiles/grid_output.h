// The output of one output time: its file name, the restart or raw frame, grid.xyz, and
// the reading of the time back from a restart file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model_parameters.h"
#include "model_state.h"
#include "raw_output.h"

namespace landrix {

// out := the first n characters of base, "-", number in at least seven digits with
// leading zeros, the extension without trailing blanks; 80 characters, blank-padded.
// With the extension ".raw" out is left as it is: the raw file keeps one name.
void MakeOutputName(std::string& out, std::string_view base, int n, int number, std::string_view ext);

// The listed output times (years from the run's start) are met in list order, each at its
// iteration: the first that is not larger than the one before it (a first time of 0 apart),
// or that lies beyond a positive RunTime, is never met, and no later one either.
struct UnreachedOutput {
  std::size_t first = 0;      // its index; the list's size when every time is met
  bool beyondRunTime = false; // else it is not larger than the time before it
};
UnreachedOutput FirstUnreachedOutput(std::span<const std::int64_t> times, std::int32_t runTime);

struct GridOutputOptions {
  int number = 0;                  // output time
  bool mask = false;               // irregular boundary: nodes outside Domain are masked
  bool deterministic = true;       // deterministic channels
  float version = 8.33f;
  std::string_view ext = ".rst2";  // output extension (5 characters)
  int scale = 1;                   // raw header scale
  int xyzFlag = 0;                 // setup-file XYZ_FILE switch (bit 0)
};

// Writes the output `name`: a raw frame when ext begins with ".raw", else an RST2 file;
// then grid.xyz when bit 0 of xyzFlag is set. `erosion` feeds the raw file's first column.
void WriteGridOutput(const ModelGrids& g, std::string_view name, const FixedPoints& fixed,
                     const Grid<double>& erosion, const ParameterBlock& parameters,
                     const GridOutputOptions& options, RawOutput& raw);
// The same with the grid dimensions given; they must lie within the grids' extents.
void WriteGridOutput2(const ModelGrids& g, int dimX, int dimY, std::string_view name, const FixedPoints& fixed,
                      const Grid<double>& erosion, const ParameterBlock& parameters,
                      const GridOutputOptions& options, RawOutput& raw);

// The grid.xyz name that goes with an output name and time: run-0000250.rst2 gives
// run-0000250.grid.xyz; the raw file run.raw at time 250 run.raw-0000250.grid.xyz, and a
// series' run.raw-mc3 run.raw-mc3-0000250.grid.xyz.
std::string XYZFileName(std::string_view name, std::string_view ext, int number);

// Reads the time from a restart file name such as run-0000250.rst2: time 250, text
// "0000250", textLength 7. Failures are reported (and end the run while IOStop is 1).
void ExtractTime(std::string_view name, int& time, std::string& text, int& textLength);

}  // namespace landrix
