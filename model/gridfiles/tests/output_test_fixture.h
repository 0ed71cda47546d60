// A fresh temporary folder, a captured console and program-start state for the tests of
// the grid, raw, boundary, region and RSU files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "io_errors.h"
#include "messages.h"
#include "model_parameters.h"
#include "model_state.h"
#include "support_state.h"

namespace landrix::testing {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::ResetSupportState();
    ResetIOErrorState();
    Program() = ProgramParameters{};
    static std::atomic<int> counter{0};
    // Kept short: some readers use only the first 80 characters of a name.
    dir_ = std::filesystem::temp_directory_path() /
           ("gfB_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    support::CaptureConsole(&console_);
    support::SetConsoleInput("\n");
  }
  void TearDown() override {
    support::RestoreConsole();
    support::ResetSupportState();
    ResetIOErrorState();
    Program() = ProgramParameters{};
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::vector<std::string> ConsoleLines() const {
    std::vector<std::string> lines;
    std::istringstream in(console_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool ConsoleHas(const std::string& line) const {
    for (const std::string& l : ConsoleLines())
      if (l == line) return true;
    return false;
  }

  std::filesystem::path dir_;
  std::string console_;
};

// Model grids for kx by ky nodes, allocated (kx+1) by (ky+1) and zero.
inline ModelGrids MakeGrids(int kx, int ky) {
  ModelGrids g;
  g.nx = kx + 1;
  g.ny = ky + 1;
  for (auto* d : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth, &g.Sed})
    d->allocate(1, g.nx, 1, g.ny);
  for (auto* n : {&g.Direct, &g.Region, &g.Domain}) n->allocate(1, g.nx, 1, g.ny);
  return g;
}

}  // namespace landrix::testing
