// The Monte-Carlo input file (the model file MonteCarlo of the parameter block): the number
// of simulations, the initial seed, the parameters drawn between limits and the list of
// restart files the simulations start from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace landrix {

inline constexpr int kMonteCarloParameters = 70;
inline constexpr int kMonteCarloMaxFiles = 100;

// Distribution codes of a range entry.
inline constexpr std::int32_t kNotDrawn = -1, kUniform = 1;
// Modes of the restart file list.
inline constexpr std::int32_t kNoList = -1, kSequential = 1, kRandom = 2;

struct MonteCarloRange {
  float minimum = 0.0f;
  float maximum = 0.0f;
  std::int32_t distribution = kNotDrawn;
};

struct MonteCarloFiles {
  std::int32_t mode = kNoList;
  std::vector<std::string> names;   // each as its line gives it, trailing blanks removed; at most 100
  std::string line;                 // the RST_FILE_LIST line (upper-cased), for its messages

  bool listed() const { return mode == kSequential || mode == kRandom; }
};

// What the reader fills; entry k of `ranges` (0-based k - 1) belongs to parameter number k.
struct MonteCarloSetup {
  std::array<MonteCarloRange, kMonteCarloParameters> ranges{};
  MonteCarloFiles restarts;

  MonteCarloRange& range(int number) { return ranges[static_cast<std::size_t>(number - 1)]; }
  const MonteCarloRange& range(int number) const { return ranges[static_cast<std::size_t>(number - 1)]; }
};

// A name that a PARAMETER line takes (or abbreviates), with the parameter number it draws.
struct MonteCarloName {
  std::string_view name;
  int number;
};
// Every such name, in the order of the lookup table.
std::span<const MonteCarloName> MonteCarloNames();

// Reads the file named by model file 5 of ModelParameters. Simulations 1 and seed 1 unless
// the file sets them. A series runs as its file says or not at all: every line that cannot
// be carried out ends the program (level 1) naming it; only a minimum at or above its
// maximum is a note. Lines are read whole, with tabs and commas as blanks and a carriage
// return as a line end; NO_SIMULATIONS, INITIAL_SEED and RST_FILE_LIST may each be given once.
void MonteCarloInputReader(std::int32_t& simulations, std::int32_t& seed, MonteCarloSetup& setup);

// One PARAMETER line (upper-cased, read whole); pos is just past the command word. A
// TIMESTEP range that could draw a step of no whole sub-step ends the program.
void MonteCarloParameterRange(std::string_view line, int& pos, MonteCarloSetup& setup);

// One RST_FILE_LIST line and its list file. `typed` is the line as written (the list
// file's name is taken from it, case kept), `upper` its upper-cased form.
void MonteCarloFileList(std::string_view typed, std::string_view upper, int& pos, MonteCarloSetup& setup);

}  // namespace landrix
