// Shared ground of the fuzz targets: a private working folder (logs and scratch files land
// there), the console captured and its input closed, the program-wide records back at
// their start values before every input, and the program's end turned into a return.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "messages.h"
#include "model_parameters.h"
#include "model_state.h"
#include "private_folder.h"
#include "recordio.h"
#include "support_state.h"

namespace fuzz {

struct Session {
  std::string console;   // what the readers print, dropped after every input
};

inline Session& TheSession() {
  static Session s;
  return s;
}

// The fuzz input as a file of the given name in the working folder.
inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
  return name;
}

// A helper file the readers may name (a region file, a list file).
inline void WriteFile(const std::string& name, std::string_view text) {
  WriteInput(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The files that the model files of the seeds name: a region file and an RSU table of
// per-node factors, both for the grid of 8 by 6 that the targets use.
inline void WriteNamedFiles() {
  WriteFile("a.rgn",
            "REGIONS\n\n\n\n 8 6\n........\n.111111.\n.1122aa.\n.1122aa.\n.111111.\n........\n");
  std::string rsu = "LANDRIX  8.33\n RSU output from LANDRIX\n\n\n 8 6 1\n 'F' \n";
  for (int n = 0; n < 48; ++n) rsu += " 0.50000E+00\n";
  WriteFile("f.rsu", rsu);
}

// The model's grids for 8 by 6 intervals (nodes 1..9 by 1..7), the window 2..8 by 2..6
// active, and default parameters of that size.
struct SmallModel {
  SmallModel();
  landrix::ParameterBlock p = landrix::DefaultParameters();
  landrix::ModelGrids g;
  landrix::Window w{2, 8, 2, 6};
};

// Reads a whole restart file (ReadRestart, or ReadRestartInto with or without a boundary
// file) into fresh grids of 9 by 7 nodes.
void ReadRestartOnSmallGrids(const std::string& name, bool into, bool boundaryGiven);

// Program start: support state, parameter block, console captured with no answers waiting.
inline void StartProgram() {
  EnterPrivateFolder();
  support::ResetSupportState();
  landrix::Program() = landrix::ProgramParameters();
  Session& s = TheSession();
  s.console.clear();
  support::CaptureConsole(&s.console);
  support::SetConsoleInput("");
}

// The fixed-point lists as a fresh record holds them. One record serves every input: two new
// lists of 15000 entries per reader call cost more than the reading under the sanitizers.
inline landrix::FixedPoints& ClearedFixedPoints() {
  static landrix::FixedPoints fixed;
  fixed.NFixed = 0;
  for (std::vector<std::int32_t>* list : {&fixed.FixedI, &fixed.FixedJ}) {
    list->resize(landrix::kMaxFixedPoints);
    std::memset(list->data(), 0, list->size() * sizeof(std::int32_t));   // not instrumented: quick
  }
  return fixed;
}

// Runs one reader; a fatal message or file error ends it as it would end the program.
template <class F>
void Run(F&& reader) {
  try {
    reader();
  } catch (const support::ProgramExit&) {
  }
}

// The parameter block's file name field for a model file.
inline std::string FileField(std::string_view name) { return rio::fixed(name, 80); }

}  // namespace fuzz
